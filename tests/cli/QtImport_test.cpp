// PNG, JPEG and GIF through Qt's readers: reduced like the window's pictures
// of more than 8 bits without a colour table, frames numbered, no display.
#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <cstdlib>
#include <filesystem>

#include "CliFixtures.h"
#include "GifBuilder.h"
#include "cli/VuxWriterPipeline.h"

using namespace vcl;

namespace {

// Encodes small in-memory pictures as PNG, JPEG or GIF, runs vux on them and checks the screen
// bytes, output names, exit status and error text. A test writes its inputs into a TempDir, and
// the expected screen comes either from a BMP of the same pixels or from bytes worked out by hand.
// A screen takes 576 bytes: six pages of 96 columns, each byte holding eight pixels down with the
// topmost in the lowest bit. White and the area outside a small picture stay 0.
Bytes Encode(const QImage& image, const char* format, int quality = -1) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return Bytes(data.begin(), data.end());
}

QImage GradientImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Bmp24 is given the same colour function, so a PNG and a BMP of equal size hold the
            // same pixels. Going through the channels means the byte orders of TColor and QRgb
            // need not match.
            const TColor c = Gradient(x, y);
            image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    }
    return image;
}

// Pixels are palette indexes, 20 rows of 30, so they mean black and white only with the palette
// {clBlack, clWhite}. The column must be 0 to 29, as the index is not checked.
GifFrame FrameWithBlackColumn(int column) {
    GifFrame frame(20, std::vector<std::uint8_t>(30, 1));  // white
    for (auto& row : frame) {
        row[static_cast<std::size_t>(column)] = 0;  // black
    }
    return frame;
}

TEST(QtImport, PngReducesLikeAThirtyTwoBitBitmap) {
    TempDir dir;
    const std::string png = dir.Write("g.png", Encode(GradientImage(120, 70), "png"));
    const std::string bmp = dir.Write("g.bmp", Bmp24(120, 70, Gradient));
    EXPECT_EQ(VuxConvert(dir, png), VuxConvert(dir, bmp));
}

TEST(QtImport, TransparencyIsPaper) {
    QImage image(96, 48, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 0));  // fully transparent "black"
    image.setPixel(3, 4, qRgba(0, 0, 0, 255));
    TempDir dir;
    const Bytes out = VuxConvert(dir, dir.Write("t.PNG", Encode(image, "png")));
    // If alpha were ignored, every pixel would count as black and all bytes would be 0xFF. Only
    // the opaque pixel sets a bit: y = 4 lies in page 0, so byte 3 gets 1 << 4.
    Bytes expected(576, 0);
    expected[3] = 0x10;  // pixel (3, 4)
    EXPECT_EQ(out, expected);
}

TEST(QtImport, JpegOfBlackAndWhiteKeepsThem) {
    QImage image(96, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            image.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    TempDir dir;
    const Bytes out = VuxConvert(dir, dir.Write("half.jpg", Encode(image, "jpeg", 100)));
    for (int page = 0; page < 6; ++page) {
        // Columns 10 and 80 lie well away from the edge at x = 48, where JPEG loss could blur
        // black into white.
        EXPECT_EQ(out[static_cast<std::size_t>(page * 96 + 10)], 0xFF);
        EXPECT_EQ(out[static_cast<std::size_t>(page * 96 + 80)], 0x00);
    }
}

TEST(QtImport, AnimatedGifGivesNumberedScreens) {
    TempDir dir;
    const std::string gif = dir.Write(
        "anim.gif",
        BuildGif(30, 20, {clBlack, clWhite},
                 {FrameWithBlackColumn(0), FrameWithBlackColumn(5), FrameWithBlackColumn(29)}));
    const VuxResult result = Vux({"convert", gif, "-o", dir.File("out.bit")});
    ASSERT_EQ(result.status, 0) << result.err;
    const int columns[] = {0, 5, 29};
    for (int frame = 0; frame < 3; ++frame) {
        const Bytes bytes = ReadBytes(dir.File("out-00" + std::to_string(frame) + ".bit"));
        ASSERT_EQ(bytes.size(), 576u);
        Bytes expected(576, 0);
        // Twenty rows fill two pages and four rows of a third: for column 5 the bytes are 5, 101
        // and 197.
        expected[static_cast<std::size_t>(columns[frame])] = 0xFF;  // rows 0-7
        expected[static_cast<std::size_t>(96 + columns[frame])] = 0xFF;
        expected[static_cast<std::size_t>(192 + columns[frame])] = 0x0F;  // rows 16-19
        EXPECT_EQ(bytes, expected) << "frame " << frame;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.bit")));

    ASSERT_EQ(Vux({"convert", gif, "-d", dir.File("frames")}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.File("frames/anim-002.bit")));
    // A single frame keeps the plain name.
    const std::string still =
        dir.Write("still.gif", BuildGif(30, 20, {clBlack, clWhite}, {FrameWithBlackColumn(1)}));
    ASSERT_EQ(Vux({"convert", still, "-d", dir.File("frames")}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.File("frames/still.bit")));
}

TEST(QtImport, BrokenFilesFailWithTheirKind) {
    TempDir dir;
    const std::string png = dir.Write("bad.png", {'n', 'o', 't'});
    const std::string gif = dir.Write("bad.gif", {'G', 'I', 'F'});
    // A valid PNG under a JPEG name must still fail, because the extension decides which format is
    // expected.
    const std::string jpeg = dir.Write("real-png.jpeg", Encode(GradientImage(4, 4), "png"));
    const VuxResult result =
        Vux({"convert", png, gif, jpeg, dir.File("missing.png"), "-d", dir.File("out")});
    EXPECT_EQ(result.status, 1);
    // One line for each bad input, in argument order: a failure does not stop the inputs after it.
    EXPECT_EQ(result.err, "vux: " + png + ": PNG image is not valid\n" + "vux: " + gif +
                              ": GIF image is not valid\n" + "vux: " + jpeg +
                              ": JPEG image is not valid\n" + "vux: " + dir.File("missing.png") +
                              ": Cannot open file " + dir.File("missing.png") + "\n");
}

// The real program, with no display and no platform named: the image
// plugins load and nothing asks for a windowing system.
TEST(QtImport, ProgramNeedsNoDisplay) {
    TempDir dir;
    const std::string jpeg = dir.Write("a.jpg", Encode(GradientImage(50, 40), "jpeg"));
    const std::string gif =
        dir.Write("b.gif", BuildGif(30, 20, {clBlack, clWhite}, {FrameWithBlackColumn(2)}));
    // Standard error goes to a file so that any warning from Qt or its plugins shows up as a
    // non-empty file.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
                                std::string(VUX_PROGRAM) + " convert '" + jpeg + "' '" + gif +
                                "' -d '" + dir.File("out") + "' 2>'" + dir.File("err") + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(ReadBytes(dir.File("err")), Bytes{});
    EXPECT_EQ(ReadBytes(dir.File("out/a.bit")).size(), 576u);
    EXPECT_EQ(ReadBytes(dir.File("out/b.bit")).size(), 576u);
}

}  // namespace
