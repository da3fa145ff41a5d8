/*
 * Wraps one BitmapImage, held in image_, and turns requests for size, format and pixels into work
 * on it. Loading, resizing, assigning and reducing build a complete new image first and then swap
 * it in, so a failure while building leaves the old picture in place. Pixel writes change the
 * image where it is, after bounds checks that the image's own pixel methods leave to this class.
 * Changed follows a change of picture, and the canvas is tied to the bitmap rather than to the
 * image, so it outlives such swaps.
 */
#include <algorithm>

#include "vcl/Graphics.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/BitmapImage.h"
#include "vcl/graphics/BmpReader.h"
#include "vcl/graphics/Reduction.h"

namespace vcl {

using detail::BitmapImage;
using detail::Layout;

// An empty bitmap holds an empty image, not a null pointer; the other methods dereference image_
// without checking.
TBitmap::TBitmap() : image_(std::make_unique<BitmapImage>()) {}

// Takes ownership of the image, which must not be null.
TBitmap::TBitmap(std::unique_ptr<BitmapImage> image) : image_(std::move(image)) {}

TBitmap::~TBitmap() = default;

int TBitmap::Width() const {
    return image_->width;
}

int TBitmap::Height() const {
    return image_->height;
}

void TBitmap::LoadFromStream(TStream& Stream) {
    LoadFromStream(Stream, {});
}

// If ReadBmp throws, the assignment is not reached: the previous picture stays and Changed is not
// called.
void TBitmap::LoadFromStream(TStream& Stream, const std::stop_token& stop) {
    image_ = detail::ReadBmp(Stream, stop);
    Changed();
}

TPixelFormat TBitmap::PixelFormat() const {
    const BitmapImage& image = *image_;
    switch (image.storage) {
        case TBitmapStorage::Empty:
            return image.reportsOneBit ? pf1bit : pfDevice;
        case TBitmapStorage::DeviceDependent:
            return pfDevice;
        case TBitmapStorage::DeviceIndependent:
            break;
    }
    // Sixteen bits are told apart by compression and green mask: uncompressed is pf15bit, while
    // bit fields with green 0x07E0, six bits wide, are pf16bit. Other masks give pfCustom, as do
    // 32 bits with any compression.
    const bool uncompressed = image.compression == detail::kCompressionRgb;
    switch (image.bitCount) {
        case 1:
            return pf1bit;
        case 4:
            return pf4bit;
        case 8:
            return pf8bit;
        case 16:
            if (uncompressed) {
                return pf15bit;
            }
            if (image.compression == detail::kCompressionBitFields && image.green.mask == 0x07E0) {
                return pf16bit;
            }
            return pfCustom;
        case 24:
            return pf24bit;
        case 32:
            return uncompressed ? pf32bit : pfCustom;
        default:
            return pfCustom;
    }
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
    if (Value != pf1bit) {
        throw EInvalidOperation("Only one bit per pixel can be set");
    }
    if (PixelFormat() == pf1bit) {
        return;
    }
    // There are no pixels to reduce, so the request is remembered as a flag; PixelFormat reports
    // it and SetSize later creates a one-bit image because of it.
    if (Empty()) {
        auto empty = std::make_unique<BitmapImage>();
        empty->reportsOneBit = true;
        image_ = std::move(empty);
        return;
    }
    image_ = detail::ReduceToOneBit(*image_);
    Changed();
}

// Returns the picture as it was before the reduction, or null when there was nothing to reduce
// because it was already one-bit or empty.
std::unique_ptr<TBitmap> TBitmap::ReduceKeepingOriginal() {
    if (PixelFormat() == pf1bit || Empty()) {
        SetPixelFormat(pf1bit);
        return nullptr;
    }
    // The reduction reads image_, so it must finish before image_ is moved into the returned
    // bitmap.
    std::unique_ptr<BitmapImage> reduced = detail::ReduceToOneBit(*image_);
    auto original = std::make_unique<TBitmap>(std::move(image_));
    image_ = std::move(reduced);
    Changed();
    return original;
}

void TBitmap::Assign(const TBitmap& Source) {
    if (&Source == this) {
        return;
    }
    image_ = detail::CopyImage(*Source.image_);
    Changed();
}

// The old pixels are not kept, even when the size is unchanged: the new picture is blank. A
// device-independent image keeps its format and colour table, and a size with a zero side gives an
// empty image that still remembers being one-bit.
void TBitmap::SetSize(int W, int H) {
    W = std::max(W, 0);
    H = std::max(H, 0);
    const bool oneBit = PixelFormat() == pf1bit;
    std::unique_ptr<BitmapImage> resized;
    if (W == 0 || H == 0) {
        resized = std::make_unique<BitmapImage>();
        resized->reportsOneBit = oneBit;
    } else if (image_->storage == TBitmapStorage::DeviceIndependent) {
        resized = detail::MakeWhiteLike(*image_, W, H);
    } else if (oneBit) {
        resized = detail::MakeOneBitImage(W, H, clBlack, clWhite);
        // A new one-bit image has all bits zero, which means black with this table, so it has to
        // be filled to start white like the others.
        resized->Fill(TRect{0, 0, W, H}, clWhite);
    } else {
        resized = detail::MakeDeviceImage(W, H);
    }
    image_ = std::move(resized);
    Changed();
}

// Created on first request and then kept, so callers share one canvas and its settings.
TCanvas* TBitmap::Canvas() {
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>(*this);
    }
    return canvas_.get();
}

TBitmapStorage TBitmap::Storage() const {
    return image_->storage;
}

// A device-dependent image counts as 32 bits even while its pixels are stored as indices.
int TBitmap::BitCount() const {
    switch (image_->storage) {
        case TBitmapStorage::Empty:
            return 0;
        case TBitmapStorage::DeviceDependent:
            return 32;
        case TBitmapStorage::DeviceIndependent:
            break;
    }
    return image_->bitCount;
}

std::uint32_t TBitmap::Compression() const {
    return image_->compression;
}

const std::vector<TColor>& TBitmap::Palette() const {
    return image_->palette;
}

TColor TBitmap::GetPixel(int X, int Y) const {
    if (!image_->Contains(X, Y)) {
        return clInvalidPixel;
    }
    return image_->GetPixel(X, Y);
}

namespace {

// An indexed device-dependent image holds any colour: when the colour is not
// among its indices it becomes true-colour first.
void MakeRoomFor(BitmapImage& image, TColor color) {
    // Device-independent images are left alone; there a colour missing from the table is stored as
    // its nearest entry.
    if (image.storage == TBitmapStorage::DeviceDependent && image.Indexed() &&
        std::find(image.indexColours.begin(), image.indexColours.end(), color) ==
            image.indexColours.end()) {
        detail::PromoteToTrueColour(image);
    }
}

}  // namespace

void TBitmap::SetPixel(int X, int Y, TColor Color) {
    if (!image_->Contains(X, Y)) {
        return;
    }
    // The byte above the three channels is dropped, since it would make the exact search in
    // MakeRoomFor miss a colour that is in the table.
    Color &= 0xFFFFFF;
    MakeRoomFor(*image_, Color);
    image_->SetPixel(X, Y, Color);
    Changed();
}

void TBitmap::Fill(const TRect& rect, TColor Color) {
    if (Empty()) {
        return;
    }
    Color &= 0xFFFFFF;
    MakeRoomFor(*image_, Color);
    image_->Fill(rect, Color);
    Changed();
}

// Writes at most the image's width; entries of out beyond that, or all of them when Y is outside
// the image, are left as they were.
void TBitmap::ReadRowArgb(int Y, std::uint32_t* out, int Count) const {
    if (Y < 0 || Y >= image_->height || Count <= 0) {
        return;
    }
    image_->ReadRowArgb(Y, out, static_cast<std::size_t>(std::min(Count, image_->width)));
}

}  // namespace vcl
