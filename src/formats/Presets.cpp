#include "formats/Presets.h"

namespace formats {

namespace {

struct PresetLayout {
    Packing packing;
    SetBit setBit = SetBit::Black;
    int tileColumns = 1;
};

PresetLayout LayoutOf(Preset preset) {
    switch (preset) {
        case Preset::AdafruitDrawBitmap:
            // Rows padded to whole bytes, the leftmost pixel in bit 7; a set
            // bit is drawn in the colour given.
            return {Packing::RowsMsb};
        case Preset::AdafruitDrawXBitmap:
        case Preset::U8g2DrawXbm:
            // XBM: rows padded to whole bytes, the leftmost pixel in bit 0.
            return {Packing::RowsLsb};
        case Preset::U8x8DrawTile:
            // A tile is 8 bytes, a column each, the top pixel in bit 0; one
            // call draws a row of tiles, so a page is whole tiles wide.
            return {Packing::PagesLsb, SetBit::Black, 8};
        case Preset::Ssd1306:
        case Preset::Sh1106:
            // buffer[x + (y / 8) * WIDTH], row y in bit y % 8.
            return {Packing::PagesLsb};
        case Preset::St7565:
            // st7565_buffer[x + (y / 8) * 128], row y in bit 7 - y % 8.
            return {Packing::PagesMsb};
        case Preset::Gxepd2WriteImage:
        case Preset::Gxepd2DrawImage:
        case Preset::Gxepd2WriteImagePlanes:
        case Preset::Gxepd2DrawImagePlanes:
            // Rows copied into the panel's memory as they are, the leftmost
            // pixel in bit 7; the memory holds 1 for white (it is cleared
            // with 0xFF), and so does the padding at the end of a row. A
            // three-colour panel's colour memory holds 1 where there is
            // no colour, the same way.
            return {Packing::RowsMsb, SetBit::White};
    }
    return {Packing::PagesLsb};
}

}  // namespace

bool NeedsPlanes(Preset preset) {
    return preset == Preset::Gxepd2WriteImagePlanes || preset == Preset::Gxepd2DrawImagePlanes;
}

Layout WithPreset(Layout layout, Preset preset) {
    const PresetLayout set = LayoutOf(preset);
    layout.packing = set.packing;
    layout.setBit = set.setBit;
    layout.tileColumns = set.tileColumns;
    return layout;
}

std::string DescribePreset(Preset preset) {
    const PresetLayout set = LayoutOf(preset);
    std::string text(kPackings.Name(set.packing));
    if (NeedsPlanes(preset)) {
        text += ", a set bit white (colour plane: no colour)";
    } else if (set.setBit == SetBit::White) {
        text += ", a set bit white";
    }
    if (set.tileColumns > 1) {
        text += ", whole tiles of " + std::to_string(set.tileColumns) + " columns";
    }
    return text;
}

}  // namespace formats
