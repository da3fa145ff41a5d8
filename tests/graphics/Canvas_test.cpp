// Pixel access through the canvas: reads, nearest-colour writes, fills,
// the clip rectangle and the change notifications.
#include <gtest/gtest.h>

#include "BmpBuilder.h"
#include "GraphicsTestSupport.h"

using namespace vcl;

TEST(Canvas, SizedBitmapHoldsAnyColourAndIgnoresOutside) {
    TBitmap bitmap;
    bitmap.SetSize(7, 5);
    EXPECT_EQ(bitmap.Storage(), TBitmapStorage::DeviceDependent);
    TCanvas* canvas = bitmap.Canvas();
    EXPECT_EQ(canvas->ClipRect(), (TRect{0, 0, 7, 5}));
    EXPECT_EQ(canvas->Pixels(6, 4), clWhite) << "a new size is white";

    int changes = 0;
    // Attached after SetSize, so the count starts with the first pixel write.
    bitmap.OnChange = [&] { ++changes; };
    canvas->SetPixels(2, 3, RGB(12, 34, 56));
    EXPECT_EQ(canvas->Pixels(2, 3), RGB(12, 34, 56));
    EXPECT_EQ(changes, 1);
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {7, 0}, {0, 5}}) {
        canvas->SetPixels(x, y, clBlack);
        EXPECT_EQ(canvas->Pixels(x, y), clInvalidPixel);
    }
    EXPECT_EQ(changes, 1) << "writes outside are ignored";

    canvas->Brush()->SetColor(clBlack);
    // The right edge is cut from 100 to 7. Twelve pixels change but the handler runs once, and
    // setting the brush colour adds no call.
    canvas->FillRect(TRect{1, 1, 100, 3});
    EXPECT_EQ(canvas->Pixels(0, 1), clWhite);
    EXPECT_EQ(canvas->Pixels(6, 2), clBlack);
    EXPECT_EQ(canvas->Pixels(6, 3), clWhite);
    EXPECT_EQ(changes, 2);

    // The caller supplies the buffer, one entry for each pixel of the width.
    std::vector<std::uint32_t> row(7);
    bitmap.ReadRowArgb(1, row.data());
    EXPECT_EQ(row[0], 0xFFFFFFFFu);
    EXPECT_EQ(row[1], 0xFF000000u);
    bitmap.ReadRowArgb(3, row.data());
    // 12, 34 and 56 are 0C, 22 and 38 in hex, below a full alpha byte.
    EXPECT_EQ(row[2], 0xFF0C2238u) << "0xFFRRGGBB";
}

TEST(Canvas, IndexedBitmapsTakeTheNearestPaletteColour) {
    BmpFields s;
    s.width = 12;
    s.height = 3;
    s.bitCount = 1;
    s.table = {clWhite, clBlack};  // like the initial picture
    // Index 0 is white in this table, so the bitmap starts all white.
    s.pixels = Rows(12, 3, 1, [](int, int) { return 0u; });
    auto bitmap = LoadBitmap(BuildBmp(s));
    TCanvas* canvas = bitmap->Canvas();
    canvas->SetPixels(9, 1, RGB(30, 30, 30));
    EXPECT_EQ(canvas->Pixels(9, 1), clBlack);
    canvas->SetPixels(9, 1, RGB(220, 200, 210));
    EXPECT_EQ(canvas->Pixels(9, 1), clWhite);

    canvas->Brush()->SetColor(clBlack);
    canvas->FillRect(canvas->ClipRect());
    canvas->Brush()->SetColor(clWhite);
    // Columns 3 to 10 begin and end inside a byte of the 1-bit row, so the loop below also checks
    // that the neighbours sharing those bytes stay black.
    canvas->FillRect(TRect{3, 1, 11, 2});
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 3; ++y) {
            const bool white = y == 1 && x >= 3 && x < 11;
            EXPECT_EQ(canvas->Pixels(x, y), white ? clWhite : clBlack) << x << "," << y;
        }
    }
    EXPECT_EQ(bitmap->PixelFormat(), pf1bit);
    // Writes change the pixels' indices only; the table stays as loaded.
    EXPECT_EQ(bitmap->Palette(), s.table);

    // A 4-bit table of greys: writes land on the nearest grey.
    BmpFields g;
    g.width = 3;
    g.height = 1;
    g.bitCount = 4;
    g.table = {RGB(0, 0, 0), RGB(100, 100, 100), RGB(200, 200, 200)};
    g.coloursUsed = 3;
    g.pixels = {0, 0, 0, 0};
    auto greys = LoadBitmap(BuildBmp(g));
    // 140 is 40 away from 100 but 60 from 200, so it becomes the middle grey. The next write is at
    // most 30 a channel from 200.
    greys->SetPixel(1, 0, RGB(140, 140, 140));
    greys->SetPixel(2, 0, RGB(180, 170, 190));
    EXPECT_EQ(greys->GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(greys->GetPixel(1, 0), RGB(100, 100, 100));
    EXPECT_EQ(greys->GetPixel(2, 0), RGB(200, 200, 200));
}

TEST(Canvas, RleBitmapTakesColoursOutsideItsTable) {
    BmpFields s;
    s.width = 3;
    s.height = 1;
    s.bitCount = 8;
    s.compression = 1;
    s.table = {RGB(1, 2, 3), RGB(4, 5, 6)};
    s.coloursUsed = 2;
    // A run of three pixels of index 1, then the end-of-bitmap mark.
    s.pixels = {3, 1, 0, 1};
    s.imageSize = 4;
    auto bitmap = LoadBitmap(BuildBmp(s));
    bitmap->SetPixel(0, 0, RGB(200, 100, 50));
    // The colour is kept exactly rather than matched to the two table entries, and the untouched
    // pixel 2 still shows entry 1. The format reported is pfDevice, not an 8-bit one.
    EXPECT_EQ(bitmap->GetPixel(0, 0), RGB(200, 100, 50));
    EXPECT_EQ(bitmap->GetPixel(2, 0), RGB(4, 5, 6));
    EXPECT_EQ(bitmap->PixelFormat(), pfDevice);
}

TEST(Canvas, SetSizeKeepsOneBitAndItsColours) {
    BmpFields s;
    s.width = 4;
    s.height = 4;
    s.bitCount = 1;
    s.table = {RGB(0, 0, 255), RGB(255, 255, 0)};
    s.pixels = Rows(4, 4, 1, [](int, int) { return 0u; });
    auto bitmap = LoadBitmap(BuildBmp(s));
    // Column 32 is the first pixel beyond 32 bits, so each row needs a second 4-byte unit. White
    // is not in the table: yellow differs from it in one channel, blue in two, so the new area
    // becomes yellow.
    bitmap->SetSize(33, 2);
    EXPECT_EQ(bitmap->PixelFormat(), pf1bit);
    EXPECT_EQ(bitmap->Palette(), s.table);
    EXPECT_EQ(bitmap->GetPixel(32, 1), RGB(255, 255, 0)) << "nearest to white";

    TBitmap reduced;
    // The format is chosen while the bitmap has no size yet, and must survive SetSize.
    reduced.SetPixelFormat(pf1bit);
    reduced.SetSize(96, 48);
    EXPECT_EQ(reduced.PixelFormat(), pf1bit);
    EXPECT_EQ(reduced.GetPixel(95, 47), clWhite);
    reduced.SetPixel(95, 47, clBlack);
    EXPECT_EQ(reduced.GetPixel(95, 47), clBlack);
}
