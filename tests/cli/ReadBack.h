// Exported pictures read back by readers that are not vux's own: PNG with
// libspng, raw PBM (P4) and XBM parsed here from their definitions.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "TestFiles.h"

struct BlackAndWhite {
    int width = 0;
    int height = 0;
    std::vector<bool> black;  // row by row from the top

    bool Black(int x, int y) const {
        return black[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)];
    }
};

// The picture in a file of the format ("png", "pbm" or "xbm"): black where
// a PNG pixel is exactly black and where a PBM or XBM bit is set. Nothing
// when the file is not a valid one of that format.
std::optional<BlackAndWhite> ReadBack(const std::string& format, const Bytes& file);
