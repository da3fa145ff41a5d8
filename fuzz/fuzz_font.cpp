// Fuzz target: the font readers (BDF, PCF plain or gzip-compressed,
// TrueType) through the one entry vux and the editor open fonts with, then
// text drawn in the font and the font written as BDF, which must read back
// to the same glyphs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "formats/Font.h"
#include "formats/TextDrawing.h"
#include "formats/read/FontFile.h"
#include "formats/write/FontExports.h"
#include "vcl/SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The last byte picks the size an outline font is drawn at.
    const int pixels = size > 0 ? data[size - 1] % 24 + 1 : 8;
    std::unique_ptr<formats::Font> font;
    try {
        font = formats::OpenFont({data, data + size}, pixels);
    } catch (const vcl::Exception&) {
        return 0;
    }
    // Characters of every kind: ASCII, Latin-1, beyond the basic plane, and
    // the code points the first bytes spell.
    std::vector<char32_t> chars = {U'A', U'g', U'?', 0xE9, 0x20AC, 0x1F600};
    for (std::size_t i = 0; i + 1 < size && i < 8; i += 2) {
        chars.push_back(static_cast<char32_t>(data[i] << 8 | data[i + 1]));
    }
    std::string text = "Ag\n";
    for (const char32_t c : chars) {
        text += vcl::Utf8Of(c);
    }
    render::MonoImage screen(96, 48);
    formats::DrawTextAt(*font, text, screen, -3, 5);
    const formats::TextImage image = formats::RenderText(*font, text);
    (void)image;

    std::sort(chars.begin(), chars.end());
    chars.erase(std::unique(chars.begin(), chars.end()), chars.end());
    const formats::FontExport bdf =
        formats::ExportFont(*font, chars, formats::FontFormat::Bdf, "fuzz");
    const std::unique_ptr<formats::Font> again =
        formats::OpenFont({bdf.text.begin(), bdf.text.end()});
    for (const char32_t c : chars) {
        const formats::Glyph* before = font->Find(c);
        const formats::Glyph* after = again->Find(c);
        if ((before == nullptr) != (after == nullptr)) {
            std::abort();
        }
        // A glyph without pixels is written without a box.
        if (before != nullptr && before->bitmap.width > 0 && before->bitmap.height > 0 &&
            (before->bitmap != after->bitmap || before->left != after->left ||
             before->top != after->top || before->advance != after->advance)) {
            std::abort();
        }
    }
    return 0;
}
