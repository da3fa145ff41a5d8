/*
 * Turns a set of images into C source text holding their compressed bytes and a decoder for them.
 * The images are packed and compressed first, since the C types depend on the sizes that come out.
 * The text then follows the order a C compiler needs: opening, read macros, data, offsets,
 * durations, count, and last the decoder that uses the arrays. The decoder is written for the byte
 * codes CompressImages produces, so the two must change together.
 */
#include "formats/write/CCompressed.h"

#include <cstdio>

#include "formats/FrameCodec.h"

namespace formats {

namespace {

std::string Hex(std::uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", byte);
    return text;
}

// The C types and reads the decoder is written with.
struct DecoderTypes {
    std::string byte;    // of NAME_data
    std::string offset;  // of NAME_offsets and the decoder's places in the data
    std::string place;   // of a place in an image
    // Both reads are patterns with two %s, the array's name prefix first and the index second, as
    // Read fills them.
    std::string readByte;
    std::string readOffset;
};

DecoderTypes TypesFor(const CFormat& format, std::size_t dataBytes, std::size_t imageBytes) {
    // The last offset is the end of the data, so the data's size itself must fit the type: 65535
    // bytes still do in 16 bits, 65536 do not.
    const bool wideOffsets = dataBytes > 0xFFFF;
    const bool header = format.style == CStyle::Header;
    DecoderTypes types;
    types.byte = header ? "unsigned char" : "uint8_t";
    types.offset = CUnsignedType(wideOffsets, format);
    // C promises unsigned int only 16 bits, and pos counts up to imageBytes itself, so a larger
    // image needs unsigned long.
    types.place = imageBytes > 0xFFFF ? "unsigned long" : "unsigned int";
    if (format.style == CStyle::Arduino) {
        types.readByte = "pgm_read_byte(&%s_data[%s])";
        types.readOffset =
            wideOffsets ? "pgm_read_dword(&%s_offsets[%s])" : "pgm_read_word(&%s_offsets[%s])";
    } else {
        types.readByte = "%s_data[%s]";
        types.readOffset = "%s_offsets[%s]";
    }
    return types;
}

// The read pattern with the file's name and the index put in.
std::string Read(const std::string& pattern, const std::string& name, const std::string& index) {
    // Each replace takes the first %s left, so the name must go in before the index and must not
    // contain %s itself. The index may be any C expression, even another read: Decoder nests the
    // offset read inside the data read.
    std::string out = pattern;
    out.replace(out.find("%s"), 2, name);
    out.replace(out.find("%s"), 2, index);
    return out;
}

// On platforms whose PROGMEM is ordinary memory, the reads are plain.
const char* const kPlainReads =
    "#ifndef pgm_read_byte\n"
    "#define pgm_read_byte(address) (*(const uint8_t *)(address))\n"
    "#endif\n"
    "#ifndef pgm_read_word\n"
    "#define pgm_read_word(address) (*(const uint16_t *)(address))\n"
    "#endif\n"
    "#ifndef pgm_read_dword\n"
    "#define pgm_read_dword(address) (*(const uint32_t *)(address))\n"
    "#endif\n\n";

// Writes the C function as text. An image is either a key image or drawn over the one before it,
// so the function walks back to the nearest key and replays each image from there up to the one
// asked for, all in the caller's buffer. No other memory for pixels is needed, but an image far
// from its key takes longer.
std::string Decoder(const std::string& name, std::size_t count, std::size_t imageBytes,
                    const DecoderTypes& t) {
    const std::string bytes = std::to_string(imageBytes);
    const std::string offset = Read(t.readOffset, name, "first");
    std::string out;
    out += CComment({"Writes image index (0 to " + std::to_string(count - 1) +
                     "), decompressed, into out: " + bytes +
                     " bytes, those the plain header's array of the image holds. Any "
                     "image may be asked for in any order; an index past the last writes "
                     "nothing."});
    out += "static inline void " + name + "_decode(unsigned index, unsigned char *out)\n{\n";
    out += "    unsigned first = index;\n";
    out += "    " + t.offset + " at;\n";
    out += "    " + t.offset + " end;\n";
    out += "    " + t.place + " pos;\n";
    out += "    " + t.place + " n;\n";
    out += "    unsigned char c;\n";
    out += "    unsigned char value;\n\n";
    out += "    if (index >= " + std::to_string(count) + "u) {\n        return;\n    }\n";
    out += "    /* Back to the key image this one is drawn from. */\n";
    // The first byte of an image's data is its mark, zero for a key image. If images 5 to 7 have
    // other marks and 4 has zero, asking for 7 stops at 4. Image 0 ends the walk whatever its
    // mark.
    out += "    while (first > 0 && " + Read(t.readByte, name, offset) + " != 0) {\n";
    out += "        --first;\n    }\n";
    // A key image's skips leave bytes unwritten, so the buffer must be zero before the replay
    // starts, whatever the caller had in it.
    out += "    for (pos = 0; pos < " + bytes + "u; ++pos) {\n        out[pos] = 0;\n    }\n";
    out += "    for (; first <= index; ++first) {\n";
    // The 1 steps over the mark byte. The cast brings the sum back to the offset type, as C may
    // widen it for the addition.
    out += "        at = (" + t.offset + ")(" + offset + " + 1);\n";
    // Holds for the last image too, because the offsets have one entry more than there are images.
    out += "        end = " + Read(t.readOffset, name, "first + 1") + ";\n";
    out += "        pos = 0;\n";
    out += "        while (at < end) {\n";
    out += "            c = " + Read(t.readByte, name, "at") + ";\n";
    out += "            ++at;\n";
    // Skipped bytes keep what the previous image, or the clearing, left there. One code skips 1 to
    // 128 bytes, so the codes 02 81 FF pass over three bytes and then write FF into the next
    // three.
    out += "            if (c < 0x80) { /* skip c + 1 bytes */\n";
    out += "                pos += (" + t.place + ")c + 1;\n";
    // Runs start at 2, so one code covers 2 to 65 bytes; the value follows it in the data.
    out += "            } else if (c < 0xC0) { /* c - 0x80 + 2 bytes of one value */\n";
    out += "                n = (" + t.place + ")c - 0x80 + 2;\n";
    out += "                value = " + Read(t.readByte, name, "at") + ";\n";
    out += "                ++at;\n";
    out += "                while (n-- > 0) {\n";
    out += "                    out[pos++] = value;\n";
    out += "                }\n";
    // One code copies 1 to 64 bytes that follow it.
    out += "            } else { /* c - 0xC0 + 1 literal bytes */\n";
    out += "                n = (" + t.place + ")c - 0xC0 + 1;\n";
    out += "                while (n-- > 0) {\n";
    out += "                    out[pos++] = " + Read(t.readByte, name, "at") + ";\n";
    out += "                    ++at;\n";
    out += "                }\n";
    out += "            }\n";
    out += "        }\n";
    out += "    }\n}\n";
    return out;
}

}  // namespace

std::string CompressedWhat(std::size_t count, Compression compression) {
    return std::to_string(count) + (count == 1 ? " image" : " images") + " compressed with " +
           std::string(kCompressions.Name(compression));
}

std::string CompressedSource(const std::vector<NamedImage>& images, const std::string& name,
                             const Layout& layout, const CFormat& format) {
    std::vector<std::vector<std::uint8_t>> plain;
    for (const NamedImage& image : images) {
        plain.push_back(Pack(image.picture, layout));
    }
    // Compressed as one set, in order, because an image may be stored as its changes from the one
    // before; reordering the images changes the data.
    const CompressedImages compressed = CompressImages(plain, format.compression);
    const std::size_t imageBytes = layout.ByteCount();
    const std::size_t plainBytes = imageBytes * images.size();
    // Must follow the compression, as the offset type is chosen from the compressed size.
    const DecoderTypes types = TypesFor(format, compressed.data.size(), imageBytes);
    const bool arduino = format.style == CStyle::Arduino;
    const std::string progmem = arduino ? " PROGMEM" : "";

    std::vector<std::string> sentences = CLayoutSentences(
        name + ": " + std::to_string(images.size()) + (images.size() == 1 ? " image" : " images") +
            " of " + std::to_string(layout.StoredWidth()) + " x " +
            std::to_string(layout.StoredHeight()) + " pixels, " + std::to_string(imageBytes) +
            " bytes each, " + std::string(kPackings.Name(layout.packing)) + ", compressed with " +
            std::string(kCompressions.Name(format.compression)) + ": " +
            std::to_string(compressed.data.size()) + " bytes of data for " +
            std::to_string(plainBytes) + " bytes plain.",
        layout);
    sentences.push_back(name + "_decode(index, out) writes image index into out, " +
                        std::to_string(imageBytes) + " bytes (" + CUpper(name) +
                        "_BYTES), decompressed.");
    if (arduino) {
        sentences.push_back(
            "The arrays are in PROGMEM; the decoder reads them with pgm_read_byte and "
            "pgm_read_word.");
    }
    std::string out = CComment(sentences) + COpening(name, layout, format);
    if (format.style != CStyle::Plain) {
        out += "#define " + CUpper(name) + "_BYTES " + std::to_string(imageBytes) + "\n\n";
    }
    // The macros go in ahead of the decoder that uses them, and their #ifndef guards leave alone
    // any the platform has already defined.
    if (arduino) {
        out += kPlainReads;
    }
    const std::string data = name + "_data";
    out += "/* " +
           CHeading(data, CompressedWhat(images.size(), format.compression), layout,
                    compressed.data.size()) +
           "\n */\n";
    out += "static const " + types.byte + " " + data + "[" +
           std::to_string(compressed.data.size()) + "]" + progmem + " = {\n";
    out += CArrayLines(compressed.data, 12, Hex) + "};\n\n";
    out += "/* " + name + "_offsets: where each image of " + data +
           " starts, and the end of the last */\n";
    // The element type is the one the decoder's at and end are declared with, and on Arduino its
    // width must match the pgm_read call chosen in TypesFor.
    out += "static const " + types.offset + " " + name + "_offsets[" +
           std::to_string(compressed.offsets.size()) + "]" + progmem + " = {\n";
    out += CArrayLines(compressed.offsets, 12,
                       [](std::uint32_t offset) { return std::to_string(offset); }) +
           "};\n";
    out += CDurations(name, images, format);
    out +=
        "static const unsigned int " + name + "_count = " + std::to_string(images.size()) + ";\n\n";
    out += Decoder(name, images.size(), imageBytes, types);
    return out + CClosing(format);
}

}  // namespace formats
