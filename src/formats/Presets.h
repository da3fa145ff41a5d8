// Layouts named after the drawing call or display memory they are made for,
// so that nobody has to work out which byte and bit order a library wants:
// --preset sets the packing, the bit sense and the padding that call
// expects. Each is checked against the library's drawing loop (see
// tests/cli/Presets_test.cpp).
#pragma once

#include <string>
#include <vector>

#include "formats/Layouts.h"
#include "render/NameTable.h"

namespace formats {

enum class Preset {
    AdafruitDrawBitmap,
    AdafruitDrawXBitmap,
    U8g2DrawXbm,
    U8x8DrawTile,
    Ssd1306,
    Sh1106,
    St7565,
    Gxepd2WriteImage,
    Gxepd2DrawImage,
    Gxepd2WriteImagePlanes,
    Gxepd2DrawImagePlanes,
};

// By the names --preset takes; the title is the call or memory each is for.
inline constexpr render::NameTable kPresets{std::to_array<render::Named<Preset>>({
    {Preset::AdafruitDrawBitmap, "adafruit-drawbitmap", "Adafruit GFX drawBitmap()"},
    {Preset::AdafruitDrawXBitmap, "adafruit-drawxbitmap", "Adafruit GFX drawXBitmap()"},
    {Preset::U8g2DrawXbm, "u8g2-drawxbm", "u8g2 drawXBM()"},
    {Preset::U8x8DrawTile, "u8x8-drawtile", "u8x8 drawTile(), a row of 8 x 8 tiles a call"},
    {Preset::Ssd1306, "ssd1306", "SSD1306 page memory (Adafruit SSD1306 buffer, u8g2)"},
    {Preset::Sh1106, "sh1106", "SH1106 page memory (Adafruit SH110X buffer, u8g2)"},
    {Preset::St7565, "st7565", "ST7565 page memory of Adafruit's ST7565 library"},
    {Preset::Gxepd2WriteImage, "gxepd2-writeimage", "GxEPD2 writeImage()"},
    {Preset::Gxepd2DrawImage, "gxepd2-drawimage", "GxEPD2 drawImage()"},
    {Preset::Gxepd2WriteImagePlanes, "gxepd2-writeimage-3c",
     "GxEPD2 writeImage(black, color, ...) with --planes"},
    {Preset::Gxepd2DrawImagePlanes, "gxepd2-drawimage-3c",
     "GxEPD2 drawImage(black, color, ...) with --planes"},
})};

// Whether the preset is for a call that takes two planes (export --planes).
bool NeedsPlanes(Preset preset);

// The layout with the preset's packing, bit sense and padding; its size,
// rotation and flip are kept.
Layout WithPreset(Layout layout, Preset preset);

// What the preset sets, in words: "rows-msb, a set bit white"; for two
// planes, the sense of each.
std::string DescribePreset(Preset preset);

}  // namespace formats
