/*
 * Describes one input as indented "label: value" lines, including what the window would make of
 * it. DescribeFile picks a describer by the input's kind; each reads the input through the
 * matching reader and returns the finished text, so nothing is printed here. Faults are not caught
 * either: an exception from a reader passes to the caller, and no partial description is returned.
 * Pictures the window loads are taken through the same steps in order, because looking at the
 * bitmap and reducing it change the loaded picture.
 */
#include "cli/Info.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "formats/read/CSourceInput.h"
#include "formats/read/Converter.h"
#include "formats/read/FontFile.h"
#include "formats/read/FramesFileInput.h"
#include "formats/read/RawInput.h"
#include "render/NameTable.h"
#include "screen/Messages.h"
#include "screen/ScreenFileIO.h"
#include "vcl/Graphics.h"
#include "vcl/Streams.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/BmpReader.h"

namespace cli {

namespace {

// 96 x 48 pixels at one bit each are 4608 bits, or 576 bytes. Texts below spell out both numbers,
// so they must change together with the screen's size.
const std::size_t kScreenBytes = screen::kFileBytes;

// Adds the line break itself, so descriptions are built by simple appending; a value should hold
// none.
std::string Line(const std::string& label, const std::string& value) {
    return "  " + label + ": " + value + "\n";
}

// A TColor keeps red in its lowest byte, so printing it as one hexadecimal number would swap red
// and blue. Taking the parts out singly makes 0x0000FF read as #FF0000.
std::string Colour(vcl::TColor c) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", vcl::GetRValue(c), vcl::GetGValue(c),
                  vcl::GetBValue(c));
    std::string name = text;
    // Only an exact match is named, which shows why a near black such as #010101 does not count as
    // black in a save.
    if (c == vcl::clBlack) {
        name += " (black)";
    } else if (c == vcl::clWhite) {
        name += " (white)";
    }
    return name;
}

// With six colours and a limit of four, the first four are listed and ", ..." tells that there are
// more.
std::string Colours(const std::vector<vcl::TColor>& colours, std::size_t shown) {
    std::string out;
    for (std::size_t i = 0; i < colours.size() && i < shown; ++i) {
        out += (i == 0 ? "" : ", ") + Colour(colours[i]);
    }
    if (colours.size() > shown) {
        out += ", ...";
    }
    return out;
}

// The array's length follows from its entries, so a format is added by adding its line.
constexpr render::NameTable kPixelFormatNames{std::to_array<render::Named<vcl::TPixelFormat>>({
    {vcl::pfDevice, "device-dependent"},
    {vcl::pf1bit, "1 bit"},
    {vcl::pf4bit, "4 bits"},
    {vcl::pf8bit, "8 bits"},
    {vcl::pf15bit, "15 bits"},
    {vcl::pf16bit, "16 bits"},
    {vcl::pf24bit, "24 bits"},
    {vcl::pf32bit, "32 bits"},
    {vcl::pfCustom, "custom"},
})};

std::string CompressionName(std::uint32_t compression) {
    // The values are those of the compression field in a Windows bitmap header. Another value is
    // shown as its number, so an unusual file can still be described.
    switch (compression) {
        case 0:
            return "none";
        case 1:
            return "run-length, 8 bits";
        case 2:
            return "run-length, 4 bits";
        case 3:
            return "bit fields";
        default:
            return std::to_string(compression);
    }
}

// One takes the bare unit and everything else, 0 included, an s; the unit must therefore be a word
// with a regular plural.
std::string Plural(std::uintmax_t n, const char* unit) {
    return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
}

std::string DescribeScreenFile(const std::string& path) {
    const screen::ScreenFileContent content = screen::ReadScreenFileContent(path);
    std::string out = Line("kind", "screen file");
    std::string window;
    // The length decides between three outcomes, and each branch subtracts the smaller number from
    // the larger, as the values are unsigned. A file of 500 bytes is short by 76, one of 600 long
    // by 24.
    if (content.length < kScreenBytes) {
        out += Line("length", Plural(content.length, "byte") + " (short by " +
                                  std::to_string(kScreenBytes - content.length) + ")");
        window = "draws the " + Plural(content.length, "byte") +
                 ", leaves the rest white and says \"" + std::string(screen::kNotEnoughPixels) +
                 "\"";
    } else if (content.length == kScreenBytes) {
        out += Line("length", "576 bytes (exact)");
        window = "draws all 576 bytes, no message";
    } else {
        const std::uintmax_t extra = content.length - kScreenBytes;
        out += Line("length",
                    Plural(content.length, "byte") + " (long by " + std::to_string(extra) + ")");
        window = "draws the first 576 bytes and ignores the other " + std::to_string(extra) +
                 ", no message";
    }
    out += Line("window", window);
    // Counted pixel by pixel through IsBlack, which keeps the knowledge of the byte layout out of
    // this function.
    int black = 0;
    for (int y = 0; y < screen::kHeight; ++y) {
        for (int x = 0; x < screen::kWidth; ++x) {
            black += screen::IsBlack(content.bytes, x, y) ? 1 : 0;
        }
    }
    out += Line("black pixels", std::to_string(black) + " of 4608");
    return out;
}

// What a bitmap file's headers say, read by the bitmap reader's own header step.
std::string DescribeBitmapHeader(const std::string& path) {
    vcl::TFileStream stream(path);
    const vcl::BmpInfo info = vcl::ReadBmpInfo(stream);
    // A width of 0 is taken as the mark of an empty file, which has no header fields to report, so
    // the description ends here.
    if (info.width == 0) {
        return Line("kind", "bitmap file of 0 bytes") + Line("size", "0 x 0");
    }
    const char* form = info.os2 ? "OS/2 bitmap" : "Windows bitmap";
    std::string out =
        Line("kind", std::string(form) + " (" + std::to_string(info.headerSize) + "-byte header)");
    out += Line("size", std::to_string(info.width) + " x " + std::to_string(info.height));
    out += Line("bit count", std::to_string(info.bitCount));
    out += Line("compression", CompressionName(info.compression));
    // The count covers the whole table although at most four of its colours are listed.
    out +=
        Line("colour table", info.colourTable.empty() ? "none"
                                                      : Plural(info.colourTable.size(), "colour") +
                                                            ": " + Colours(info.colourTable, 4));
    return out;
}

// The two colours a reduction to one bit leaves, and what a save then makes of them.
std::string DescribeReduction(vcl::TBitmap& bitmap, bool reduces) {
    // An empty bitmap has no colours to reduce, so it is answered before the conversion below.
    if (bitmap.Empty()) {
        return "none: the bitmap is empty; a save writes 576 bytes 0x00";
    }
    // This converts the caller's bitmap itself, not a copy, so anything about its former pixel
    // format has to be read before the call.
    bitmap.SetPixelFormat(vcl::pf1bit);
    const std::vector<vcl::TColor>& colours = bitmap.Palette();
    std::string out = reduces ? Colours(colours, 2) : "none needed; keeps " + Colours(colours, 2);
    bool hasBlack = false;
    // A save sets bits for exact black only, so a palette of, say, #010101 and white is worth a
    // warning: the saved screen would come out blank.
    for (const vcl::TColor c : colours) {
        hasBlack = hasBlack || c == vcl::clBlack;
    }
    if (!hasBlack) {
        out += "; neither is exact black, so a save sets no pixel";
    }
    return out;
}

std::string DescribeWindowPicture(const std::string& path) {
    vcl::TPicture picture;
    picture.LoadFromFile(path);
    vcl::TGraphic* graphic = picture.Graphic();
    std::string out;
    // The graphic's real class tells the kinds apart. What is neither metafile nor icon is
    // described as a bitmap.
    if (auto* metafile = dynamic_cast<vcl::TMetafile*>(graphic)) {
        out +=
            Line("kind", metafile->Enhanced() ? "enhanced metafile" : "placeable Windows metafile");
        out += Line("size",
                    std::to_string(metafile->Width()) + " x " + std::to_string(metafile->Height()));
        out += Line("window", "reads it, then replaces it by an empty bitmap");
        out += Line("vux without options", "the window's result");
        // Asked of the metafile while it is still loaded; it is the size at which the drawing is
        // made before any fitting or cropping.
        const vcl::ImageSize drawn = MetafileDrawingSize(*metafile);
        out +=
            Line("vux with options",
                 "its lines, shapes and bitmaps drawn at " + std::to_string(drawn.width) + " x " +
                     std::to_string(drawn.height) + " (text is not drawn), then placed as asked");
    } else if (auto* icon = dynamic_cast<vcl::TIcon*>(graphic)) {
        out += Line("kind", "icon");
        out += Line("size", std::to_string(icon->Width()) + " x " + std::to_string(icon->Height()));
        out += Line("window", "reads it, then replaces it by an empty bitmap");
    } else {
        // Read from the file again, since header size, compression and colour table are facts of
        // the file and not of the loaded bitmap.
        out += DescribeBitmapHeader(path);
    }
    // Asking a TPicture for its bitmap replaces a metafile or icon by an empty bitmap, as the
    // window does. The graphic pointer must not be used after this line, and for those kinds the
    // lines below describe the empty bitmap.
    vcl::TBitmap& bitmap = *picture.Bitmap();
    // Kept before DescribeReduction turns the bitmap into a one-bit one; read later, it would say
    // 1 bit for any bitmap that is not empty.
    const vcl::TPixelFormat format = bitmap.PixelFormat();
    out += Line("pixel format", std::string(kPixelFormatNames.Name(format)));
    out += Line("bit-depth message", format == vcl::pf1bit ? "no" : "yes");
    out += Line("reduction colours", DescribeReduction(bitmap, format != vcl::pf1bit));
    return out;
}

// What a font file holds, read by the font's own reader.
std::string DescribeFont(const Input& input) {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(input.name);
    // Tested on the bytes as stored, because the opened font no longer shows whether its file was
    // compressed.
    const bool compressed = IsCompressedFont(bytes);
    const std::unique_ptr<Font> font = OpenFont(bytes, input.fontSize);
    const FontInfo& info = font->Info();
    std::string out = Line("kind", FontKindText(*font, compressed));
    out += Line("name", info.name.empty() ? "(none)" : info.name);
    const std::string line = "ascent " + std::to_string(info.ascent) + ", descent " +
                             std::to_string(info.descent) + ": lines " +
                             std::to_string(font->LineHeight()) + " pixels apart";
    // An outline-type font without outlines holds bitmap strikes. This case must come before the
    // plain IsOutline() test, which would take it too.
    if (font->IsOutline() && !info.outlines) {
        out += Line("size", "the strike of " +
                                Plural(static_cast<std::uintmax_t>(info.pixelSize), "pixel") +
                                " (--font-size chooses the nearest); " + line);
    } else if (font->IsOutline()) {
        out += Line("size", "outlines, drawn at " +
                                Plural(static_cast<std::uintmax_t>(info.pixelSize), "pixel") +
                                " to the em (--font-size); " + line);
    } else {
        // The size is held at 0 or more before the cast, as a negative one would turn into an
        // enormous unsigned number: -1 prints as "0 pixels".
        out +=
            Line("size", Plural(static_cast<std::uintmax_t>(std::max(info.pixelSize, 0)), "pixel") +
                             "; " + line);
    }
    out += Line("encoding", info.encodingKnown
                                ? info.encoding
                                : info.encoding + " (no table known: codes taken as code points)");
    // Counted apart from the glyphs because a font may hold glyphs that no character maps to.
    const std::size_t mapped = font->CodePoints().size();
    out += Line("glyphs", std::to_string(info.glyphCount) + ", " + std::to_string(mapped) +
                              " of them for characters");
    out += Line("missing characters", font->Default() != nullptr
                                          ? "drawn as the font's default character"
                                          : "left out, with a warning");
    return out;
}

std::string DescribeForeignPicture(const Input& input) {
    const ForeignPicture picture = MeasureForeignPicture(input);
    std::string out = Line("kind", std::string(kPictureFormats.Title(input.format)));
    out += Line("size", std::to_string(picture.width) + " x " + std::to_string(picture.height));
    // A still picture gets no line for frames, so the line's presence marks an animation.
    if (picture.frames > 1) {
        out += Line("frames", std::to_string(picture.frames));
    }
    if (!picture.durations.empty()) {
        out += Line("durations", DurationsText(picture.durations));
    }
    // Quotes the window's message with this file's own extension, taken from its name.
    out += Line("window", "does not read it: \"Unknown picture file extension (" +
                              vcl::ExtractFileExt(input.name) + ")\"");
    out += Line("vux reads it as", "a 32-bit picture without colour table, laid on white");
    // Fixed, not measured: these pictures are reduced by luminance straight to black and white, so
    // no palette has to be examined.
    out += Line("reduction colours", Colour(vcl::clBlack) + ", " + Colour(vcl::clWhite));
    return out;
}

}  // namespace

std::string DescribeFile(const std::string& path, const std::optional<Layout>& raw) {
    // NamedInput settles the kind from the path and the optional layout, after which both
    // overloads share one path.
    return DescribeFile(NamedInput(path, raw));
}

std::string DescribeFile(const Input& input) {
    switch (input.kind) {
        case InputKind::ScreenFile:
            return DescribeScreenFile(input.name);
        case InputKind::WindowPicture:
            return DescribeWindowPicture(input.name);
        case InputKind::Raw:
            // A frames file arrives with the raw kind as well, so it has to be told apart before
            // the bytes are described as one plain picture.
            if (IsFramesInput(input)) {
                return DescribeFramesFile(input);
            }
            return DescribeRaw(input.name, input.layout);
        case InputKind::Source:
            return DescribeSource(input);
        case InputKind::Font:
            return DescribeFont(input);
        // Leaves the switch for the return after it, which also gives the function a result on
        // every path.
        case InputKind::Foreign:
            break;
    }
    return DescribeForeignPicture(input);
}

}  // namespace cli
