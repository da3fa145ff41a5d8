/*
 * Writes images out as the text of a C file. CSource hands compressed formats to CompressedSource;
 * otherwise it makes the names unique and joins a describing comment, the opening, an array for
 * each image, the tables and the closing into one string. For an array, Pack makes the bytes,
 * Words groups them into words and Literal writes each word. The order of the parts matters,
 * because the tables name arrays that C must have seen before them.
 */
#include "formats/write/CSource.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

#include "formats/WrappedLines.h"
#include "formats/write/CCompressed.h"

namespace formats {

// A lone image is no sequence, and one image without a duration makes the answer false for all.
// CDurations relies on this when it reads each duration without a test.
bool TimedSequence(const std::vector<NamedImage>& images) {
    return images.size() > 1 &&
           std::all_of(images.begin(), images.end(),
                       [](const NamedImage& image) { return image.duration.has_value(); });
}

std::string CUpper(std::string name) {
    for (char& c : name) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

std::string CUnsignedType(bool wide, const CFormat& format) {
    // Built-in types spare the Header style <stdint.h>; C promises at least 16 bits for unsigned
    // short and 32 for unsigned long.
    if (format.style == CStyle::Header) {
        return wide ? "unsigned long" : "unsigned short";
    }
    return wide ? "uint32_t" : "uint16_t";
}

namespace {

// Previews wider or taller than this are drawn a character for a square of
// pixels, so the comment stays small.
constexpr int kMaxPreviewSide = 128;
// Sentences of a comment are wrapped to this many characters.
constexpr std::size_t kTextWidth = 76;

std::string Size(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

bool IsPages(Packing packing) {
    return packing == Packing::PagesLsb || packing == Packing::PagesMsb;
}

// Comment lines drawing the image: '#' for black, a character a pixel, or a
// character for each square of scale x scale pixels, '#' where at least half
// of it is black.
std::vector<std::string> Preview(const render::MonoImage& image) {
    const int longest = std::max(image.width, image.height);
    // Rounds up: 128 gives 1, 129 gives 2 and 300 gives 3, so the longer side never takes more
    // than 128 characters. An image without pixels gives 0, which returns below and so never
    // becomes a loop step.
    const int scale = (longest + kMaxPreviewSide - 1) / kMaxPreviewSide;
    if (scale <= 1) {
        return render::AsciiRows(image);
    }
    std::vector<std::string> rows = {"(a character for " + Size(scale, scale) +
                                     " pixels, # where at least half are black)"};
    for (int top = 0; top < image.height; top += scale) {
        std::string row;
        for (int left = 0; left < image.width; left += scale) {
            int black = 0;
            int all = 0;
            // Squares at the right and bottom edges are cut off at the image, and all counts only
            // the pixels really there: at 129 x 129 and scale 2 the corner square is a single
            // pixel, which alone decides.
            for (int y = top; y < std::min(top + scale, image.height); ++y) {
                for (int x = left; x < std::min(left + scale, image.width); ++x) {
                    black += image.Black(x, y) ? 1 : 0;
                    ++all;
                }
            }
            row += 2 * black >= all ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

std::string Comment(const std::vector<std::string>& lines) {
    // Needs at least one line, as front() of an empty vector is undefined.
    std::string out = "/* " + lines.front() + "\n";
    for (std::size_t i = 1; i < lines.size(); ++i) {
        out += lines[i].empty() ? " *\n" : " * " + lines[i] + "\n";
    }
    return out + " */\n";
}

std::string ArrayType(const CFormat& format) {
    if (format.word == 8) {
        // Must agree with COpening, which includes <stdint.h> in the Header style only for words
        // wider than 8 bits, because only then is a uint type named here.
        return format.style == CStyle::Header ? "unsigned char" : "uint8_t";
    }
    return "uint" + std::to_string(format.word) + "_t";
}

// A word as the radix writes it: hexadecimal and binary with every digit of
// the word, so the columns line up.
std::string Literal(std::uint32_t value, const CFormat& format) {
    // One hexadecimal digit for 4 bits: 5 is written 0x05 in an 8-bit word and 0x0005 in a 16-bit
    // one. Decimal numbers are not filled up.
    const int digits = format.word / 4;
    switch (format.radix) {
        case Radix::Dec:
            return std::to_string(value);
        case Radix::Bin: {
            std::string text = "0b";
            for (int bit = format.word - 1; bit >= 0; --bit) {
                text += ((value >> bit) & 1u) != 0 ? '1' : '0';
            }
            return text;
        }
        case Radix::Hex:
            break;
    }
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*x", digits, static_cast<unsigned int>(value));
    return text;
}

// The first line of an array's comment, which vux also reads back: its
// name, what it is, its size and layout, and how its bytes are held.
std::string Heading(const std::string& name, const std::string& what, const Layout& layout,
                    std::size_t byteCount, const CFormat& format) {
    // What goes unsaid has a fixed meaning: no rotation, no flip, set bits black, one tile column,
    // 8-bit words. Array passes the number of packed bytes, counted before the last word is filled
    // up.
    std::string text = name + ": ";
    if (!what.empty()) {
        text += what + ", ";
    }
    text += Size(layout.StoredWidth(), layout.StoredHeight()) + ", " +
            std::string(kPackings.Name(layout.packing));
    if (layout.rotate != 0) {
        text += ", rotated " + std::to_string(layout.rotate);
    }
    if (layout.flip != Flip::None) {
        text += ", flipped " + std::string(kFlips.Name(layout.flip));
    }
    if (layout.setBit == SetBit::White) {
        text += ", set bit white";
    }
    if (layout.tileColumns > 1) {
        text += ", tiles of " + std::to_string(layout.tileColumns) + " columns";
    }
    text += ", " + std::to_string(byteCount) + " bytes";
    if (format.word > 8) {
        text += ", " + std::to_string(format.word) + "-bit words, " +
                std::string(kEndians.Name(format.endian)) + "-endian";
    }
    return text;
}

// Writes one picture or one mask with its comment. maskOf is the name of the image a mask belongs
// to, empty for a picture, and changes only the heading.
std::string Array(const std::string& name, const std::string& maskOf,
                  const render::MonoImage& picture, const Layout& layout, const CFormat& format) {
    const std::vector<std::uint8_t> bytes = Pack(picture, layout);
    std::vector<std::string> comment = {
        Heading(name, maskOf.empty() ? "" : "mask of " + maskOf, layout, bytes.size(), format)};
    for (const std::string& row : Preview(StoredImage(picture, layout))) {
        comment.push_back(row);
    }
    // The byte that fills up the last word must read as white, so it follows setBit. With 3 bytes
    // in 16-bit words, the heading says 3 bytes, the array has 2 words, and half of the second is
    // this byte.
    const auto paper = static_cast<std::uint8_t>(layout.setBit == SetBit::White ? 0xFF : 0x00);
    const std::vector<std::uint32_t> words = Words(bytes, format.word, format.endian, paper);
    const auto perLine = static_cast<std::size_t>(format.perLine);
    std::string out = Comment(comment);
    out += "static const " + ArrayType(format) + " " + name + "[" + std::to_string(words.size()) +
           "]" + (format.style == CStyle::Arduino ? " PROGMEM" : "") + " = {\n";
    out += CArrayLines(words, perLine, [&](std::uint32_t word) { return Literal(word, format); });
    return out + "};\n";
}

std::string Macros(const std::string& name, const Layout& layout) {
    const std::string prefix = "#define " + CUpper(name);
    std::string out = prefix + "_WIDTH " + std::to_string(layout.StoredWidth()) + "\n";
    out += prefix + "_HEIGHT " + std::to_string(layout.StoredHeight()) + "\n";
    // Both counts round up to whole bytes: a height of 20 gives (20 + 7) / 8 = 3 pages, and a
    // width of 20 gives 3 bytes a row.
    if (IsPages(layout.packing)) {
        out += prefix + "_PAGES " + std::to_string((layout.StoredHeight() + 7) / 8) + "\n";
    } else {
        out += prefix + "_BYTES_PER_ROW " + std::to_string((layout.StoredWidth() + 7) / 8) + "\n";
    }
    return out;
}

const char* const kArduinoPreamble =
    "#include <stdint.h>\n"
    "#ifdef __AVR__\n"
    "#include <avr/pgmspace.h>\n"
    "#endif\n"
    "#ifndef PROGMEM\n"
    "#define PROGMEM\n"
    "#endif\n";

// The images with names no other identifier of the file has.
// With masks, each image's mask is named after it: IMAGE_mask.
std::vector<NamedImage> UniquelyNamed(const std::vector<NamedImage>& images,
                                      const std::string& name, bool masks) {
    // Names that the file itself may define are taken from the start, whether or not this layout
    // and style write them: in a file named icon, an image called icon_count becomes icon_count_2.
    const std::string upper = CUpper(name);
    std::set<std::string> taken = {upper + "_H",     upper + "_WIDTH",         upper + "_HEIGHT",
                                   upper + "_PAGES", upper + "_BYTES_PER_ROW", name + "_images",
                                   name + "_count",  name + "_masks"};
    // What frames and compressed images add.
    taken.insert({upper + "_BYTES", name + "_durations", name + "_data", name + "_offsets",
                  name + "_decode"});
    // With masks, a name must be free together with its _mask form. After an image a, one called
    // a_mask finds its name used by the first one's mask and becomes a_mask_2.
    auto free = [&](const std::string& candidate) {
        return taken.count(candidate) == 0 && (!masks || taken.count(candidate + "_mask") == 0);
    };
    std::vector<NamedImage> named = images;
    for (NamedImage& image : named) {
        std::string unique = image.name;
        // Counting starts again at 2 for each image, so three images called a become a, a_2 and
        // a_3; the first one keeps its name.
        for (int n = 2; !free(unique); ++n) {
            unique = image.name + "_" + std::to_string(n);
        }
        taken.insert(unique);
        if (masks) {
            taken.insert(unique + "_mask");
        }
        image.name = unique;
    }
    return named;
}

// A table of the arrays named by the images' names and the suffix.
std::string Table(const std::string& name, const std::vector<NamedImage>& images,
                  const std::string& suffix, const CFormat& format) {
    std::string out = "\nstatic const " + ArrayType(format) + " *const " + name + "[" +
                      std::to_string(images.size()) + "] = {\n";
    for (const NamedImage& image : images) {
        out += "    " + image.name + suffix + ",\n";
    }
    return out + "};\n";
}

}  // namespace

std::string CSource(const std::vector<NamedImage>& images, const std::string& name,
                    const Layout& layout, const CFormat& format) {
    if (format.compression != Compression::None) {
        return CompressedSource(images, name, layout, format);
    }
    const std::vector<NamedImage> named = UniquelyNamed(images, name, format.mask);
    const std::string count = std::to_string(named.size());
    std::vector<std::string> top = CLayoutSentences(
        name + ": " + (named.size() == 1 ? "" : count + " images of ") +
            Size(layout.StoredWidth(), layout.StoredHeight()) + " pixels, " +
            std::to_string(layout.ByteCount()) + " bytes" + (named.size() == 1 ? "" : " each") +
            ", " + std::string(kPackings.Name(layout.packing)) + ".",
        layout);
    // This sentence describes what Words does with endian and with the padding Array gives it, so
    // a change there has to be made here as well.
    if (format.word > 8) {
        const int bytes = format.word / 8;
        top.push_back("The bytes are held in " + std::to_string(format.word) + "-bit words, " +
                      std::to_string(bytes) + " bytes each, the first of them the " +
                      (format.endian == Endian::Little ? "least" : "most") +
                      " significant; the last word is filled up with white bytes.");
    }
    if (format.mask) {
        top.push_back(
            "Each image is followed by its mask in the same layout: a set bit where "
            "the picture is drawn, a clear bit where it is transparent.");
    }
    std::string out = CComment(top) + COpening(name, layout, format);
    // In a mask a set bit means drawn, whatever setBit says for the pictures. The rest of the
    // layout stays the same, so a pixel's mask bit lies where its picture bit does.
    Layout maskLayout = layout;
    maskLayout.setBit = SetBit::Black;
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (i > 0) {
            out += '\n';
        }
        out += Array(named[i].name, "", named[i].picture, layout, format);
        if (format.mask) {
            out += '\n';
            out += Array(named[i].name + "_mask", named[i].name, named[i].mask, maskLayout, format);
        }
    }
    // A single image needs no index, so it gets neither tables nor a count.
    if (named.size() > 1) {
        out += Table(name + "_images", named, "", format);
        if (format.mask) {
            out += Table(name + "_masks", named, "_mask", format);
        }
        out += CDurations(name, named, format);
        out += "static const unsigned int " + name + "_count = " + count + ";\n";
    }
    return out + CClosing(format);
}

std::string CComment(const std::vector<std::string>& sentences) {
    std::vector<std::string> lines;
    for (const std::string& sentence : sentences) {
        for (const std::string& line : WrappedLines(sentence, kTextWidth)) {
            lines.push_back(line);
        }
    }
    return Comment(lines);
}

std::vector<std::string> CLayoutSentences(const std::string& opening, const Layout& layout) {
    std::vector<std::string> sentences = {opening};
    for (const std::string& sentence : DescribeLayout(layout)) {
        sentences.push_back(sentence);
    }
    return sentences;
}

std::string COpening(const std::string& name, const Layout& layout, const CFormat& format) {
    std::string out;
    const std::string guard = CUpper(name) + "_H";
    // CClosing tests the same condition and must keep doing so, or #ifndef and #endif would no
    // longer pair.
    if (format.style != CStyle::Plain) {
        out += "#ifndef " + guard + "\n#define " + guard + "\n\n";
    }
    if (format.style == CStyle::Plain) {
        out += "#include <stdint.h>\n\n";
    } else if (format.style == CStyle::Arduino) {
        // The preamble gets PROGMEM from avr-libc on AVR and defines it as nothing where it is
        // missing, so the same arrays compile on other boards.
        out += std::string(kArduinoPreamble) + "\n";
    } else if (format.word > 8) {
        out += "#include <stdint.h>\n\n";
    }
    if (format.style != CStyle::Plain) {
        out += Macros(name, layout) + "\n";
    }
    return out;
}

std::string CClosing(const CFormat& format) {
    return format.style != CStyle::Plain ? "\n#endif\n" : "";
}

std::string CHeading(const std::string& name, const std::string& what, const Layout& layout,
                     std::size_t byteCount) {
    return Heading(name, what, layout, byteCount, CFormat{});
}

std::string CDurations(const std::string& name, const std::vector<NamedImage>& images,
                       const CFormat& format) {
    if (!TimedSequence(images)) {
        return "";
    }
    // One long duration widens the whole array: 65535 ms still fits 16 bits, 65536 does not. The
    // pgm_read call named in the comment follows the same flag, since it has to match the width of
    // the elements.
    const bool wide = std::any_of(images.begin(), images.end(),
                                  [](const NamedImage& image) { return *image.duration > 0xFFFF; });
    const std::string type = CUnsignedType(wide, format);
    const std::string array = name + "_durations";
    std::string out = "\n/* " + array + ": the time each image is shown, in milliseconds";
    if (format.style == CStyle::Arduino) {
        out += std::string("; read with ") + (wide ? "pgm_read_dword" : "pgm_read_word");
    }
    out += " */\nstatic const " + type + " " + array + "[" + std::to_string(images.size()) + "]" +
           (format.style == CStyle::Arduino ? " PROGMEM" : "") + " = {\n";
    out += CArrayLines(images, 12,
                       [](const NamedImage& image) { return std::to_string(*image.duration); });
    return out + "};\n";
}

// Groups bytes into words of bits bits, which must be a multiple of 8 from 8 to 32: less would
// divide by zero, more would not fit a word. With 16 bits and padding 0x00, the bytes 0x12 0x34
// 0x56 become 0x3412 and 0x0056 little-endian, or 0x1234 and 0x5600 big-endian. No bytes give no
// words.
std::vector<std::uint32_t> Words(const std::vector<std::uint8_t>& bytes, int bits, Endian endian,
                                 std::uint8_t padding) {
    const auto size = static_cast<std::size_t>(bits / 8);
    std::vector<std::uint32_t> words((bytes.size() + size - 1) / size, 0);
    for (std::size_t w = 0; w < words.size(); ++w) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < size; ++k) {
            const std::size_t at = w * size + k;
            const std::uint32_t byte = at < bytes.size() ? bytes[at] : padding;
            // In a 32-bit word the shifts run 0, 8, 16, 24 for little-endian and 24, 16, 8, 0 for
            // big-endian.
            const std::size_t shift = endian == Endian::Little ? 8 * k : 8 * (size - 1 - k);
            word |= byte << shift;
        }
        words[w] = word;
    }
    return words;
}

}  // namespace formats
