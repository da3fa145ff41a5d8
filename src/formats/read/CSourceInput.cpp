/*
 * Turns C or C++ source text into pictures, raw bytes or a printed description. Each entry point
 * first has the text scanned into arrays and defines, then gives each candidate array a layout,
 * taken from the array's comment, XBM defines, size macros or the caller's options, in that order.
 * Plain arrays are checked against their layout, put in byte order and unpacked; compressed ones
 * are decoded with the offsets array beside them. The layout records point into the scanned text,
 * so that text must stay alive and unchanged while they are used. What cannot be read is refused
 * by exception, mostly with its line number.
 */
#include "formats/read/CSourceInput.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "formats/FrameCodec.h"
#include "formats/read/CArrays.h"
#include "formats/read/Converter.h"
#include "render/VuxArguments.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/Limits.h"
#include "vcl/graphics/ReaderFaults.h"

namespace formats {

namespace {

// Where an array's layout came from, as `vux info` says it.
enum class Described { Comment, Xbm, Macros, Options };

constexpr const char* DescribedText(Described from) {
    switch (from) {
        case Described::Comment:
            return "from its comment";
        case Described::Xbm:
            return "from its XBM size";
        case Described::Macros:
            return "from the header's macros";
        case Described::Options:
            // Leaves the switch for the return below it, so the function also returns a text for a
            // value outside the enumeration.
            break;
    }
    return "from the options";
}

// An array with the layout it is read in.
struct ReadableArray {
    // Not owned: it points into CSourceText::arrays and dangles once that vector is destroyed or
    // reallocated.
    const CArray* array = nullptr;
    // Width and height are those of the finished picture, so a rotation by 90 or 270 has already
    // swapped the stored image's sides here.
    Layout layout;
    Endian endian = Endian::Little;
    Described from = Described::Options;
    std::string maskOf;  // for the masks vux writes: the picture's name
    // For the data of a compressed header: how many images it holds, and how.
    std::size_t images = 0;
    // None sends the array through PictureOf, anything else through DecodedPictures; images has a
    // meaning only in the second case.
    Compression compression = Compression::None;
};

// The arrays vux writes beside compressed images and frames: not pictures.
constexpr std::string_view kOffsetsHeading = "where each image of ";
// Compared with what follows "NAME: " in the array's heading, so this text is what marks a table
// of durations, not the array's name.
constexpr std::string_view kDurationsHeading = "the time each image is shown";
constexpr std::string_view kOffsetsSuffix = "_offsets";
constexpr std::string_view kDataSuffix = "_data";

// Always throws, so callers can go on to use a value they have just checked without a return of
// their own.
[[noreturn]] void Refuse(int line, const std::string& text) {
    throw vcl::EReadError("line " + std::to_string(line) + ": " + text);
}

// Leading comment stars and slashes go together with the blanks: " * logo: 8 x 8 " becomes "logo:
// 8 x 8". Once a first character to keep is found, the search from the end finds at least that
// one, so end needs no check.
std::string Trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\r*/");
    if (start == std::string_view::npos) {
        return "";
    }
    const std::size_t end = text.find_last_not_of(" \t\r");
    return std::string(text.substr(start, end - start + 1));
}

// Splits at a comma followed by a space. The result has at least one entry, since even an empty
// text gives one empty clause; FromHeading relies on that when it calls front().
std::vector<std::string> Clauses(const std::string& text) {
    std::vector<std::string> clauses;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(", ", start), text.size());
        clauses.push_back(text.substr(start, end - start));
        // After the last clause end is text.size(), so start passes the size and the loop stops.
        // For "a, b" start goes 0, 3, 6.
        start = end + 2;
    }
    return clauses;
}

bool StartsWith(const std::string& text, std::string_view start) {
    return text.compare(0, start.size(), start) == 0;
}

// "N word" with the whole number N; nothing for anything else.
std::optional<int> Counted(const std::string& clause, std::string_view prefix,
                           std::string_view suffix) {
    // The length test comes first: it keeps prefix and suffix from overlapping in a short clause
    // and the subtraction below from wrapping under zero.
    if (clause.size() < prefix.size() + suffix.size() || !StartsWith(clause, prefix) ||
        clause.compare(clause.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return std::nullopt;
    }
    return render::ParseWholeNumber(std::string_view(clause).substr(
        prefix.size(), clause.size() - prefix.size() - suffix.size()));
}

// "N images compressed with rle" (or "1 image ..."): the images and how.
std::optional<std::pair<std::size_t, Compression>> CompressedClause(const std::string& clause) {
    // The two wordings cannot be taken for each other, because the "s" breaks the match. "12
    // images compressed with rle" gives 12 and the compression named rle; a count of 0 or a
    // compression of None gives nothing.
    for (const std::string_view middle : {" images compressed with ", " image compressed with "}) {
        const std::size_t at = clause.find(middle);
        if (at == std::string::npos) {
            continue;
        }
        const auto count = render::ParseWholeNumber(clause.substr(0, at));
        const auto compression = kCompressions.Find(clause.substr(at + middle.size()));
        if (count && *count >= 1 && compression && *compression != Compression::None) {
            return std::pair{static_cast<std::size_t>(*count), *compression};
        }
    }
    return std::nullopt;
}

// "little-endian" or "big-endian".
std::optional<Endian> EndianOf(const std::string& clause) {
    constexpr std::string_view kSuffix = "-endian";
    // A clause of just "-endian" is turned away too, so the name looked up has at least one
    // character.
    if (clause.size() <= kSuffix.size() ||
        clause.compare(clause.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
        return std::nullopt;
    }
    return kEndians.Find(clause.substr(0, clause.size() - kSuffix.size()));
}

// The layout that vux's comment above an array tells:
//   NAME: [mask of PICTURE, ]W x H, PACKING[, rotated R][, flipped F]
//         [, set bit white][, tiles of N columns], N bytes
//         [, B-bit words, little-endian|big-endian]
// Nothing when the comment is not one of these; a refusal when it begins
// as one and then says what vux does not read.
std::optional<ReadableArray> FromHeading(const CArray& array) {
    const std::string heading = Trimmed(array.heading);
    const std::string opening = array.name + ": ";
    // The comment has to name this very array; otherwise it counts as ordinary prose and the other
    // sources of a layout get their turn.
    if (!StartsWith(heading, opening)) {
        return std::nullopt;
    }
    std::vector<std::string> clauses = Clauses(heading.substr(opening.size()));
    ReadableArray readable;
    readable.array = &array;
    readable.from = Described::Comment;
    // A leading mask or compression clause is taken off, so that size and packing stand at 0 and 1
    // below. "logo_mask: mask of logo, 128 x 64, ..." leaves maskOf as "logo" and "128 x 64" in
    // front.
    if (StartsWith(clauses.front(), "mask of ")) {
        readable.maskOf = clauses.front().substr(8);
        clauses.erase(clauses.begin());
    } else if (const auto compressed = CompressedClause(clauses.front())) {
        readable.images = compressed->first;
        readable.compression = compressed->second;
        clauses.erase(clauses.begin());
    }
    if (clauses.size() < 2) {
        return std::nullopt;
    }
    // "128 x 64": the stored image's size.
    std::string size = clauses[0];
    // Takes out the blanks before parsing: "128 x 64" is handed to ParseSize as "128x64".
    size.erase(std::remove(size.begin(), size.end(), ' '), size.end());
    const std::optional<render::PictureSize> stored = render::ParseSize(size);
    const std::optional<Packing> packing = kPackings.Find(clauses[1]);
    // The turning point of the function. Up to here a mismatch only means that the comment is not
    // of this form; with a size and a known packing read, whatever does not fit is refused instead
    // of being passed to the next source.
    if (!stored || !packing) {
        return std::nullopt;
    }
    // Reports the comment's own line, not the array's, since the wording there is what has to
    // change. It does not return, as Refuse throws.
    auto refuse = [&](const std::string& what) {
        Refuse(array.headingLine,
               "the comment above " + array.name + " says '" + what + "', which vux does not read");
    };
    if (stored->width < 1 || stored->width > kMaxSide || stored->height < 1 ||
        stored->height > kMaxSide) {
        refuse(clauses[0]);
    }
    Layout& layout = readable.layout;
    layout.packing = *packing;
    int wordBits = 8;
    bool bytesGiven = false;
    // The optional clauses are accepted in whatever order they come, except that a word width
    // counts only after the byte count. A clause that matches no branch is refused, because
    // ignoring it could give a wrong picture without a word.
    for (std::size_t i = 2; i < clauses.size(); ++i) {
        const std::string& clause = clauses[i];
        if (const auto degrees = Counted(clause, "rotated ", "");
            degrees && *degrees >= 0 && *degrees < 360 && *degrees % 90 == 0) {
            layout.rotate = *degrees;
        } else if (StartsWith(clause, "flipped ") && kFlips.Find(clause.substr(8)) &&
                   *kFlips.Find(clause.substr(8)) != Flip::None) {
            layout.flip = *kFlips.Find(clause.substr(8));
        } else if (clause == "set bit white") {
            layout.setBit = SetBit::White;
        } else if (const auto tiles = Counted(clause, "tiles of ", " columns");
                   tiles && *tiles >= 1 && *tiles <= kMaxSide) {
            layout.tileColumns = *tiles;
        } else if (Counted(clause, "", " bytes")) {
            // Only the presence of the count is noted, not its value; Fits later measures the
            // array itself against the layout.
            bytesGiven = true;
        } else if (const auto bits = Counted(clause, "", "-bit words"); bits && bytesGiven) {
            wordBits = *bits;
        } else if (const auto endian = EndianOf(clause)) {
            readable.endian = *endian;
        } else {
            refuse(clause);
        }
    }
    if (!bytesGiven) {
        refuse(heading.substr(opening.size()));
    }
    // Without a word clause wordBits stays 8, so a uint16_t array whose comment speaks only of
    // bytes is refused, as is a byte array described in 16-bit words.
    if (wordBits != array.bits) {
        Refuse(array.line, array.name + " holds " + std::to_string(array.bits) +
                               "-bit numbers, but its comment describes " +
                               (wordBits == 8 ? "bytes" : std::to_string(wordBits) + "-bit words"));
    }
    // The comment gives the stored image's size; the picture's is turned back.
    const bool turned = layout.rotate % 180 != 0;
    // A stored image of 128 x 64 with "rotated 90" gives a picture 64 wide and 128 high; at 0 or
    // 180 the sides stay as they are.
    layout.width = turned ? stored->height : stored->width;
    layout.height = turned ? stored->width : stored->height;
    return readable;
}

std::optional<std::uint64_t> Defined(const CSourceText& text, const std::string& name) {
    const auto found = text.defines.find(name);
    return found == text.defines.end() ? std::nullopt : std::optional(found->second);
}

// Must hold before a define is cast to int: the defines are 64-bit numbers and may be zero or far
// beyond a picture's side.
bool IsSide(const std::optional<std::uint64_t>& value) {
    return value && *value >= 1 && *value <= static_cast<std::uint64_t>(kMaxSide);
}

// XBM: NAME_bits beside NAME_width and NAME_height.
std::optional<ReadableArray> FromXbm(const CArray& array, const CSourceText& text,
                                     const Input& input) {
    constexpr std::string_view kBits = "_bits";
    if (array.name.size() <= kBits.size() ||
        array.name.compare(array.name.size() - kBits.size(), kBits.size(), kBits) != 0) {
        return std::nullopt;
    }
    // "logo_bits" gives the stem "logo", so "logo_width" and "logo_height" are looked up, in lower
    // case as XBM writes them.
    const std::string stem = array.name.substr(0, array.name.size() - kBits.size());
    const auto width = Defined(text, stem + "_width");
    const auto height = Defined(text, stem + "_height");
    if (!IsSide(width) || !IsSide(height)) {
        return std::nullopt;
    }
    // Starts from a default Layout, not from input.layout: for XBM the size and the bit order are
    // settled by the format, and only the byte order of wider elements comes from the options.
    ReadableArray readable{&array, Layout{}, input.endian, Described::Xbm, {}};
    readable.layout.width = static_cast<int>(*width);
    readable.layout.height = static_cast<int>(*height);
    readable.layout.packing = Packing::RowsLsb;
    return readable;
}

// vux's macros: the one NAME_WIDTH and NAME_HEIGHT of the header, the kind
// of layout told by NAME_PAGES or NAME_BYTES_PER_ROW, its bit order by the
// input's layout when that is of the same kind.
std::optional<ReadableArray> FromMacros(const CArray& array, const CSourceText& text,
                                        const Input& input) {
    constexpr std::string_view kWidth = "_WIDTH";
    std::optional<std::string> stem;
    // Looks for a stem that has both macros; a _WIDTH without its _HEIGHT does not count. The stem
    // is not compared with the array's name, so the one size found serves whichever array is asked
    // about.
    for (const auto& [name, value] : text.defines) {
        if (name.size() > kWidth.size() &&
            name.compare(name.size() - kWidth.size(), kWidth.size(), kWidth) == 0 &&
            Defined(text, name.substr(0, name.size() - kWidth.size()) + "_HEIGHT")) {
            if (stem) {
                return std::nullopt;  // several: which one is meant is not told
            }
            stem = name.substr(0, name.size() - kWidth.size());
        }
    }
    if (!stem) {
        return std::nullopt;
    }
    const auto width = Defined(text, *stem + "_WIDTH");
    const auto height = Defined(text, *stem + "_HEIGHT");
    const bool pages = Defined(text, *stem + "_PAGES").has_value();
    const bool rows = Defined(text, *stem + "_BYTES_PER_ROW").has_value();
    // Exactly one of the two macros has to be there. With both or neither, the kind of layout is
    // open and the options decide.
    if (!IsSide(width) || !IsSide(height) || pages == rows) {
        return std::nullopt;
    }
    ReadableArray readable{&array, input.layout, input.endian, Described::Macros, {}};
    Layout& layout = readable.layout;
    const bool pagesGiven =
        layout.packing == Packing::PagesLsb || layout.packing == Packing::PagesMsb;
    // The macros tell pages from rows but not the bit order. With LOGO_PAGES defined, an input
    // layout of PagesMsb is kept, while a row layout is replaced by PagesLsb.
    if (pages != pagesGiven) {
        layout.packing = pages ? Packing::PagesLsb : Packing::RowsMsb;
    }
    // The macros give the stored image's size.
    const bool turned = layout.rotate % 180 != 0;
    layout.width = static_cast<int>(turned ? *height : *width);
    layout.height = static_cast<int>(turned ? *width : *height);
    return readable;
}

// Goes from the most specific source to the least, so what the file says about an array wins over
// the caller's layout. FromHeading may throw, and that ends the whole read instead of trying the
// next source.
ReadableArray Readable(const CArray& array, const CSourceText& text, const Input& input) {
    if (auto readable = FromHeading(array)) {
        return *readable;
    }
    if (auto readable = FromXbm(array, text, input)) {
        return *readable;
    }
    if (auto readable = FromMacros(array, text, input)) {
        return *readable;
    }
    return ReadableArray{&array, input.layout, input.endian, Described::Options, {}};
}

CSourceText Scan(const Input& input) {
    const std::vector<std::uint8_t> file =
        input.standardInput ? std::vector<std::uint8_t>{} : ReadWholeFile(input.name);
    const std::vector<std::uint8_t>& bytes = input.standardInput ? input.content : file;
    // The arrays' bytes are capped where their pixels would reach the cap
    // on pixel memory, a byte each.
    const CScanLimits limits{vcl::limits::kMaxPixelBytes / 8, std::size_t{1} << 16};
    // The view refers to buffers that may end with this function, which is fine because
    // CSourceText keeps its names, headings and bytes in strings and vectors of its own.
    CSourceText text = ScanCSource(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), limits);
    if (text.arrays.empty()) {
        throw vcl::EReadError(
            "no array of numbers found (a bitmap is an array of char, uint8_t, uint16_t or "
            "uint32_t)");
    }
    return text;
}

// The arrays vux writes beside the images: offsets and durations.
bool IsBookkeeping(const CArray& array) {
    const std::string heading = Trimmed(array.heading);
    const std::string opening = array.name + ": ";
    return StartsWith(heading, opening + std::string(kOffsetsHeading)) ||
           StartsWith(heading, opening + std::string(kDurationsHeading));
}

bool IsDurations(const CArray& array) {
    return StartsWith(Trimmed(array.heading), array.name + ": " + std::string(kDurationsHeading));
}

// The numbers of an array of 8-, 16- or 32-bit elements.
std::vector<std::uint32_t> Numbers(const CArray& array) {
    const auto width = static_cast<std::size_t>(array.bits / 8);
    std::vector<std::uint32_t> numbers;
    // Bytes are joined least significant first, as CArray stores them: 0x34, 0x12 of a 16-bit
    // array become 0x1234. The cast before the shift keeps a high byte moved by 24 bits out of a
    // signed int's sign bit.
    for (std::size_t at = 0; at + width <= array.bytes.size(); at += width) {
        std::uint32_t number = 0;
        for (std::size_t k = 0; k < width; ++k) {
            number |= static_cast<std::uint32_t>(array.bytes[at + k]) << (8 * k);
        }
        numbers.push_back(number);
    }
    return numbers;
}

// The bracket lets "frames" select the rows "frames[0]" and "frames[1]" but not an array called
// "frames2"; "frames[1]" selects that row by itself.
bool Selected(const CArray& array, const std::string& name) {
    return array.name == name ||
           (array.name.size() > name.size() && StartsWith(array.name, name + "["));
}

// The arrays to read: the ones input.array names, or all but masks.
std::vector<ReadableArray> ReadableArrays(const CSourceText& text, const Input& input) {
    std::vector<ReadableArray> readable;
    for (const CArray& array : text.arrays) {
        if ((input.array && !Selected(array, *input.array)) || IsBookkeeping(array)) {
            continue;
        }
        ReadableArray one = Readable(array, text, input);
        // Masks are left out of a general read but kept when asked for by name. Their layout is
        // worked out before this test, so a bad comment above a mask is refused even when the mask
        // would be left out.
        if (input.array || one.maskOf.empty()) {
            readable.push_back(std::move(one));
        }
    }
    if (readable.empty() && input.array) {
        std::string names;
        for (std::size_t i = 0; i < text.arrays.size(); ++i) {
            names += (i == 0 ? "" : ", ") + text.arrays[i].name;
        }
        throw vcl::EReadError("no array named " + *input.array + "; it has " + names);
    }
    return readable;
}

// The array's bytes in the order the layout reads them: each word's bytes
// in its endian's order.
std::vector<std::uint8_t> BytesOf(const ReadableArray& readable) {
    std::vector<std::uint8_t> bytes = readable.array->bytes;
    const auto width = static_cast<std::size_t>(readable.array->bits / 8);
    if (readable.endian == Endian::Big) {
        // The stored order is least significant first, so big-endian words are reversed one by
        // one: 0x34, 0x12 becomes 0x12, 0x34. For 8-bit elements this changes nothing.
        for (std::size_t at = 0; at + width <= bytes.size(); at += width) {
            std::reverse(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + width));
        }
    }
    return bytes;
}

// The array's bytes fit the layout: exactly, or up to the padding of its
// last word.
bool Fits(const ReadableArray& readable) {
    const std::size_t length = readable.array->bytes.size();
    const std::size_t expected = readable.layout.ByteCount();
    // The first comparison guards the unsigned subtraction. If a layout takes 15 bytes, a 16-bit
    // array of 16 bytes fits with one byte of padding and one of 18 does not; an 8-bit array has
    // to match exactly.
    return length >= expected &&
           length - expected < static_cast<std::size_t>(readable.array->bits / 8);
}

std::string Bytes(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " byte" : " bytes");
}

std::string Mismatch(const ReadableArray& readable) {
    std::string text = readable.array->name + " has " + Bytes(readable.array->bytes.size()) + "; " +
                       LayoutSummary(readable.layout) + " takes " +
                       std::to_string(readable.layout.ByteCount());
    if (readable.from == Described::Options) {
        // Nothing in the file says its size: say how to give it.
        text += "; give its size with --size and --layout (vux guess ranks them)";
    }
    return text;
}

// The images of a compressed header's data, decoded with its offsets
// (NAME_offsets beside NAME_data).
std::vector<render::MonoImage> DecodedPictures(const ReadableArray& readable,
                                               const CSourceText& text) {
    const CArray& data = *readable.array;
    const std::string stem = data.name.size() > kDataSuffix.size()
                                 ? data.name.substr(0, data.name.size() - kDataSuffix.size())
                                 : data.name;
    // For "logo_data" the table looked for is "logo_offsets". It is found by name, not by its
    // heading.
    const std::string offsetsName = stem + std::string(kOffsetsSuffix);
    const auto offsets = std::find_if(text.arrays.begin(), text.arrays.end(),
                                      [&](const CArray& a) { return a.name == offsetsName; });
    if (offsets == text.arrays.end()) {
        Refuse(data.line, data.name + " is compressed, but " + offsetsName + " is missing");
    }
    const std::vector<std::uint32_t> numbers = Numbers(*offsets);
    // Every image is held decoded, and unpacked at a byte a pixel.
    const std::uint64_t pixels = std::uint64_t{readable.images} *
                                 static_cast<std::uint64_t>(readable.layout.width) *
                                 static_cast<std::uint64_t>(readable.layout.height);
    // Checked before anything is decompressed, so a large count in the comment cannot first use up
    // the memory.
    if (pixels > vcl::limits::kMaxPixelBytes) {
        vcl::Raise(vcl::ReaderFault::TooLarge);
    }
    // The table needs one entry more than there are images, so 3 images take 4 offsets. A wrong
    // number of entries skips the decoder and ends in the same refusal as data it cannot decode.
    const auto images = numbers.size() == readable.images + 1
                            ? DecompressImages(data.bytes, numbers, readable.layout.ByteCount())
                            : std::nullopt;
    if (!images) {
        Refuse(offsets->line, data.name + " and " + offsetsName + " do not hold the " +
                                  std::to_string(readable.images) + " images its comment tells");
    }
    std::vector<render::MonoImage> pictures;
    for (const std::vector<std::uint8_t>& image : *images) {
        pictures.push_back(Unpack(image, readable.layout));
    }
    return pictures;
}

render::MonoImage PictureOf(const ReadableArray& readable) {
    if (!Fits(readable)) {
        Refuse(readable.array->line, Mismatch(readable));
    }
    std::vector<std::uint8_t> bytes = BytesOf(readable);
    // Cuts off the padding of the last word, and Fits has made sure that this never lengthens the
    // data. It must follow the byte swap: a big-endian last word 0xAB00 is stored as 0x00, 0xAB,
    // and cutting first would drop the 0xAB that belongs to the picture.
    bytes.resize(readable.layout.ByteCount());
    return Unpack(bytes, readable.layout);
}

std::string Line(const std::string& label, const std::string& value) {
    return "  " + label + ": " + value + "\n";
}

}  // namespace

// Layouts are settled for all arrays before the first picture goes out, but sizes and compressed
// data are checked array by array, so the sink may already have had pictures when a later array is
// refused.
void ReadSourcePictures(const Input& input, const PictureSink& sink, std::vector<int>* durations) {
    const CSourceText text = Scan(input);
    std::size_t count = 0;
    for (const ReadableArray& readable : ReadableArrays(text, input)) {
        if (readable.compression != Compression::None) {
            for (const render::MonoImage& picture : DecodedPictures(readable, text)) {
                sink(picture);
                ++count;
            }
        } else {
            sink(PictureOf(readable));
            ++count;
        }
    }
    // With a single array chosen, the table of durations need not belong to the pictures read, so
    // it is left alone.
    if (durations == nullptr || input.array) {
        return;
    }
    // One table of durations for as many images as were read.
    const auto timed = std::count_if(text.arrays.begin(), text.arrays.end(), IsDurations);
    const auto table = std::find_if(text.arrays.begin(), text.arrays.end(), IsDurations);
    // With several tables, or one whose length differs from the number of pictures, durations
    // stays as the caller passed it. Testing timed first also makes sure that table points at an
    // array.
    if (timed == 1 && Numbers(*table).size() == count) {
        for (const std::uint32_t duration : Numbers(*table)) {
            // The cap of 1073741824 keeps the number within int, where a larger 32-bit value could
            // turn negative. Values are appended; what the vector held before stays.
            durations->push_back(static_cast<int>(std::min<std::uint32_t>(duration, 1u << 30)));
        }
    }
}

SourceBytes ReadSourceBytes(const Input& input) {
    const CSourceText text = Scan(input);
    const ReadableArray first = ReadableArrays(text, input).front();
    // The bytes are in the layout's byte order but otherwise as the array holds them: padding
    // stays, compressed data stays compressed, and nothing is checked against the layout.
    return {first.array->name, BytesOf(first)};
}

std::string DescribeSource(const Input& input) {
    const CSourceText text = Scan(input);
    const std::vector<ReadableArray> arrays = ReadableArrays(text, input);
    std::string out = Line("kind", "C source, " + std::to_string(arrays.size()) +
                                       (arrays.size() == 1 ? " array" : " arrays") + " read");
    for (const ReadableArray& readable : arrays) {
        const CArray& array = *readable.array;
        std::string value = "line " + std::to_string(array.line) + ", " + Bytes(array.bytes.size());
        // Byte order matters only for elements wider than a byte, so it is not printed for the
        // others.
        if (array.bits > 8) {
            value += " in " + std::to_string(array.bits) + "-bit words, " +
                     std::string(kEndians.Name(readable.endian)) + "-endian";
        }
        if (!readable.maskOf.empty()) {
            value += ", the mask of " + readable.maskOf;
        }
        value += "; " + LayoutSummary(readable.layout) + " " + DescribedText(readable.from);
        if (readable.compression != Compression::None) {
            // Decodes the images to count them, so damaged compressed data raises an error here,
            // whereas a plain array of the wrong size is merely described as refused in the next
            // branch.
            value += "; " + std::to_string(DecodedPictures(readable, text).size()) +
                     " images compressed with " +
                     std::string(kCompressions.Name(readable.compression));
        } else if (!Fits(readable)) {
            value += "; vux refuses it: it takes " + std::to_string(readable.layout.ByteCount());
        } else {
            const render::MonoImage picture = PictureOf(readable);
            // The picture holds one element per pixel, with 1 for black, so the vector's size
            // serves as the total.
            const auto black = std::count(picture.black.begin(), picture.black.end(), 1);
            value += "; " + std::to_string(black) + " of " + std::to_string(picture.black.size()) +
                     " pixels black";
        }
        out += Line("array " + array.name, value);
    }
    // ReadableArrays passes over the tables of durations, so they get lines of their own here.
    // Each non-empty one is listed, even where ReadSourcePictures would not use it because its
    // length differs.
    for (const CArray& array : text.arrays) {
        if (IsDurations(array) && !array.bytes.empty()) {
            std::vector<int> durations;
            for (const std::uint32_t duration : Numbers(array)) {
                durations.push_back(static_cast<int>(std::min<std::uint32_t>(duration, 1u << 30)));
            }
            out += Line("array " + array.name,
                        "line " + std::to_string(array.line) + ", " + DurationsText(durations));
        }
    }
    return out;
}

}  // namespace formats
