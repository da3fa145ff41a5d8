/*
 * Draws the text of a command line onto a page and hands it back as a Conversion, the same shape a
 * converted picture has. ConvertText reads the font first, then makes the page from a picture or
 * blank, draws on it, and only then inverts.
 */
#include "cli/TextCommand.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "formats/TextDrawing.h"
#include "formats/read/FontFile.h"

namespace cli {

// Pairs are consumed from the left, so two backslashes followed by n give a backslash and an n,
// not a new line. A lone backslash at the end is kept.
std::string UnescapedText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out += text[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::unique_ptr<Font> ReadFontAtSize(const std::string& path, std::optional<int> fontSize) {
    std::unique_ptr<Font> font = ReadFontFile(path, fontSize);
    // Asking a bitmap font for the size it already has is accepted.
    if (fontSize && !font->IsOutline() && *fontSize != font->Info().pixelSize) {
        throw std::runtime_error("is a bitmap font of " + std::to_string(font->Info().pixelSize) +
                                 " pixels; --font-size is for outline fonts");
    }
    return font;
}

Conversion ConvertText(const Invocation& inv, bool masks) {
    const std::unique_ptr<Font> font = ReadFontAtSize(*inv.font, inv.fontSize);
    // The page: the picture as convert (or export, at its --size) makes it,
    // or white; the text goes on before --invert turns it all.
    render::RenderOptions options = inv.render;
    // Left set, it would invert the picture before the drawing, and the loop below would then turn
    // the picture back and leave only the text inverted.
    options.invert = false;
    Conversion result;
    render::MonoImage page;
    if (inv.over) {
        Conversion picture = Convert(NamedInput(*inv.over, inv.RawLayout()), options);
        if (picture.pictures.empty()) {
            throw std::runtime_error("has no picture to write the text on");
        }
        // Only the first picture is written on; any further frames are dropped, while the warnings
        // of the whole conversion are kept.
        page = std::move(picture.pictures.front());
        result.warnings = std::move(picture.warnings);
    } else {
        const render::PictureSize size =
            options.size.value_or(render::PictureSize{screen::kWidth, screen::kHeight});
        page = render::MonoImage(size.width, size.height);
    }
    const TextMeasure measure =
        DrawTextAt(*font, UnescapedText(inv.inputs.front()), page, inv.at.x, inv.at.y);
    // Missing characters are warnings, so the rest of the text is still written.
    for (const char32_t c : measure.missing) {
        result.warnings.push_back(MissingCharacterText(c));
    }
    if (inv.render.invert) {
        for (std::uint8_t& pixel : page.black) {
            pixel = pixel != 0 ? 0 : 1;
        }
    }
    if (masks) {
        // The text's page covers the whole target.
        render::MonoImage covered(page.width, page.height);
        std::fill(covered.black.begin(), covered.black.end(), 1);
        result.masks.push_back(std::move(covered));
    }
    // The page is moved away last, as the mask above still needs its size.
    result.pictures.push_back(std::move(page));
    return result;
}

}  // namespace cli
