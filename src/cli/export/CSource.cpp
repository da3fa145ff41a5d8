/*
 * Writes C source holding packed images as byte arrays, each under a comment that draws it.
 * CSource fixes the order of the text: a wrapped description, then the guard, includes and size
 * macros the style calls for, the arrays, and a pointer table when there are several images. Names
 * are made unique first, since both the arrays and the table use them. Array takes the bytes from
 * Pack and the drawing from StoredImage with the same Layout, and the sizes in the text come from
 * that Layout too.
 */
#include "cli/export/CSource.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>

namespace cli {

namespace {

// Previews wider or taller than this are drawn a character for a square of
// pixels, so the comment stays small.
constexpr int kMaxPreviewSide = 128;
constexpr int kBytesPerLine = 12;
// Sentences of a comment are wrapped to this many characters.
constexpr std::size_t kTextWidth = 76;

std::string Hex(std::uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", byte);
    return text;
}

std::string Upper(std::string text) {
    for (char& c : text) {
        // toupper is undefined for a negative char, hence the cast through unsigned char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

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
    // Rounded up, so that the longest side fits: 128 gives 1, 129 gives 2, and 296 gives (296 +
    // 127) / 128 = 3, which draws 99 characters.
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
            for (int y = top; y < std::min(top + scale, image.height); ++y) {
                for (int x = left; x < std::min(left + scale, image.width); ++x) {
                    black += image.Black(x, y) ? 1 : 0;
                    ++all;
                }
            }
            // all counts only pixels inside the image, so a square cut by the right or bottom edge
            // is judged by what it has. A tie is black: 2 of 4 gives '#'.
            row += 2 * black >= all ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// The sentence in lines of at most kTextWidth characters, broken at spaces.
std::vector<std::string> Wrapped(const std::string& sentence) {
    // Starting with one empty line keeps back() valid, and an empty sentence still yields a line.
    std::vector<std::string> lines = {""};
    std::size_t start = 0;
    while (start < sentence.size()) {
        std::size_t end = sentence.find(' ', start);
        end = end == std::string::npos ? sentence.size() : end;
        const std::string word = sentence.substr(start, end - start);
        std::string& line = lines.back();
        // The 1 is the joining space: after 70 characters a word of 5 makes 76 and fits, one of 6
        // starts a new line. A word longer than the limit is left whole on its own line.
        if (!line.empty() && line.size() + 1 + word.size() > kTextWidth) {
            lines.push_back(word);
        } else {
            line += (line.empty() ? "" : " ") + word;
        }
        start = end + 1;
    }
    return lines;
}

std::string Comment(const std::vector<std::string>& lines) {
    // lines must hold at least one entry, since front() is taken unchecked.
    std::string out = "/* " + lines.front() + "\n";
    for (std::size_t i = 1; i < lines.size(); ++i) {
        out += lines[i].empty() ? " *\n" : " * " + lines[i] + "\n";
    }
    return out + " */\n";
}

std::string ArrayType(CStyle style) {
    // The Header style includes no <stdint.h>, so it cannot use uint8_t.
    return style == CStyle::Header ? "unsigned char" : "uint8_t";
}

std::string Array(const NamedImage& image, const Layout& layout, CStyle style) {
    const std::vector<std::uint8_t> bytes = Pack(image.picture, layout);
    std::vector<std::string> comment = {image.name + ": " +
                                        Size(layout.StoredWidth(), layout.StoredHeight()) + ", " +
                                        std::string(kPackings.Name(layout.packing)) + ", " +
                                        std::to_string(bytes.size()) + " bytes"};
    // Drawn from the image as stored, not as given, so that the picture agrees with the bytes
    // below it.
    for (const std::string& row : Preview(StoredImage(image.picture, layout))) {
        comment.push_back(row);
    }
    std::string out = Comment(comment);
    out += "static const " + ArrayType(style) + " " + image.name + "[" +
           std::to_string(bytes.size()) + "]" + (style == CStyle::Arduino ? " PROGMEM" : "") +
           " = {\n";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += (i % kBytesPerLine == 0 ? "    " : " ") + Hex(bytes[i]) + ",";
        // The line ends after the twelfth byte or the last one, whichever comes first: 25 bytes
        // make lines of 12, 12 and 1, and 24 leave no empty line behind.
        if (i % kBytesPerLine == kBytesPerLine - 1 || i + 1 == bytes.size()) {
            out += "\n";
        }
    }
    return out + "};\n";
}

std::string Macros(const std::string& name, const Layout& layout) {
    const std::string prefix = "#define " + Upper(name);
    std::string out = prefix + "_WIDTH " + std::to_string(layout.StoredWidth()) + "\n";
    out += prefix + "_HEIGHT " + std::to_string(layout.StoredHeight()) + "\n";
    // Both counts round up to whole bytes: a height of 20 needs (20 + 7) / 8 = 3 pages, and a
    // width of 100 needs 13 bytes a row.
    if (IsPages(layout.packing)) {
        out += prefix + "_PAGES " + std::to_string((layout.StoredHeight() + 7) / 8) + "\n";
    } else {
        out += prefix + "_BYTES_PER_ROW " + std::to_string((layout.StoredWidth() + 7) / 8) + "\n";
    }
    return out;
}

// PROGMEM is defined as nothing where the platform lacks it, so one header builds both on AVR and
// elsewhere.
const char* const kArduinoPreamble =
    "#include <stdint.h>\n"
    "#ifdef __AVR__\n"
    "#include <avr/pgmspace.h>\n"
    "#endif\n"
    "#ifndef PROGMEM\n"
    "#define PROGMEM\n"
    "#endif\n";

// The images with names no other identifier of the file has.
std::vector<NamedImage> UniquelyNamed(const std::vector<NamedImage>& images,
                                      const std::string& name) {
    const std::string upper = Upper(name);
    // Names the file may define itself are taken from the start, whatever the style. Numbers begin
    // at 2 and count up until one is free: a, a, a_2 become a, a_2, a_2_2.
    std::set<std::string> taken = {upper + "_H",     upper + "_WIDTH",         upper + "_HEIGHT",
                                   upper + "_PAGES", upper + "_BYTES_PER_ROW", name + "_images",
                                   name + "_count"};
    std::vector<NamedImage> named = images;
    for (NamedImage& image : named) {
        std::string unique = image.name;
        for (int n = 2; taken.count(unique) != 0; ++n) {
            unique = image.name + "_" + std::to_string(n);
        }
        taken.insert(unique);
        image.name = unique;
    }
    return named;
}

}  // namespace

std::string CSource(const std::vector<NamedImage>& images, const std::string& name,
                    const Layout& layout, CStyle style) {
    const std::vector<NamedImage> named = UniquelyNamed(images, name);
    const std::string count = std::to_string(named.size());
    std::vector<std::string> top = {name + ": " + (named.size() == 1 ? "" : count + " images of ") +
                                    Size(layout.StoredWidth(), layout.StoredHeight()) +
                                    " pixels, " + std::to_string(layout.ByteCount()) + " bytes" +
                                    (named.size() == 1 ? "" : " each") + ", " +
                                    std::string(kPackings.Name(layout.packing)) + "."};
    for (const std::string& sentence : DescribeLayout(layout)) {
        top.push_back(sentence);
    }
    std::vector<std::string> lines;
    for (const std::string& sentence : top) {
        for (const std::string& line : Wrapped(sentence)) {
            lines.push_back(line);
        }
    }
    std::string out = Comment(lines);
    const std::string guard = Upper(name) + "_H";
    if (style != CStyle::Plain) {
        out += "#ifndef " + guard + "\n#define " + guard + "\n\n";
    }
    if (style == CStyle::Plain) {
        out += "#include <stdint.h>\n\n";
    } else if (style == CStyle::Arduino) {
        out += std::string(kArduinoPreamble) + "\n";
    }
    if (style != CStyle::Plain) {
        out += Macros(name, layout) + "\n";
    }
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (i > 0) {
            out += '\n';
        }
        out += Array(named[i], layout, style);
    }
    // A single image gets neither table nor count. The table has no PROGMEM in any style, so on
    // AVR the pointers are read as ordinary data, while the Arduino style's bytes behind them are
    // read from flash.
    if (named.size() > 1) {
        out += "\nstatic const " + ArrayType(style) + " *const " + name + "_images[" + count +
               "] = {\n";
        for (const NamedImage& image : named) {
            out += "    " + image.name + ",\n";
        }
        out += "};\nstatic const unsigned int " + name + "_count = " + count + ";\n";
    }
    if (style != CStyle::Plain) {
        out += "\n#endif\n";
    }
    return out;
}

}  // namespace cli
