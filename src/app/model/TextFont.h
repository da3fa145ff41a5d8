// The font the pixel editor's Text tool writes in: the built-in 5 x 7, or a
// font file (BDF, PCF, TrueType) at a pixel size, and the text made into ink
// that floats over the screen (PixelEditor::FloatText).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/Cells.h"
#include "render/MonoImage.h"

namespace formats {
class Font;
}

namespace app {

// The text as cells: black where a glyph is, its top-left cell `offset`
// from where the text starts (a glyph may reach left of the pen or above
// the first line), and the text's box (its lines' width and height)
// relative to that top-left cell.
struct TextInk {
    render::MonoImage ink;
    Cell offset;
    CellRect box;
    std::vector<char32_t> missing;  // characters the font lacks, left out
};

class TextFont {
  public:
    // The built-in font: PlaceText's, as the editor has always written.
    TextFont();
    ~TextFont();
    TextFont(TextFont&&) noexcept;
    TextFont& operator=(TextFont&&) noexcept;

    // A font file, an outline font drawn at pixelSize. Raises vcl::Exception
    // with the reader's message when the file is no font vux reads.
    static TextFont FromFile(const std::string& path, int pixelSize);

    bool BuiltIn() const { return font_ == nullptr; }
    bool Outline() const;
    const std::string& Path() const { return path_; }
    // How the font list names it: "DejaVu Sans (DejaVuSans.ttf)".
    std::string Title() const;

    // The text in the font; lines at "\n".
    TextInk Ink(std::string_view text);

  private:
    std::unique_ptr<formats::Font> font_;
    std::string path_;
};

// "text 37 x 16 at x 10, y 5": the status line for a floating text's box.
std::string TextBoxStatusText(const CellRect& box);

// The missing characters named for a message: "é (U+00E9), ☃ (U+2603)".
std::string MissingCharactersText(const std::vector<char32_t>& missing);

// The pixel sizes the editor offers an outline font in, and the one it starts with.
inline constexpr int kTextSizes[] = {8,  9,  10, 11, 12, 13, 14, 15, 16,
                                     18, 20, 22, 24, 28, 32, 40, 48};
inline constexpr int kDefaultTextSize = 16;

}  // namespace app
