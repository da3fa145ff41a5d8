/*
 * Turns one-bit pictures into framed text and sets finished blocks of text beside each other.
 * RenderForTerminal walks a picture downwards, one or two pixel rows to a text line, and puts
 * rules around and between them. SideBySide cuts such drawings back into lines, measures them in
 * columns and joins them row by row. Both only build strings and keep no state between calls.
 */
#include "cli/Terminal.h"

#include <algorithm>
#include <string>

namespace cli {

namespace {

// UTF-8 of the box and block characters.
const char* const kUpperHalf = "\u2580";
const char* const kLowerHalf = "\u2584";
const char* const kFullBlock = "\u2588";

// Takes a string, not a char, because one box character is several bytes of UTF-8. A count of zero
// or less gives an empty string.
std::string Repeat(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += text;
    }
    return out;
}

// Each pair of ends must be two halves of equal byte length, since Rule cuts it in the middle:
// "++" is 1 + 1 bytes, a Unicode pair 3 + 3.
struct Frame {
    std::string horizontal;
    std::string top;     // corners of the top rule
    std::string bottom;  // corners of the bottom rule
    std::string page;    // ends of a page rule
    std::string vertical;
};

const Frame kAsciiFrame = {"-", "++", "++", "++", "|"};
const Frame kUnicodeFrame = {"\u2500", "\u250C\u2510", "\u2514\u2518", "\u251C\u2524", "\u2502"};

// Pixel characters of one text line: one row in ASCII, two with half blocks.
std::string Line(const render::MonoImage& pixels, int y, bool ascii) {
    std::string line;
    for (int x = 0; x < pixels.width; ++x) {
        if (ascii) {
            line += pixels.Black(x, y) ? '#' : '.';
            continue;
        }
        const bool upper = pixels.Black(x, y);
        // With an odd height the last line has no lower row; the height test comes first so that
        // Black is not asked for a row below the picture, and that half stays blank.
        const bool lower = y + 1 < pixels.height && pixels.Black(x, y + 1);
        line += upper && lower ? kFullBlock : upper ? kUpperHalf : lower ? kLowerHalf : " ";
    }
    return line;
}

// The label replaces as many horizontals as it has bytes, so it must be ASCII for the rule to stay
// width + 2 columns: " page 3 " in a width of 96 leaves 88 horizontals. A label wider than the
// picture is dropped whole.
std::string Rule(const Frame& frame, const std::string& corners, const std::string& label,
                 int width) {
    const std::size_t split = corners.size() / 2;
    const bool fits = label.size() <= static_cast<std::size_t>(width);
    std::string rule = corners.substr(0, split) + (fits ? label : "");
    rule += Repeat(frame.horizontal, width - (fits ? static_cast<int>(label.size()) : 0));
    return rule + corners.substr(split) + "\n";
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a further line feed find gives npos, which min turns into the end of the text. A
        // final line feed adds no empty line, but one in the middle does: "a\n\nb" gives "a", ""
        // and "b".
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The columns a line of UTF-8 takes: one a character.
std::size_t Columns(const std::string& line) {
    return static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

std::string RenderForTerminal(const render::MonoImage& pixels, const ShowStyle& style) {
    const Frame& frame = style.ascii ? kAsciiFrame : kUnicodeFrame;
    const int rowsPerLine = style.ascii ? 1 : 2;
    std::string out;
    for (int y = 0; y < pixels.height; y += rowsPerLine) {
        // Half blocks step y by two, which still meets every multiple of eight, so no page start
        // is skipped.
        if (y % screen::kRowsPerPage == 0) {
            const std::string label =
                style.grid ? " page " + std::to_string(y / screen::kRowsPerPage) + " " : "";
            if (y == 0) {
                out += Rule(frame, frame.top, label, pixels.width);
            } else if (style.grid) {
                out += Rule(frame, frame.page, label, pixels.width);
            }
        }
        out += frame.vertical + Line(pixels, y, style.ascii) + frame.vertical + "\n";
    }
    out += Rule(frame, frame.bottom, "", pixels.width);
    return out;
}

std::string SideBySide(const std::vector<TitledDrawing>& drawings, int columns) {
    struct Block {
        std::vector<std::string> lines;
        std::size_t width = 0;
    };
    std::vector<Block> blocks;
    for (const TitledDrawing& drawing : drawings) {
        Block block;
        block.lines = Lines(drawing.drawing);
        // The title goes in before the widths are measured, so a title longer than its drawing
        // widens the block.
        block.lines.insert(block.lines.begin(), drawing.title);
        for (const std::string& line : block.lines) {
            block.width = std::max(block.width, Columns(line));
        }
        blocks.push_back(std::move(block));
    }
    constexpr std::size_t kGap = 2;
    std::string out;
    // Each pass lays out one row of blocks, first up to but not including last, and the next pass
    // starts at last.
    for (std::size_t first = 0; first < blocks.size();) {
        // As many blocks as fit, one at least.
        std::size_t last = first + 1;
        std::size_t width = blocks[first].width;
        // Three blocks of 98 columns in a terminal of 200: 98 + 2 + 98 = 198 fits, a third would
        // need 298 and starts a new row. A negative column count is raised to 0 before the cast,
        // which would otherwise make it huge.
        while (last < blocks.size() && width + kGap + blocks[last].width <=
                                           static_cast<std::size_t>(std::max(columns, 0))) {
            width += kGap + blocks[last].width;
            ++last;
        }
        std::size_t height = 0;
        for (std::size_t b = first; b < last; ++b) {
            height = std::max(height, blocks[b].lines.size());
        }
        for (std::size_t row = 0; row < height; ++row) {
            std::string line;
            for (std::size_t b = first; b < last; ++b) {
                // A block shorter than its row goes on as empty lines, so that the blocks to its
                // right keep their column.
                const std::string text = row < blocks[b].lines.size() ? blocks[b].lines[row] : "";
                line += text;
                if (b + 1 < last) {
                    // Padding counts columns, not bytes, and cannot go below the gap because width
                    // is the largest of the block's lines. The last block gets none, so no spaces
                    // trail.
                    line += std::string(blocks[b].width - Columns(text) + kGap, ' ');
                }
            }
            out += line + "\n";
        }
        first = last;
    }
    return out;
}

}  // namespace cli
