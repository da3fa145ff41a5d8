// Pictures as other programs put them on the clipboard: packed
// device-independent bitmaps of every header and colour layout become BMP
// files the reader takes, and pixels with transparency lie on white.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "vcl/SysUtils.h"
#include "vcl/shared/ClipboardPictures.h"

using namespace vcl;

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put(Bytes& out, std::uint32_t value, int bytes = 4) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A header of headerBytes (40, or 124 for version 5) for width x height.
Bytes Header(std::uint32_t headerBytes, int width, int height, int bits, std::uint32_t compression,
             std::uint32_t coloursUsed = 0) {
    Bytes out;
    Put(out, headerBytes);
    Put(out, static_cast<std::uint32_t>(width));
    Put(out, static_cast<std::uint32_t>(height));
    Put(out, 1, 2);
    Put(out, static_cast<std::uint32_t>(bits), 2);
    Put(out, compression);
    Put(out, 0);
    Put(out, 2835);
    Put(out, 2835);
    Put(out, coloursUsed);
    Put(out, 0);
    if (headerBytes == 124) {
        for (std::uint32_t mask : {0xFF0000u, 0xFF00u, 0xFFu, 0xFF000000u}) {
            Put(out, mask);
        }
        out.resize(124, 0);
    }
    return out;
}

std::unique_ptr<TBitmap> Read(const Bytes& dib) {
    return ReadBmpBytes(BmpFileOfPackedDib(dib.data(), dib.size()));
}

TEST(ClipboardPictures, EveryLayoutOfAPackedBitmapIsFoundAfterItsHeader) {
    // One bit with its two-colour table: the pixels come after the table.
    Bytes oneBit = Header(40, 8, 1, 1, 0);
    for (std::uint32_t colour : {0x00FFFFFFu, 0x00000000u}) {
        Put(oneBit, colour);
    }
    Put(oneBit, 0x000000A5);
    const auto one = Read(oneBit);
    EXPECT_EQ(one->GetPixel(0, 0), clBlack);
    EXPECT_EQ(one->GetPixel(1, 0), clWhite);

    // Colour masks after a short header, before the pixels; top row first.
    Bytes masked = Header(40, 2, -1, 32, 3);
    for (std::uint32_t mask : {0xFF0000u, 0xFF00u, 0xFFu, 0x80FF0000u, 0xFF0000FFu}) {
        Put(masked, mask);
    }
    const auto fields = Read(masked);
    EXPECT_EQ(fields->GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(fields->GetPixel(1, 0), RGB(0, 0, 255));

    // A version 5 header holds its masks; the pixels follow it.
    Bytes five = Header(124, 1, 1, 32, 3);
    Put(five, 0x7F336699);
    EXPECT_EQ(Read(five)->GetPixel(0, 0), RGB(0x33, 0x66, 0x99));

    // As many table entries as the header says are used.
    Bytes used = Header(40, 2, 1, 8, 0, 2);
    Put(used, 0x00000000);
    Put(used, 0x00FFFFFF);
    Put(used, 0x00000100);
    const auto eight = Read(used);
    EXPECT_EQ(eight->GetPixel(0, 0), clBlack);
    EXPECT_EQ(eight->GetPixel(1, 0), clWhite);
}

TEST(ClipboardPictures, AShortOrImpossibleHeaderMakesNothingToRead) {
    const Bytes full = Header(40, 1, 1, 24, 0);
    EXPECT_TRUE(BmpFileOfPackedDib(full.data(), 39).empty());
    EXPECT_TRUE(BmpFileOfPackedDib(nullptr, 0).empty());
    // A header claiming more bytes than there are, or a table past the end.
    Bytes claims = Header(124, 1, 1, 24, 0);
    EXPECT_TRUE(BmpFileOfPackedDib(claims.data(), 60).empty());
    const Bytes table = Header(40, 1, 1, 8, 0, 0xFFFFFFFF);
    EXPECT_TRUE(BmpFileOfPackedDib(table.data(), table.size()).empty());
}

TEST(ClipboardPictures, TheScreenGoesOutAsA24BitBitmapAndComesBack) {
    TBitmap screen;
    screen.SetPixelFormat(pf1bit);
    screen.SetSize(5, 3);
    screen.Canvas()->SetPixels(4, 2, clBlack);
    const Bytes dib = PackedDibOf(screen);
    EXPECT_EQ(dib.size(), 40u + 16u * 3u) << "rows of 15 bytes padded to 16";
    const auto back = Read(dib);
    EXPECT_EQ(back->BitCount(), 24);
    EXPECT_EQ(back->GetPixel(4, 2), clBlack);
    EXPECT_EQ(back->GetPixel(0, 0), clWhite);
}

TEST(ClipboardPictures, TransparentPixelsLieOnWhite) {
    const std::uint32_t pixels[] = {0xFFFF0000, 0x00000000, 0x800000FF, 0xFF00FF00};
    const Bytes file = BmpFileOfArgb(2, 2, pixels);
    const auto bitmap = ReadBmpBytes(file);
    EXPECT_EQ(bitmap->GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(bitmap->GetPixel(1, 0), clWhite);
    EXPECT_EQ(bitmap->GetPixel(0, 1), RGB(127, 127, 255));
    EXPECT_EQ(bitmap->GetPixel(1, 1), RGB(0, 255, 0));
    EXPECT_TRUE(BmpFileOfArgb(0, 2, pixels).empty());
}

}  // namespace
