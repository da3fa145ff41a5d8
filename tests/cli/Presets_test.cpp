// Each --preset against the drawing loop of the library it is named after,
// written out in C as that library's documentation and source describe it:
// a small program draws the exported array into a grid of pixels, which
// must show the picture (and white wherever the call pads it).
#include <cstdlib>
#include <optional>
#include <string>

#include "CliFixtures.h"

namespace {

// Draws into grid, GRID_WIDTH x GRID_HEIGHT, then prints it a row a line.
const char* const kFrame = R"(#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include "img.h"

static char grid[GRID_HEIGHT][GRID_WIDTH];

static void drawPixel(int x, int y) {
    if (x >= 0 && x < GRID_WIDTH && y >= 0 && y < GRID_HEIGHT) {
        grid[y][x] = '#';
    }
}

static void draw(const uint8_t *bitmap, int w, int h);

int main(void) {
    int y;
    memset(grid, '.', sizeof grid);
    draw(img, PICTURE_WIDTH, PICTURE_HEIGHT);
    for (y = 0; y < GRID_HEIGHT; y++) {
        fwrite(grid[y], 1, GRID_WIDTH, stdout);
        putchar('\n');
    }
    return 0;
}
)";

struct PresetCase {
    std::string preset;
    int width;  // of the picture
    int height;
    int gridWidth;  // what the loop covers
    int gridHeight;
    std::string loop;  // defines draw()
};

// Adafruit GFX drawBitmap(): rows of (w + 7) / 8 bytes, a byte shifted left
// pixel by pixel, bit 7 drawn in the colour given.
const char* const kDrawBitmap = R"(
static void draw(const uint8_t *bitmap, int w, int h) {
    int byteWidth = (w + 7) / 8, i, j;
    uint8_t b = 0;
    for (j = 0; j < h; j++) {
        for (i = 0; i < w; i++) {
            if (i & 7) b <<= 1;
            else b = bitmap[j * byteWidth + i / 8];
            if (b & 0x80) drawPixel(i, j);
        }
    }
}
)";

// Adafruit GFX drawXBitmap(): the same rows shifted right, bit 0 drawn.
const char* const kDrawXBitmap = R"(
static void draw(const uint8_t *bitmap, int w, int h) {
    int byteWidth = (w + 7) / 8, i, j;
    uint8_t b = 0;
    for (j = 0; j < h; j++) {
        for (i = 0; i < w; i++) {
            if (i & 7) b >>= 1;
            else b = bitmap[j * byteWidth + i / 8];
            if (b & 0x01) drawPixel(i, j);
        }
    }
}
)";

// u8g2 drawXBM(): XBM rows of whole bytes, pixel x in bit x % 8 of byte
// x / 8; set bits in the draw colour (the background is left white here).
const char* const kDrawXbm = R"(
static void draw(const uint8_t *bitmap, int w, int h) {
    int stride = (w + 7) / 8, x, y;
    for (y = 0; y < h; y++) {
        for (x = 0; x < w; x++) {
            if (bitmap[y * stride + x / 8] & (1 << (x & 7))) drawPixel(x, y);
        }
    }
}
)";

// u8x8 drawTile(x, y, cnt, tile): cnt tiles of 8 bytes side by side at
// tile column x, tile row y; each byte a column of the tile, bit 0 on top.
// A picture is drawn a row of tiles a call.
const char* const kDrawTile = R"(
static void drawTile(int tx, int ty, int cnt, const uint8_t *tile) {
    int t, c, r;
    for (t = 0; t < cnt; t++) {
        for (c = 0; c < 8; c++) {
            for (r = 0; r < 8; r++) {
                if (tile[8 * t + c] & (1 << r)) drawPixel(8 * (tx + t) + c, 8 * ty + r);
            }
        }
    }
}
static void draw(const uint8_t *bitmap, int w, int h) {
    int tiles = (w + 7) / 8, ty;
    for (ty = 0; ty < (h + 7) / 8; ty++) {
        drawTile(0, ty, tiles, bitmap + ty * tiles * 8);
    }
}
)";

// SSD1306 and SH1106 page memory, as the drivers' buffers hold it and the
// display shows it: buffer[x + (y / 8) * WIDTH], row y in bit y & 7. The
// image is copied into the buffer whole.
const char* const kPagesLsb = R"(
static void draw(const uint8_t *buffer, int w, int h) {
    int x, y;
    for (y = 0; y < h; y++) {
        for (x = 0; x < w; x++) {
            if (buffer[x + (y / 8) * w] & (1 << (y & 7))) drawPixel(x, y);
        }
    }
}
)";

// Adafruit's ST7565 library: st7565_buffer[x + (y / 8) * 128], row y in
// bit 7 - y % 8.
const char* const kSt7565 = R"(
static void draw(const uint8_t *st7565_buffer, int w, int h) {
    int x, y;
    for (y = 0; y < h; y++) {
        for (x = 0; x < w; x++) {
            if (st7565_buffer[x + (y / 8) * 128] & (1 << (7 - (y % 8)))) drawPixel(x, y);
        }
    }
}
)";

// GxEPD2 writeImage(bitmap, x, y, w, h) and drawImage(), which writes the
// same and refreshes: the bitmap's rows, padded to whole bytes, are copied
// as they are into the panel's memory (x and w taken to byte boundaries),
// which holds 1 for white and is cleared with 0xFF. The panel is then
// read: a clear bit is black.
const char* const kGxepd2 = R"(
static uint8_t ram[GRID_HEIGHT * GRID_WIDTH / 8];
static void writeImage(const uint8_t *bitmap, int x, int y, int w, int h) {
    int wb = (w + 7) / 8, i, j;
    x -= x % 8;
    w = wb * 8;
    for (i = 0; i < h && y + i < GRID_HEIGHT; i++) {
        for (j = 0; j < w / 8 && x / 8 + j < GRID_WIDTH / 8; j++) {
            ram[(y + i) * (GRID_WIDTH / 8) + x / 8 + j] = bitmap[j + i * wb];
        }
    }
}
static void draw(const uint8_t *bitmap, int w, int h) {
    int x, y;
    memset(ram, 0xFF, sizeof ram);
    writeImage(bitmap, 0, 0, w, h);
    for (y = 0; y < GRID_HEIGHT; y++) {
        for (x = 0; x < GRID_WIDTH; x++) {
            if (!(ram[y * (GRID_WIDTH / 8) + x / 8] & (0x80 >> (x % 8)))) drawPixel(x, y);
        }
    }
}
)";

// A picture no turn or mirror maps onto itself, and no shift of a row.
bool Black(int x, int y, int width, int height) {
    return x == 0 || y == height - 1 || x == y + 2 || (x * 7 + y * 3) % 11 == 0 ||
           (x == width - 1 && y < 3);
}

Bytes PlainPbm(int width, int height) {
    std::string text = "P1\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            text += Black(x, y, width, height) ? "1 " : "0 ";
        }
        text += "\n";
    }
    return Bytes(text.begin(), text.end());
}

class Presets : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::system("command -v gcc > /dev/null") != 0) {
            GTEST_SKIP() << "gcc is not installed; the drawing loops are not built";
        }
    }

    // Builds the program beside img.h with gcc and runs it: what it prints,
    // or the compiler's errors in errors.
    std::optional<std::string> DrawnGrid(const std::string& program, std::string& errors) {
        dir.Write("program.c", Bytes(program.begin(), program.end()));
        const std::string build = "cd '" + dir.Path().string() +
                                  "' && gcc -std=c99 -Wall -Wextra -Werror program.c -o program "
                                  "2> errors.txt && ./program > grid.txt";
        if (std::system(build.c_str()) != 0) {
            const Bytes text = ReadBytes(dir.File("errors.txt"));
            errors.assign(text.begin(), text.end());
            return std::nullopt;
        }
        const Bytes grid = ReadBytes(dir.File("grid.txt"));
        return std::string(grid.begin(), grid.end());
    }

    TempDir dir;
};

TEST_F(Presets, EachLibrarysLoopDrawsThePicture) {
    const std::vector<PresetCase> cases = {
        {"adafruit-drawbitmap", 21, 13, 21, 13, kDrawBitmap},
        {"adafruit-drawxbitmap", 21, 13, 21, 13, kDrawXBitmap},
        {"u8g2-drawxbm", 21, 13, 21, 13, kDrawXbm},
        // Whole tiles: the three columns beyond the picture stay white.
        {"u8x8-drawtile", 21, 13, 24, 16, kDrawTile},
        {"ssd1306", 128, 64, 128, 64, kPagesLsb},
        {"sh1106", 128, 64, 128, 64, kPagesLsb},
        {"st7565", 128, 64, 128, 64, kSt7565},
        // A 32 x 16 panel: the padding of each row, and the rest, white.
        {"gxepd2-writeimage", 21, 13, 32, 16, kGxepd2},
        {"gxepd2-drawimage", 21, 13, 32, 16, kGxepd2},
    };
    for (const PresetCase& c : cases) {
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        const std::string picture = dir.Write("picture.pbm", PlainPbm(c.width, c.height));
        const VuxResult exported =
            Vux({"export", picture, "--size", size, "--preset", c.preset, "--to", "c", "--c-style",
                 "plain", "--name", "img", "-o", dir.File("img.h")});
        ASSERT_EQ(exported.status, 0) << exported.err;
        const std::string program =
            "#define GRID_WIDTH " + std::to_string(c.gridWidth) + "\n#define GRID_HEIGHT " +
            std::to_string(c.gridHeight) + "\n#define PICTURE_WIDTH " + std::to_string(c.width) +
            "\n#define PICTURE_HEIGHT " + std::to_string(c.height) + "\n" + kFrame + c.loop;
        std::string errors;
        const std::optional<std::string> grid = DrawnGrid(program, errors);
        ASSERT_TRUE(grid) << c.preset << "\n" << errors;
        std::string expected;
        for (int y = 0; y < c.gridHeight; ++y) {
            for (int x = 0; x < c.gridWidth; ++x) {
                const bool inside = x < c.width && y < c.height;
                expected += inside && Black(x, y, c.width, c.height) ? '#' : '.';
            }
            expected += '\n';
        }
        EXPECT_EQ(*grid, expected) << c.preset;
    }
}

// GxEPD2 writeImage(black, color, x, y, w, h) and drawImage() of a
// three-colour panel: both planes' rows copied as they are into the panel's
// two memories, each cleared with 0xFF; a clear bit of the black memory is
// black, else a clear bit of the colour memory is the colour.
const char* const kGxepd2Planes = R"(#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include "img.h"

static uint8_t black_ram[GRID_HEIGHT * GRID_WIDTH / 8];
static uint8_t color_ram[GRID_HEIGHT * GRID_WIDTH / 8];
static void copy(uint8_t *ram, const uint8_t *bitmap, int x, int y, int w, int h) {
    int wb = (w + 7) / 8, i, j;
    x -= x % 8;
    for (i = 0; i < h && y + i < GRID_HEIGHT; i++) {
        for (j = 0; j < wb && x / 8 + j < GRID_WIDTH / 8; j++) {
            ram[(y + i) * (GRID_WIDTH / 8) + x / 8 + j] = bitmap[j + i * wb];
        }
    }
}
static void writeImage(const uint8_t *black, const uint8_t *color, int x, int y, int w, int h) {
    copy(black_ram, black, x, y, w, h);
    copy(color_ram, color, x, y, w, h);
}
int main(void) {
    int x, y;
    memset(black_ram, 0xFF, sizeof black_ram);
    memset(color_ram, 0xFF, sizeof color_ram);
    writeImage(img_black, img_red, 0, 0, PICTURE_WIDTH, PICTURE_HEIGHT);
    for (y = 0; y < GRID_HEIGHT; y++) {
        for (x = 0; x < GRID_WIDTH; x++) {
            const int bit = 0x80 >> (x % 8), at = y * (GRID_WIDTH / 8) + x / 8;
            putchar(!(black_ram[at] & bit) ? '#' : !(color_ram[at] & bit) ? 'r' : '.');
        }
        putchar('\n');
    }
    return 0;
}
)";

TEST_F(Presets, GxEpd2DrawsBothPlanesOfAThreeColourPanel) {
    // 21 x 13 on a 32 x 16 panel: black, red and white areas of the picture.
    const auto ink = [](int x, int y) { return x < 7 ? '#' : x < 14 && y > 2 ? 'r' : '.'; };
    const Bytes picture = Bmp24(21, 13, [&](int x, int y) {
        return ink(x, y) == '#'   ? vcl::RGB(10, 10, 10)
               : ink(x, y) == 'r' ? vcl::RGB(230, 20, 20)
                                  : vcl::RGB(250, 250, 250);
    });
    for (const char* preset : {"gxepd2-writeimage-3c", "gxepd2-drawimage-3c"}) {
        const VuxResult exported =
            Vux({"export", dir.Write("picture.bmp", picture), "--size", "21x13", "--planes",
                 "black,red", "--preset", preset, "--to", "c", "--c-style", "plain", "--name",
                 "img", "-o", dir.File("img.h")});
        ASSERT_EQ(exported.status, 0) << exported.err;
        const std::string program = std::string("#define GRID_WIDTH 32\n#define GRID_HEIGHT 16\n") +
                                    "#define PICTURE_WIDTH 21\n#define PICTURE_HEIGHT 13\n" +
                                    kGxepd2Planes;
        std::string errors;
        const std::optional<std::string> grid = DrawnGrid(program, errors);
        ASSERT_TRUE(grid) << preset << "\n" << errors;
        std::string expected;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 32; ++x) {
                expected += x < 21 && y < 13 ? ink(x, y) : '.';
            }
            expected += '\n';
        }
        EXPECT_EQ(*grid, expected) << preset;
    }
}

}  // namespace
