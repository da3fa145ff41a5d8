// The bitmap model: colours, bitmaps with their canvas, icons, metafiles and
// the picture that holds one of them. Standard library only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "vcl/Classes.h"

namespace vcl {

class TStream;
namespace detail {
struct BitmapImage;
}

// A 24-bit RGB colour, red in the low byte (0x00BBGGRR).
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
// What a pixel read answers for a position outside the bitmap.
constexpr TColor clInvalidPixel = 0xFFFFFFFF;

constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}
constexpr std::uint8_t GetRValue(TColor c) {
    return static_cast<std::uint8_t>(c);
}
constexpr std::uint8_t GetGValue(TColor c) {
    return static_cast<std::uint8_t>(c >> 8);
}
constexpr std::uint8_t GetBValue(TColor c) {
    return static_cast<std::uint8_t>(c >> 16);
}

enum TPixelFormat {
    pfDevice,
    pf1bit,
    pf4bit,
    pf8bit,
    pf15bit,
    pf16bit,
    pf24bit,
    pf32bit,
    pfCustom
};

struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};

// Something a picture can hold. Every change of its image calls OnChange.
class TGraphic : public TPersistent {
  public:
    std::string ClassName() const override { return "TGraphic"; }
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const { return Width() == 0 || Height() == 0; }
    // Reads the graphic from the stream's current position; raises on failure
    // and then leaves the graphic as it was.
    virtual void LoadFromStream(TStream& Stream) = 0;
    void LoadFromFile(const std::string& FileName);

    std::function<void()> OnChange;

  protected:
    void Changed() {
        if (OnChange) {
            OnChange();
        }
    }
};

class TBitmap;

class TBrush {
  public:
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }

  private:
    TColor color_ = clWhite;
};

// Lines are one pixel wide, in the pen's colour.
class TPen {
  public:
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }

  private:
    TColor color_ = clBlack;
};

// The drawing surface of one bitmap. Drawing changes only the pixels inside
// ClipRect; rectangles run from Left, Top up to, not including, Right, Bottom.
class TCanvas {
  public:
    explicit TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}
    TBrush* Brush() { return &brush_; }
    TPen* Pen() { return &pen_; }
    // The part of the bitmap that drawing reaches: the whole bitmap, from
    // (0, 0) to (width, height), unless SetClipRect narrowed it.
    TRect ClipRect() const;
    // Limits drawing to rect (within the bitmap), as a paint box does to the
    // area it repaints; an empty rect gives back the whole bitmap.
    void SetClipRect(const TRect& rect);
    // Fills rect with the brush's colour.
    void FillRect(const TRect& rect);
    // Draws the outline of rect, one pixel wide, in the brush's colour.
    void FrameRect(const TRect& rect);
    // The pen's position for LineTo.
    void MoveTo(int X, int Y);
    // A line in the pen's colour from the pen's position up to, not including,
    // (X, Y), which becomes the pen's position.
    void LineTo(int X, int Y);
    // Draws the graphic's bitmap scaled to fill Dest, each destination pixel
    // the colour of the source pixel under its top-left corner: no smoothing,
    // so a whole-number scale gives squares. Graphics other than bitmaps draw nothing.
    void StretchDraw(const TRect& Dest, const TGraphic* Graphic);
    // The pixel's RGB colour; clInvalidPixel outside the bitmap.
    TColor Pixels(int X, int Y) const;
    // Sets the pixel to the nearest colour the bitmap can hold; ignored outside
    // the bitmap (and outside ClipRect).
    void SetPixels(int X, int Y, TColor Color);

  private:
    TRect Clipped(const TRect& rect) const;

    TBitmap& bitmap_;
    TBrush brush_;
    TPen pen_;
    TRect clip_;  // empty: the whole bitmap
    int penX_ = 0;
    int penY_ = 0;
};

// How a bitmap keeps its pixels; decides the pixel format it reports.
enum class TBitmapStorage { Empty, DeviceIndependent, DeviceDependent };

class TBitmap : public TGraphic {
  public:
    TBitmap();
    // A bitmap holding an image the graphics half has made.
    explicit TBitmap(std::unique_ptr<detail::BitmapImage> image);
    ~TBitmap() override;
    std::string ClassName() const override { return "TBitmap"; }

    int Width() const override;
    int Height() const override;
    void LoadFromStream(TStream& Stream) override;
    // The same read, given up with EAbort "Operation aborted" as soon as stop
    // is requested; the bitmap then stays as it was.
    void LoadFromStream(TStream& Stream, const std::stop_token& stop);

    TPixelFormat PixelFormat() const;
    // Only pf1bit is supported: reduces the image to two colours, same size;
    // does nothing at all when the bitmap already reports pf1bit. Other
    // formats raise EInvalidOperation.
    void SetPixelFormat(TPixelFormat Value);
    // SetPixelFormat(pf1bit) that hands back the pixels it replaced as a
    // bitmap of their own, so the picture as it was before the reduction can
    // be kept without a copy; null when nothing was reduced (the bitmap
    // already reported one bit, or was empty).
    std::unique_ptr<TBitmap> ReduceKeepingOriginal();
    // Makes this bitmap an exact copy of Source: storage, format, colour
    // table and pixels.
    void Assign(const TBitmap& Source);

    // Resizes to W x H white pixels of the current storage (a new bitmap becomes
    // device-dependent, a one-bit bitmap stays one-bit with its colour table).
    void SetSize(int W, int H);

    TCanvas* Canvas();

    TBitmapStorage Storage() const;
    int BitCount() const;               // 0 when empty; 32 for device-dependent
    std::uint32_t Compression() const;  // as read from the file
    // The bitmap's palette: its colour table, or the colours listed in its file.
    const std::vector<TColor>& Palette() const;

    // Pixel access behind the canvas.
    TColor GetPixel(int X, int Y) const;
    void SetPixel(int X, int Y, TColor Color);
    void Fill(const TRect& rect, TColor Color);
    // The first Count pixels of row Y (fewer where the row is shorter) as
    // 0xFFRRGGBB values, for drawing on a screen; out holds that many values.
    void ReadRowArgb(int Y, std::uint32_t* out, int Count) const;
    // The whole of row Y; out holds Width() values.
    void ReadRowArgb(int Y, std::uint32_t* out) const { ReadRowArgb(Y, out, Width()); }

  private:
    std::unique_ptr<detail::BitmapImage> image_;
    std::unique_ptr<TCanvas> canvas_;
};

class TIcon : public TGraphic {
  public:
    std::string ClassName() const override { return "TIcon"; }
    int Width() const override;
    int Height() const override;
    void LoadFromStream(TStream& Stream) override;
    const std::vector<std::uint8_t>& Data() const { return data_; }

  private:
    std::vector<std::uint8_t> data_;
};

class TMetafile : public TGraphic {
  public:
    std::string ClassName() const override { return "TMetafile"; }
    int Width() const override;
    int Height() const override;
    void LoadFromStream(TStream& Stream) override;
    bool Enhanced() const { return enhanced_; }
    // The file as read: an enhanced metafile's records, or a placeable
    // header and the Windows metafile after it.
    const std::vector<std::uint8_t>& Data() const { return records_; }

  private:
    bool enhanced_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> records_;
};

// Holds at most one graphic and tells OnChange of every change.
class TPicture : public TPersistent {
  public:
    TPicture();
    ~TPicture() override;
    std::string ClassName() const override { return "TPicture"; }

    TGraphic* Graphic() const { return graphic_.get(); }
    // The bitmap held; an icon or metafile is replaced by a new, empty bitmap.
    TBitmap* Bitmap();
    // Reads the file with the reader its extension names; on failure the
    // picture keeps what it held.
    void LoadFromFile(const std::string& FileName);
    void SetGraphic(std::unique_ptr<TGraphic> graphic);

    std::function<void()> OnChange;

  private:
    void Changed();
    std::unique_ptr<TGraphic> graphic_;
};

// The kinds of picture the loader reads, by lower-case extension without dot.
struct TFileFormat {
    std::string Extension;
    std::string Description;
    std::function<std::unique_ptr<TGraphic>()> Create;
};
const std::vector<TFileFormat>& TFileFormatsList();
// The kind of picture a file name's extension names, in any letter case;
// null when the list has none.
const TFileFormat* FindFileFormat(const std::string& FileName);
// The same, raising EInvalidGraphic "Unknown picture file extension (.%s)",
// the extension as written and without its dot, when the list has none.
const TFileFormat& FileFormatOf(const std::string& FileName);

}  // namespace vcl
