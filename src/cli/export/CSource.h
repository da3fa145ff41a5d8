// The C output of export: one file for one or several images, all of one
// size and layout, in one of three styles:
//   header   include guard, macros for the size, static const unsigned char
//            arrays (the default; it compiles as C and as C++);
//   plain    static const uint8_t arrays with <stdint.h>, nothing else;
//   arduino  include guard, macros, static const uint8_t arrays in PROGMEM,
//            with <avr/pgmspace.h> on AVR and PROGMEM defined empty elsewhere.
// A comment at the top says how the bytes are laid out; each array has one
// with its size, layout and a preview of the bytes it holds. Several images
// are followed by a table of all of them and its length.
#pragma once

#include <string>
#include <vector>

#include "cli/export/Layouts.h"
#include "render/MonoImage.h"
#include "render/NameTable.h"

namespace cli {

enum class CStyle { Header, Plain, Arduino };

inline constexpr render::NameTable kCStyles{std::to_array<render::Named<CStyle>>({
    {CStyle::Header, "header"},
    {CStyle::Plain, "plain"},
    {CStyle::Arduino, "arduino"},
})};

struct NamedImage {
    std::string name;  // a usable C name (see CIdentifiers.h)
    render::MonoImage picture;
};

// The file for the images, each layout.width x layout.height, an array each
// named by the image. name (usable) names the rest: with several images the
// table name_images and its length name_count; the guard NAME_H and the
// macros NAME_WIDTH and NAME_HEIGHT (of the bytes' image, after rotating) and
// NAME_PAGES or NAME_BYTES_PER_ROW. An image whose name is taken gets _2, _3,
// ... after it.
std::string CSource(const std::vector<NamedImage>& images, const std::string& name,
                    const Layout& layout, CStyle style);

}  // namespace cli
