// The central promise of vux convert: for each kind the window reads, the
// bytes it writes are the bytes the real window saves after a Load.
#include <QCoreApplication>

#include <sstream>

#include "CliFixtures.h"
#include "ModalBoxes.h"
#include "app/MainFormFixture.h"
#include "graphics/MetafileIconData.h"

using namespace vcl;

namespace {

// Loads a table of pictures and screen files both through the real main form and through vux
// convert, and requires the same 576 bytes from each. Cases builds the inputs along with the
// message boxes the window should show; WindowSaves answers those boxes, reduces the screen to one
// bit and returns what would be saved. WindowParity runs once for each row, WindowLoad alone also
// serves the check of exported BMPs, and a last test guards against the table giving mostly blank
// screens.
struct ParityCase {
    // Also becomes part of the gtest name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    const char* file;
    Bytes bytes;
    std::vector<QString> messages;  // what the window says on Load, in order
};

// Test listings name a case, not its bytes.
void PrintTo(const ParityCase& c, std::ostream* out) {
    *out << c.name;
}

// Compared with the box text character by character, line break included.
const QString kBitDepth =
    QStringLiteral("The bit-depth is not 1-bit.\nConverting... May result in corruption");
const QString kShort = QStringLiteral("Error: Not enough pixels read");

Bytes IndexedBmp(int width, int height, int bitCount, std::vector<TColor> table) {
    BmpFields fields;
    fields.width = width;
    fields.height = height;
    fields.bitCount = static_cast<std::uint16_t>(bitCount);
    // Counted before the table is moved away, and it must not be 0 because the pixels are taken
    // modulo it. With four colours, pixel (1, 2) gets index 5 % 4 = 1. The step of 3 along a row
    // reaches every index of the 2, 4 and 16 colour tables.
    const auto colours = static_cast<std::uint32_t>(table.size());
    fields.table = std::move(table);
    fields.pixels = Rows(width, height, bitCount, [&](int x, int y) {
        return static_cast<std::uint32_t>(x * 3 + y) % colours;
    });
    return BuildBmp(fields);
}

Bytes Patterned(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        // As 131 is odd, any 256 bytes in a row hold each value once. Byte 2, for example, is 269
        // - 256 = 0x0D, which a stream in text mode could alter.
        bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);  // 0x0A, 0x0D and 0x1A included
    }
    return bytes;
}

std::vector<ParityCase> Cases() {
    const std::vector<TColor> greys = {RGB(40, 40, 40), RGB(200, 200, 200), clBlack, clWhite};
    std::vector<TColor> sixteen = {clBlack, clWhite};
    for (int i = 2; i < 16; ++i) {
        sixteen.push_back(
            RGB(static_cast<std::uint8_t>(i * 16), 0, static_cast<std::uint8_t>(255 - i * 16)));
    }
    BmpFields listed;  // 24 bits with a listed colour table
    listed.width = 30;
    listed.height = 20;
    listed.coloursUsed = 2;
    listed.table = {RGB(0, 0, 1), clWhite};
    listed.pixels = Rows(30, 20, 24, [](int x, int y) { return Bgr(Gradient(x, y)); });
    BmpFields bitFields;
    bitFields.width = 50;
    bitFields.height = 30;
    bitFields.bitCount = 16;
    bitFields.compression = 3;
    bitFields.masks = std::array<std::uint32_t, 3>{0xF800, 0x07E0, 0x001F};
    bitFields.pixels = Rows(50, 30, 16, [](int x, int y) {
        // The remainder is taken before the shift, so each value stays inside its mask: 5 bits of
        // red, 6 of green, and blue left at 0. Pixel (1, 0) is 7 << 11 | 1 << 5 = 0x3820.
        return static_cast<std::uint32_t>((x * 7 + y * 3) % 32 << 11 | (x + y * 5) % 64 << 5);
    });
    BmpFields os2;
    os2.headerSize = 12;
    os2.width = 64;
    os2.height = 40;
    os2.bitCount = 8;
    os2.table = {clBlack, clWhite, RGB(90, 90, 90), RGB(220, 10, 10)};
    // The table has four colours although 8 bits could index 256, so the indexes are kept below 4.
    os2.pixels =
        Rows(64, 40, 8, [](int x, int y) { return static_cast<std::uint32_t>(x + y) % 4; });
    BmpFields blueYellow;
    blueYellow.width = 96;
    blueYellow.height = 48;
    blueYellow.bitCount = 1;
    blueYellow.table = {RGB(0, 0, 255), RGB(255, 255, 0)};
    // A checkerboard in two colours that are neither black nor white. No message is expected,
    // since the picture already has one bit per pixel.
    blueYellow.pixels =
        Rows(96, 48, 1, [](int x, int y) { return static_cast<std::uint32_t>(x ^ y) & 1u; });

    // The mixed-case extensions and "long.tar.bit" are deliberate: they test how the kind is told
    // from the name. Only the short screen file expects the pixel-count message; the long one
    // loads silently.
    return {
        {"Bmp1Bit", "one.bmp", IndexedBmp(96, 48, 1, {clWhite, clBlack}), {}},
        {"Bmp1BitBlueYellow", "by.bmp", BuildBmp(blueYellow), {}},
        {"Bmp4Bit", "four.bmp", IndexedBmp(100, 50, 4, sixteen), {kBitDepth}},
        {"Bmp8BitGreys", "greys.bmp", IndexedBmp(40, 30, 8, greys), {kBitDepth}},
        {"Bmp24Bit", "wide.BMP", Bmp24(200, 100, Gradient), {kBitDepth}},
        {"Bmp24BitSmall", "small.Bmp", Bmp24(32, 20, Gradient), {kBitDepth}},
        {"Bmp24BitListedTable", "listed.bmp", BuildBmp(listed), {kBitDepth}},
        {"Bmp32Bit",
         "deep.bmp",
         [] {
             BmpFields s;
             s.width = 70;
             s.height = 60;
             s.bitCount = 32;
             s.pixels = Rows(70, 60, 32, [](int x, int y) { return Bgr(Gradient(y, x)); });
             return BuildBmp(s);
         }(),
         {kBitDepth}},
        {"BmpRle8",
         "rle.bmp",
         BmpRle8(90, 45, greys,
                 [](int x, int y) { return static_cast<std::uint8_t>((x / 5 + y) % 4); }),
         {kBitDepth}},
        {"BmpOs2", "os2.bmp", BuildBmp(os2), {kBitDepth}},
        {"BmpBitFields565", "fields.bmp", BuildBmp(bitFields), {kBitDepth}},
        {"BmpEmptyFile", "empty.bmp", {}, {kBitDepth}},
        {"Icon", "icon.ico", BuildIcon(), {kBitDepth}},
        {"EnhancedMetafile", "pic.emf", BuildEmf(), {kBitDepth}},
        {"PlaceableMetafile", "pic.wmf", BuildPlaceable(), {kBitDepth}},
        {"ScreenFileExact", "exact.bit", Patterned(576), {}},
        {"ScreenFileShort", "short.bit", Patterned(100), {kShort}},
        {"ScreenFileLong", "long.tar.bit", Patterned(700), {}},
    };
}

class WindowLoad : public MainFormTest {
  protected:
    // Load through the window's own command path, then what Save does.
    Bytes WindowSaves(const std::string& path, const std::vector<QString>& messages) {
        // A modal box blocks the load until it is answered, so one OK for each expected message
        // has to be queued before Run starts.
        ModalAnswerer answer;
        for (std::size_t i = 0; i < messages.size(); ++i) {
            answer.Press("OK");
        }
        answer.Run([&] { form->LoadPictureFile(path); });
        std::vector<QString> shown;
        for (const BoxRecord& box : answer.Boxes()) {
            shown.push_back(box.text);
        }
        // Catches a missing, extra or reordered box; an empty list therefore asserts that the load
        // is silent.
        EXPECT_EQ(shown, messages);
        // The reduction to one bit has to come before WriteScreenFile, as the saved bytes are to
        // be those of the reduced screen.
        Screen()->SetPixelFormat(pf1bit);
        std::ostringstream saved;
        form->WriteScreenFile(saved);
        const std::string text = saved.str();
        return Bytes(text.begin(), text.end());
    }
};

// WithParamInterface adds the parameter to an existing fixture, which leaves WindowLoad usable by
// plain TEST_F tests.
class WindowParity : public WindowLoad, public ::testing::WithParamInterface<ParityCase> {};

TEST_P(WindowParity, ConvertWritesTheBytesTheWindowSaves) {
    const ParityCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.Write(c.file, c.bytes);
    const Bytes window = WindowSaves(path, c.messages);
    ASSERT_EQ(window.size(), 576u);

    const VuxResult result = Vux({"convert", path, "-o", dir.File("out.bit")});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(ReadBytes(dir.File("out.bit")), window);
    // vux reports only the short screen file, and still exits with 0. The window's bit-depth
    // message has no counterpart on standard error.
    const std::string expectedErr = c.messages == std::vector<QString>{kShort}
                                        ? "vux: " + path + ": " + kShort.toStdString() + "\n"
                                        : "";
    EXPECT_EQ(result.err, expectedErr);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WindowParity, ::testing::ValuesIn(Cases()),
                         [](const auto& row) { return std::string(row.param.name); });

// A BMP that vux export writes, of the screen's size or another, loads in the
// window without a message, and the window keeps the pixels vux wrote.
TEST_F(WindowLoad, ExportedBmpLoadsWithoutAMessage) {
    TempDir dir;
    const Bytes screen = Patterned(576);
    const std::string bit = dir.Write("screen.bit", screen);
    const std::string bmp = dir.File("screen.bmp");
    ASSERT_EQ(Vux({"export", bit, "--to", "bmp", "-o", bmp}).status, 0);
    EXPECT_EQ(WindowSaves(bmp, {}), screen);

    const std::string photo = dir.Write("photo.bmp", Bmp24(200, 100, Gradient));
    const std::string small = dir.File("small.bmp");
    ASSERT_EQ(Vux({"export", photo, "--size", "60x30", "--fit", "--dither", "atkinson", "--to",
                   "bmp", "-o", small})
                  .status,
              0);
    const Bytes window = WindowSaves(small, {});
    // The exact pixels of a dithered picture are not worked out here, so the window is compared
    // with vux reading the same BMP. The check after it rules out two blank screens.
    EXPECT_EQ(window, VuxConvert(dir, small));
    EXPECT_TRUE(std::any_of(window.begin(), window.end(), [](std::uint8_t b) { return b != 0; }));
}

// The same table through the one pipeline function: a picture that the
// window warns about really changes in the reduction, so the comparison
// above is not comparing two empty screens.
TEST(WindowParityFixtures, PicturesGiveSetPixels) {
    TempDir dir;
    int nonEmpty = 0;
    for (const ParityCase& c : Cases()) {
        const Bytes bytes = VuxConvert(dir, dir.Write(c.file, c.bytes));
        nonEmpty += std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b != 0; });
    }
    // A minimum over the whole table and not a demand on each case, because the table includes a
    // BMP file of no bytes at all.
    EXPECT_GE(nonEmpty, 11);
}

}  // namespace
