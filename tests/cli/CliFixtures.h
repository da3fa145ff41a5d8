// Pictures built in code for the vux tests, and a way to run vux on them.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "TestFiles.h"
#include "cli/Vux.h"
#include "graphics/BmpBuilder.h"

// A colour that changes across the picture in every channel, so every
// threshold meets some pixels on either side.
inline vcl::TColor Gradient(int x, int y) {
    return vcl::RGB(static_cast<std::uint8_t>(x * 37 + y * 11),
                    static_cast<std::uint8_t>(x * 5 + y * 29), static_cast<std::uint8_t>(x * y));
}

inline Bytes Bmp24(int width, int height, const std::function<vcl::TColor(int, int)>& colour) {
    BmpFields fields;
    fields.width = width;
    fields.height = height;
    fields.bitCount = 24;
    fields.pixels = Rows(width, height, 24, [&](int x, int y) { return Bgr(colour(x, y)); });
    return BuildBmp(fields);
}

// An 8-bit picture run-length encoded: each row as runs of one index.
inline Bytes BmpRle8(int width, int height, const std::vector<vcl::TColor>& table,
                     const std::function<std::uint8_t(int, int)>& index) {
    Bytes data;
    for (int y = height - 1; y >= 0; --y) {
        int x = 0;
        while (x < width) {
            const std::uint8_t value = index(x, y);
            int run = 1;
            while (x + run < width && run < 255 && index(x + run, y) == value) {
                ++run;
            }
            data.push_back(static_cast<std::uint8_t>(run));
            data.push_back(value);
            x += run;
        }
        data.push_back(0);
        data.push_back(0);  // end of line
    }
    data.push_back(0);
    data.push_back(1);  // end of bitmap
    BmpFields fields;
    fields.width = width;
    fields.height = height;
    fields.bitCount = 8;
    fields.compression = 1;
    fields.imageSize = static_cast<std::uint32_t>(data.size());
    fields.table = table;
    fields.pixels = data;
    return BuildBmp(fields);
}

using VuxResult = ProgramResult;

// Runs vux: in this process, or the tested program (ProgramRun.h).
inline VuxResult Vux(const std::vector<std::string>& args) {
    if (const std::optional<std::string> program = TestedProgram()) {
        return RunProgram(*program, args);
    }
    std::ostringstream out;
    std::ostringstream err;
    VuxResult result;
    result.status = cli::RunVux(args, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

// Converts one file with vux and answers the bytes it wrote.
inline Bytes VuxConvert(const TempDir& dir, const std::string& input,
                        const std::vector<std::string>& options = {}) {
    const std::string output = dir.File("vux-output.bit");
    std::vector<std::string> args = {"convert", input, "-o", output};
    args.insert(args.end(), options.begin(), options.end());
    const VuxResult result = Vux(args);
    EXPECT_EQ(result.status, 0) << result.err;
    return ReadBytes(output);
}
