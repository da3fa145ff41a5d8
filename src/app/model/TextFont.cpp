/*
 * Wraps a font read from a file, or no font at all, which stands for the built-in one, and lays
 * out text in it as ink. The font pointer decides which of the two a TextFont is, and each method
 * that uses the font tests it first. Two helpers word the results for the user.
 */
#include "app/model/TextFont.h"

#include "formats/Font.h"
#include "formats/TextDrawing.h"
#include "formats/read/FontFile.h"
#include "vcl/SysUtils.h"

namespace app {

// Defaulted here, where formats::Font is a complete type; the header just declares it, and
// unique_ptr needs the whole type to delete it.
TextFont::TextFont() = default;
TextFont::~TextFont() = default;
TextFont::TextFont(TextFont&&) noexcept = default;
TextFont& TextFont::operator=(TextFont&&) noexcept = default;

TextFont TextFont::FromFile(const std::string& path, int pixelSize) {
    TextFont font;
    font.font_ = formats::ReadFontFile(path, pixelSize);
    font.path_ = path;
    return font;
}

bool TextFont::Outline() const {
    return font_ != nullptr && font_->IsOutline();
}

std::string TextFont::Title() const {
    if (!font_) {
        return "Built-in 5 \u00d7 7";
    }
    // The file name is kept in the title even when the font has a name, so two files of one font
    // can be told apart.
    const std::string file = vcl::FileNameOf(vcl::FileSystemPath(path_).filename());
    const std::string& name = font_->Info().name;
    return name.empty() ? file : name + " (" + file + ")";
}

TextInk TextFont::Ink(std::string_view text) {
    TextInk result;
    // The built-in font has no ink here: the result stays empty.
    if (!font_) {
        return result;
    }
    formats::TextImage image = formats::RenderText(*font_, text);
    const formats::TextBox& ink = image.measure.ink;
    const formats::TextBox& box = image.measure.box;
    result.ink = std::move(image.pixels);
    // Positions are turned from the pen's origin to the ink's top-left cell. With ink.left 2 and
    // box.left 0 the offset is 2 and the box starts at -2.
    result.offset = {ink.left, ink.top};
    result.box = {box.left - ink.left, box.top - ink.top, box.right - ink.left,
                  box.bottom - ink.top};
    result.missing = std::move(image.measure.missing);
    return result;
}

std::string TextBoxStatusText(const CellRect& box) {
    return "text " + std::to_string(box.right - box.left) + " x " +
           std::to_string(box.bottom - box.top) + " at x " + std::to_string(box.left) + ", y " +
           std::to_string(box.top);
}

std::string MissingCharactersText(const std::vector<char32_t>& missing) {
    std::string text;
    for (const char32_t c : missing) {
        if (!text.empty()) {
            text += ", ";
        }
        text += vcl::Utf8Of(c) + " (" + formats::CodePointName(c) + ")";
    }
    return text;
}

}  // namespace app
