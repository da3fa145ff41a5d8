// A picture for the Adjust tests of both windowing halves.
#pragma once

#include "../graphics/BmpBuilder.h"

// A 300 x 200 shaded 24-bit picture with a dark disc in the middle: its
// top-left 96 x 48 is mostly pale, and every change of tone moves some
// pixels across.
inline Bytes DiscPicture() {
    BmpFields fields;
    fields.width = 300;
    fields.height = 200;
    fields.bitCount = 24;
    fields.pixels = Rows(300, 200, 24, [](int x, int y) {
        const int dx = x - 150;
        const int dy = y - 100;
        const int shade = (x + y) * 120 / 500;
        const int level = dx * dx + dy * dy < 80 * 80 ? 30 + shade : 130 + shade;
        const auto v = static_cast<std::uint8_t>(level);
        return Bgr(vcl::RGB(v, v, v));
    });
    return BuildBmp(fields);
}
