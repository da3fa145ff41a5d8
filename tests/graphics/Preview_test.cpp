// What the open dialog's preview reads: the bitmap header step, the scaled
// conversion to a pane and the preview reader with its stop token.
#include <gtest/gtest.h>

#include <stop_token>

#include "BmpBuilder.h"
#include "GraphicsTestSupport.h"
#include "MetafileBuilder.h"
#include "MetafileIconData.h"
#include "vcl/graphics/BmpReader.h"
#include "vcl/graphics/PreviewReader.h"

using namespace vcl;

namespace {

const TColor kRed = RGB(255, 0, 0);
const TColor kBlue = RGB(0, 0, 255);

// 62 bytes claiming a one-bit picture of 131072 x 65536: 1 GiB of pixels.
BmpFields OneBitBomb() {
    BmpFields s;
    s.width = 131072;
    s.height = 65536;
    s.bitCount = 1;
    s.table = {clWhite, clBlack};
    return s;
}

// A bitmap of width x height whose pixels colour(x, y) gives.
std::unique_ptr<TBitmap> Painted(int width, int height,
                                 const std::function<TColor(int, int)>& colour) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap->SetPixel(x, y, colour(x, y));
        }
    }
    return bitmap;
}

// Packs a colour as opaque 0xAARRGGBB, the layout of ArgbImage pixels, so kRed becomes 0xFFFF0000.
std::uint32_t Argb(TColor c) {
    return 0xFF000000u | static_cast<std::uint32_t>(GetRValue(c)) << 16 |
           static_cast<std::uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
}

// A stream that requests stop once it has been read up to a position.
class StopOnceRead : public TMemoryStream {
  public:
    // Keeps a reference to the stop source, which therefore has to outlive the stream.
    StopOnceRead(Bytes bytes, std::int64_t position, std::stop_source& stop)
        : TMemoryStream(std::move(bytes)), position_(position), stop_(stop) {}
    std::int64_t Read(void* buffer, std::int64_t count) override {
        const std::int64_t read = TMemoryStream::Read(buffer, count);
        // The stop is requested after the bytes are delivered, so this read succeeds and the
        // reader notices only when it next looks at its token. Asking again on later reads has no
        // effect.
        if (Position() >= position_) {
            stop_.request_stop();
        }
        return read;
    }

  private:
    std::int64_t position_;
    std::stop_source& stop_;
};

// Reads from memory with a size callback that does nothing and an empty token, which can never ask
// for a stop. The extension is what picks the reader.
PreviewPicture Preview(const Bytes& file, const std::string& extension,
                       const PreviewPane& pane = {160, 160, clWhite}) {
    TMemoryStream stream(file);
    return ReadPreview(stream, "picture." + extension, pane, [](int, int) {}, {});
}

}  // namespace

TEST(BmpInfo, DescribesTheHeaderAndWhereThePixelsStartWithoutReadingThem) {
    const Bytes bomb = BuildBmp(OneBitBomb());
    ASSERT_EQ(bomb.size(), 62u);
    TMemoryStream stream(bomb);
    const BmpInfo info = ReadBmpInfo(stream);
    EXPECT_EQ(info.width, 131072);
    EXPECT_EQ(info.height, 65536);
    EXPECT_EQ(info.bitCount, 1);
    EXPECT_EQ(info.colourTable, (std::vector<TColor>{clWhite, clBlack}));
    // A row takes 131072 / 8 = 16384 bytes, already a multiple of four, and 65536 such rows make
    // 2^30. This is what the header claims; pixelDataBytes below is what the file really holds,
    // here none.
    EXPECT_EQ(info.pixelBytes, std::uint64_t{1} << 30);
    EXPECT_EQ(info.pixelDataOffset, 62);
    EXPECT_EQ(info.pixelDataBytes, 0u);
    // The stream is left where the pixels start, so a caller can go on reading from there.
    EXPECT_EQ(stream.Position(), 62);

    // Rows from the top, and pixels where the file header's offset says.
    BmpFields topDown;
    // A negative height marks rows stored from the top. It is reported as a positive 2 with
    // topDown set.
    topDown.height = -2;
    topDown.gap = Bytes(6, 0xEE);
    // File header 14, info header 40 and gap 6 put the pixels at 60. The gap's bytes must be
    // skipped, not taken for pixels.
    topDown.pixelOffset = 14 + 40 + 6;
    topDown.pixels = Rows(4, 2, 24, [](int, int) { return 0u; });
    TMemoryStream second(BuildBmp(topDown));
    const BmpInfo top = ReadBmpInfo(second);
    EXPECT_EQ(top.height, 2);
    EXPECT_TRUE(top.topDown);
    // Four pixels of three bytes make 12, which needs no padding; two rows give the 24 bytes
    // below.
    EXPECT_EQ(top.rowBytes, 12u);
    EXPECT_EQ(top.pixelDataOffset, 60);
    EXPECT_EQ(top.pixelDataBytes, 24u);
    EXPECT_EQ(second.Position(), 60);

    TMemoryStream empty;
    EXPECT_EQ(ReadBmpInfo(empty).width, 0) << "a 0-byte file is an empty bitmap";
}

TEST(ScaleToFit, KeepsSmallPicturesAndFitsLargeOnesKeepingTheirAspect) {
    struct Case {
        int width, height, boxWidth, boxHeight;
        ImageSize expected;
    };
    // The tighter side sets the scale: 300 x 300 in 160 x 100 is limited by the height and gives
    // 100 x 100. A side is rounded, 3 * 160 / 161 = 2.98 giving 3, but does not fall below 1 while
    // the picture and the box have any area. INT32_MAX * 160 does not fit in 32 bits, so that case
    // needs wider arithmetic.
    const Case cases[] = {
        {10, 6, 160, 160, {10, 6}},
        {160, 160, 160, 160, {160, 160}},
        {320, 160, 160, 160, {160, 80}},
        {131072, 65536, 160, 160, {160, 80}},
        {300, 300, 160, 100, {100, 100}},
        {1000, 1, 160, 160, {160, 1}},
        {1, 1000, 160, 160, {1, 160}},
        {161, 3, 160, 160, {160, 3}},
        {INT32_MAX, 1, 160, 160, {160, 1}},
        {0, 0, 160, 160, {0, 0}},
        {5, 5, 0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitInside(c.width, c.height, c.boxWidth, c.boxHeight), c.expected)
            << c.width << " x " << c.height << " in " << c.boxWidth << " x " << c.boxHeight;
    }
}

TEST(ScaleToFit, CopiesPicturesThatFitAndAveragesLargerOnes) {
    const TColor colours[] = {kRed, kBlue, clBlack, clWhite, RGB(1, 2, 3), RGB(200, 100, 50)};
    // The index y * 3 + x walks the colours row by row, so swapped axes or flipped rows would show
    // in the comparison below.
    const auto small = Painted(3, 2, [&](int x, int y) { return colours[y * 3 + x]; });
    const ArgbImage copy = ScaleToFit(*small, 160, 160);
    ASSERT_EQ(copy.width, 3);
    ASSERT_EQ(copy.height, 2);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(copy.Pixel(i % 3, i / 3), Argb(colours[i])) << "pixel for pixel";
    }

    const auto checker =
        Painted(2, 2, [](int x, int y) { return (x + y) % 2 != 0 ? clWhite : clBlack; });
    const ArgbImage grey = ScaleToFit(*checker, 1, 1);
    ASSERT_EQ(grey.pixels.size(), 1u);
    // Two black and two white pixels average 127.5, which is rounded up to 0x80.
    EXPECT_EQ(grey.pixels[0], 0xFF808080u);

    // Left half red, right half blue: each scaled pixel keeps its side.
    const auto halves = Painted(1000, 500, [](int x, int) { return x < 500 ? kRed : kBlue; });
    // Each scaled pixel covers 1000 / 160 = 6.25 source columns. The colour edge at column 500
    // falls exactly at 80 * 6.25, between pixels 79 and 80, so neither of them mixes red and blue.
    const ArgbImage fitted = ScaleToFit(*halves, 160, 160);
    ASSERT_EQ(fitted.width, 160);
    ASSERT_EQ(fitted.height, 80);
    for (const int y : {0, 79}) {
        EXPECT_EQ(fitted.Pixel(0, y), Argb(kRed));
        EXPECT_EQ(fitted.Pixel(79, y), Argb(kRed));
        EXPECT_EQ(fitted.Pixel(80, y), Argb(kBlue));
        EXPECT_EQ(fitted.Pixel(159, y), Argb(kBlue));
    }

    // The stop is already requested when the scaling starts, so it has to give up with EAbort and
    // return no image.
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(ScaleToFit(*halves, 160, 160, stop.get_token()), EAbort);
}

TEST(PreviewReader, ReadsWithTheLoadersReadersAndFitsThePane) {
    // The size reported is that of the file, while the image is the one scaled to the pane. The
    // upper-case extension is accepted here too.
    const PreviewPicture bomb = Preview(BuildBmp(OneBitBomb()), "BMP");
    EXPECT_EQ(bomb.width, 131072);
    EXPECT_EQ(bomb.height, 65536);
    ASSERT_EQ(bomb.image.width, 160);
    ASSERT_EQ(bomb.image.height, 80);
    EXPECT_EQ(bomb.image.Pixel(0, 0), Argb(clWhite)) << "index 0 where the file has no pixels";

    // Icons through our own icon reader: the mask shows the pane's background.
    const PreviewPicture icon = Preview(BuildIcon(), "ico", {160, 160, RGB(1, 2, 3)});
    EXPECT_EQ(icon.width, 2);
    ASSERT_EQ(icon.image.width, 2);
    EXPECT_EQ(icon.image.Pixel(0, 0), Argb(kRed));
    EXPECT_EQ(icon.image.Pixel(1, 1), Argb(RGB(1, 2, 3)));

    // Metafiles drawn by our playback, larger ones scaled down to the pane:
    // the left half of each is black.
    const PreviewPicture metafile = Preview(BuildEmf(), "emf");
    EXPECT_EQ(metafile.width, 32);
    EXPECT_EQ(metafile.height, 16);
    // 32 x 16 fits into the pane, so the metafile is drawn at its own size.
    ASSERT_EQ(metafile.image.width, 32);
    EXPECT_EQ(metafile.image.Pixel(5, 5), Argb(clWhite));
    const Bytes enhanced = EmfBuilder(320, 160)
                               .Add(emr::kSelectObject, {emr::kBlackBrush})
                               .Add(emr::kRectangle, {0, 0, 160, 160})
                               .Build();
    // A metafile rectangle record lists bottom, right, top, left, the reverse of the enhanced one
    // above, so both describe the same square. Object 0 is the brush created just before.
    const Bytes placeable = WmfBuilder(0, 0, 320, 160)
                                .Add(wmf::kCreateBrush, {kSolid, 0, 0, 0})
                                .Add(wmf::kSelectObject, {0})
                                .Add(wmf::kRectangle, {160, 160, 0, 0})
                                .Build();
    for (const auto& [file, extension] : {std::pair{enhanced, "emf"}, {placeable, "wmf"}}) {
        const PreviewPicture drawn = Preview(file, extension);
        EXPECT_EQ(drawn.width, 320);
        EXPECT_EQ(drawn.height, 160);
        ASSERT_EQ(drawn.image.width, 160);
        ASSERT_EQ(drawn.image.height, 80);
        // At half scale, pixel (40, 40) comes from around (80, 80), inside the square that ends at
        // 160. Pixel (120, 40) comes from around (240, 80), outside it, where the white pane
        // shows.
        EXPECT_EQ(drawn.image.Pixel(40, 40), Argb(clBlack)) << extension;
        EXPECT_EQ(drawn.image.Pixel(120, 40), Argb(clWhite)) << extension;
    }

    // The extension is matched in any case and taken from the file name alone: the dot in the
    // folder pictures.bmp does not count.
    EXPECT_NE(FindFileFormat("/pictures/photo.Bmp"), nullptr);
    EXPECT_EQ(FindFileFormat("/pictures/screen.bit"), nullptr);
    EXPECT_EQ(FindFileFormat("/pictures.bmp/readme"), nullptr);
    const Outcome unknown = Capture([] { Preview(Bytes(576, 0), "bit"); });
    EXPECT_EQ(unknown.failure, Failure::InvalidGraphic);
    EXPECT_EQ(unknown.text, "Unknown picture file extension (.bit)");
    EXPECT_EQ(Capture([] { Preview(Bytes(64, 'x'), "bmp"); }).text, kNotValid);
}

TEST(PreviewReader, GivesTheSizeBeforeThePixelsAndStopsWhenAsked) {
    // 6 MiB of pixels, read in slices.
    BmpFields large;
    large.width = 2048;
    large.height = 1024;
    // 2048 pixels of three bytes make rows of 6144 bytes, a multiple of four, so no padding is
    // needed.
    large.pixels = Bytes(std::size_t{2048} * 3 * 1024, 0x55);
    const Bytes file = BuildBmp(large);

    std::stop_source stop;
    ImageSize known;
    TMemoryStream stream(file);
    // The callback asks for the stop itself. That it recorded a size, and that the read still
    // ended in EAbort, shows the size is given before the work is finished.
    EXPECT_THROW(ReadPreview(
                     stream, "large.bmp", {160, 160, clWhite},
                     [&](int width, int height) {
                         known = {width, height};
                         stop.request_stop();
                     },
                     stop.get_token()),
                 EAbort);
    EXPECT_EQ(known, (ImageSize{2048, 1024}));

    TBitmap bitmap;
    TMemoryStream again(file);
    // The same source is used again and stays stopped, so this load is told to stop from the
    // beginning.
    EXPECT_THROW(bitmap.LoadFromStream(again, stop.get_token()), EAbort);
    EXPECT_TRUE(bitmap.Empty()) << "a stopped read leaves the bitmap as it was";
}

// Run-length data is read a slice at a time and decoded a slice at a time,
// looking at the stop token between them: 5 MiB of moves by nothing, then
// one run.
TEST(PreviewReader, StopsARunLengthPictureWhileItsDataIsReadOrDecoded) {
    BmpFields rle;
    rle.width = 4096;
    rle.height = 4096;
    rle.bitCount = 8;
    rle.compression = 1;
    rle.table = {clWhite, clBlack};
    // 5 MiB / 4 bytes = 1310720 escapes. In each, 0 then 2 means a move, here by 0 columns and 0
    // rows, so the data is long but paints nothing.
    for (int i = 0; i < (5 << 20) / 4; ++i) {
        rle.pixels.insert(rle.pixels.end(), {0, 2, 0, 0});
    }
    // A run of 255 pixels of index 1, then the end-of-bitmap mark.
    rle.pixels.insert(rle.pixels.end(), {255, 1, 0, 1});
    const Bytes file = BuildBmp(rle);
    // The pixel data ends the file, so its start is the file size less its length.
    const auto pixelsAt = static_cast<std::int64_t>(file.size() - rle.pixels.size());

    // Asked while the data is read: the rest of it is never read.
    std::stop_source whileRead;
    // One byte past the start, so reading the headers and table does not trigger the stop but the
    // first read of pixel data does.
    StopOnceRead reading(file, pixelsAt + 1, whileRead);
    TBitmap bitmap;
    EXPECT_THROW(bitmap.LoadFromStream(reading, whileRead.get_token()), EAbort);
    EXPECT_LT(reading.Position(), reading.Size());

    // Asked as the last byte is read: the decoding stops.
    std::stop_source whileDecoded;
    StopOnceRead decoding(file, static_cast<std::int64_t>(file.size()), whileDecoded);
    EXPECT_THROW(bitmap.LoadFromStream(decoding, whileDecoded.get_token()), EAbort);
    // All the data was read, so the EAbort came after the last read and not from a reading loop
    // that was cut short.
    EXPECT_EQ(decoding.Position(), decoding.Size());
    EXPECT_TRUE(bitmap.Empty());
}
