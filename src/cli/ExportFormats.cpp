/*
 * Encodes one 96 x 48 one-bit screen as the bytes of a chosen format, without writing to disk.
 * Export dispatches: the two raw formats copy the screen bytes, PBM and PNG go to their own
 * writers, and the C header and XBM are built here as text and then turned into bytes. Those two
 * paste the given name into source code unchanged, so it must already be an identifier;
 * IsIdentifier tests for that and IdentifierFrom makes one from arbitrary text. The remaining
 * functions translate between a format, its option name and its file suffix.
 */
#include "cli/ExportFormats.h"

#include <cctype>
#include <cstdio>

#include "cli/Pbm.h"
#include "cli/PngWriter.h"

namespace cli {

namespace {

// Two digits are always written, so 10 becomes 0x0a and the columns line up.
std::string Hex(std::uint8_t byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", byte);
    return text;
}

std::string Upper(std::string text) {
    for (char& c : text) {
        // The cast matters: toupper is undefined for a negative char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// A header that compiles as C and C++: the bytes in file order, the layout
// in a comment, and a preview to check the picture without a viewer.
std::string CHeader(const screen::ScreenBytes& pixels, const std::string& name) {
    const std::string macro = Upper(name);
    std::string out;
    out += "/* " + name + ": a 96 x 48 one-bit screen, 576 bytes in screen-file order.\n";
    out += " * Six pages of eight rows; byte 96 * page + column holds that column of the\n";
    out += " * page, bit k (least significant first) is row 8 * page + k, 1 = black.\n";
    out += " *\n";
    // The preview holds only '#' and '.', so it cannot close the surrounding comment early.
    for (const std::string& row : AsciiRows(pixels)) {
        out += " * " + row + "\n";
    }
    out += " */\n";
    out += "#ifndef " + macro + "_H\n#define " + macro + "_H\n\n";
    out += "#define " + macro + "_WIDTH 96\n";
    out += "#define " + macro + "_HEIGHT 48\n";
    out += "#define " + macro + "_PAGES 6\n\n";
    out += "static const unsigned char " + name + "[576] = {\n";
    // Twelve bytes a line makes 48 full lines, and the last index, 575, ends one, so the closing
    // brace starts its own line. A line is twelve columns of a page, not a picture row: eight
    // lines make one page.
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        out += (i % 12 == 0 ? "    " : " ") + Hex(pixels[i]) + ",";
        if (i % 12 == 11) {
            out += "\n";
        }
    }
    out += "};\n\n#endif\n";
    return out;
}

// XBM: rows from the top, 12 bytes a row, leftmost pixel in the lowest bit.
std::string Xbm(const screen::ScreenBytes& pixels, const std::string& name) {
    std::string out;
    out += "#define " + name + "_width 96\n";
    out += "#define " + name + "_height 48\n";
    out += "static unsigned char " + name + "_bits[] = {\n";
    int count = 0;
    for (int y = 0; y < screen::kHeight; ++y) {
        for (int byte = 0; byte < screen::kWidth / 8; ++byte) {
            std::uint8_t bits = 0;
            for (int k = 0; k < 8; ++k) {
                // Bits are gathered across a row here, while the screen stores them down a column.
                // A black pixel at x = 10, y = 0 is bit 0 of screen byte 10, but becomes bit 2 of
                // XBM byte 1, 0x04.
                if (screen::IsBlack(pixels, byte * 8 + k, y)) {
                    bits = static_cast<std::uint8_t>(bits | 1u << k);
                }
            }
            out += (count % 12 == 0 ? "    " : " ") + Hex(bits);
            // The count rises before the test, so byte 12 ends its line with a comma and byte 576
            // ends the list without one.
            out += ++count == 576 ? "\n" : (count % 12 == 0 ? ",\n" : ",");
        }
    }
    out += "};\n";
    return out;
}

}  // namespace

// Names match exactly, lower case only; anything else gives nothing and leaves the error to the
// caller.
std::optional<ExportFormat> ParseExportFormat(const std::string& name) {
    if (name == "bit") {
        return ExportFormat::Bit;
    }
    if (name == "c") {
        return ExportFormat::C;
    }
    if (name == "bin") {
        return ExportFormat::Bin;
    }
    if (name == "pbm") {
        return ExportFormat::Pbm;
    }
    if (name == "png") {
        return ExportFormat::Png;
    }
    if (name == "xbm") {
        return ExportFormat::Xbm;
    }
    return std::nullopt;
}

std::string ExtensionOf(ExportFormat format) {
    switch (format) {
        case ExportFormat::Bit:
            return ".bit";
        case ExportFormat::C:
            return ".h";
        case ExportFormat::Bin:
            return ".bin";
        case ExportFormat::Pbm:
            return ".pbm";
        case ExportFormat::Png:
            return ".png";
        case ExportFormat::Xbm:
            return ".xbm";
    }
    // Reached only by a value outside the enumerators, since every one returns above.
    return ".bit";
}

// "logo_2" passes; "2logo", "my-logo" and the empty string do not.
bool IsIdentifier(const std::string& text) {
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0])) != 0) {
        return false;
    }
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '_') {
            return false;
        }
    }
    return true;
}

std::string IdentifierFrom(const std::string& text) {
    std::string name;
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // Works byte by byte, so a two-byte UTF-8 letter becomes two underscores whatever the
        // locale. Different texts can meet: "a-b" and "a_b" both give "a_b".
        name += (u < 0x80 && std::isalnum(u) != 0) ? c : '_';
    }
    // Checked after the replacement, so "3d-logo" ends as "_3d_logo" and empty text as "_".
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])) != 0) {
        name.insert(name.begin(), '_');
    }
    return name;
}

// Gives 48 strings of 96 characters, top row first.
std::vector<std::string> AsciiRows(const screen::ScreenBytes& pixels) {
    std::vector<std::string> rows;
    for (int y = 0; y < screen::kHeight; ++y) {
        std::string row;
        for (int x = 0; x < screen::kWidth; ++x) {
            row += screen::IsBlack(pixels, x, y) ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::uint8_t> Export(const screen::ScreenBytes& pixels, ExportFormat format,
                                 const std::string& name) {
    auto bytesOf = [](const std::string& text) {
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    switch (format) {
        case ExportFormat::Bit:
        case ExportFormat::Bin:
            // Both formats hold the same bytes; only the suffix from ExtensionOf differs.
            return {pixels.begin(), pixels.end()};
        case ExportFormat::C:
            return bytesOf(CHeader(pixels, name));
        case ExportFormat::Pbm:
            return WritePbm(pixels);
        case ExportFormat::Png:
            return WritePng(pixels);
        case ExportFormat::Xbm:
            return bytesOf(Xbm(pixels, name));
    }
    return {};
}

}  // namespace cli
