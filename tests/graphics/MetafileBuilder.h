// Enhanced and placeable Windows metafiles built record by record in tests,
// with the record types and values they use named.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "BmpBuilder.h"

namespace emr {
constexpr std::uint32_t kPolygon = 3, kPolyline = 4, kPolylineTo = 6, kPolyPolyline = 7,
                        kPolyPolygon = 8, kSetWindowExtent = 9, kSetWindowOrigin = 10,
                        kSetViewportExtent = 11, kSetViewportOrigin = 12, kSetMapMode = 17,
                        kSetFillMode = 19, kMoveTo = 27, kSaveDc = 33, kRestoreDc = 34,
                        kSelectObject = 37, kCreatePen = 38, kCreateBrush = 39, kDeleteObject = 40,
                        kEllipse = 42, kRectangle = 43, kRoundRect = 44, kLineTo = 54,
                        kBeginPath = 59, kEndPath = 60, kCloseFigure = 61, kFillPath = 62,
                        kStrokeAndFillPath = 63, kStrokePath = 64, kAbortPath = 68,
                        kStretchBlt = 77, kStretchDibits = 81, kTextOut = 84, kPolyBezier16 = 85,
                        kPolygon16 = 86, kPolyline16 = 87, kPolyBezierTo16 = 88, kPolylineTo16 = 89,
                        kPolyPolygon16 = 91, kCreateDibPatternBrush = 94, kExtCreatePen = 95;
constexpr std::uint32_t kStock = 0x80000000;
constexpr std::uint32_t kBlackBrush = kStock | 4, kNullBrush = kStock | 5, kBlackPen = kStock | 7,
                        kNullPen = kStock | 8;
}  // namespace emr

namespace wmf {
constexpr std::uint16_t kSaveDc = 0x001E, kSetMapMode = 0x0103, kSetFillMode = 0x0106,
                        kRestoreDc = 0x0127, kSelectObject = 0x012D, kDeleteObject = 0x01F0,
                        kSetWindowOrigin = 0x020B, kSetWindowExtent = 0x020C,
                        kSetViewportOrigin = 0x020D, kSetViewportExtent = 0x020E, kLineTo = 0x0213,
                        kMoveTo = 0x0214, kCreatePen = 0x02FA, kCreateFont = 0x02FB,
                        kCreateBrush = 0x02FC, kTextOut = 0x0521, kPolygon = 0x0324,
                        kPolyline = 0x0325, kEllipse = 0x0418, kRectangle = 0x041B,
                        kPolyPolygon = 0x0538, kRoundRect = 0x061C, kDibStretchBlt = 0x0B41,
                        kStretchDib = 0x0F43;
}  // namespace wmf

constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr std::int32_t kAnisotropic = 8;
constexpr std::int32_t kAlternate = 1, kWinding = 2;
constexpr std::int32_t kSolid = 0, kNull = 1, kHatched = 2;  // brush styles
constexpr std::int32_t kPenSolid = 0, kPenNull = 5;

// An enhanced metafile whose bounds are 0, 0 .. width - 1, height - 1, on a
// reference device of 96 pixels an inch.
class EmfBuilder {
  public:
    EmfBuilder(int width, int height) : width_(width), height_(height) {}

    // A record of 32-bit fields.
    EmfBuilder& Add(std::uint32_t type, std::initializer_list<std::int64_t> fields) {
        Bytes body;
        for (const std::int64_t v : fields) {
            PutLe(body, static_cast<std::uint64_t>(v), 4);
        }
        return Add(type, body);
    }
    // A record of any body, padded to whole 32-bit words.
    EmfBuilder& Add(std::uint32_t type, Bytes body) {
        body.resize((body.size() + 3) / 4 * 4, 0);
        PutLe(records_, type, 4);
        PutLe(records_, 8 + body.size(), 4);
        records_.insert(records_.end(), body.begin(), body.end());
        ++count_;
        return *this;
    }

    Bytes Build() const {
        Bytes file;
        PutLe(file, 1, 4);
        PutLe(file, 100, 4);
        for (const int v : {0, 0, width_ - 1, height_ - 1}) {  // bounds
            PutLe(file, static_cast<std::uint32_t>(v), 4);
        }
        for (const int v : {0, 0, width_ * 2540 / 96, height_ * 2540 / 96}) {  // frame
            PutLe(file, static_cast<std::uint32_t>(v), 4);
        }
        PutLe(file, 0x464D4520, 4);
        PutLe(file, 0x10000, 4);
        PutLe(file, 100 + records_.size() + 20, 4);
        PutLe(file, count_ + 2, 4);
        PutLe(file, 16, 2);  // object handles
        PutLe(file, 0, 2);
        PutLe(file, 0, 4);
        PutLe(file, 0, 4);
        PutLe(file, 0, 4);
        for (const int v : {960, 720, 254, 191}) {  // device: pixels, millimetres
            PutLe(file, static_cast<std::uint32_t>(v), 4);
        }
        file.resize(100, 0);
        file.insert(file.end(), records_.begin(), records_.end());
        for (const std::uint32_t v : {14u, 20u, 0u, 0u, 20u}) {  // end of file
            PutLe(file, v, 4);
        }
        return file;
    }

  private:
    int width_;
    int height_;
    Bytes records_;
    std::uint32_t count_ = 0;
};

// A placeable Windows metafile with the bounding box left, top .. right,
// bottom at 96 units an inch (one pixel a unit), and 16 object places.
class WmfBuilder {
  public:
    WmfBuilder(int left, int top, int right, int bottom) : box_{left, top, right, bottom} {}

    // A record of 16-bit parameters.
    WmfBuilder& Add(std::uint16_t function, std::initializer_list<std::int32_t> words) {
        Bytes body;
        for (const std::int32_t v : words) {
            PutLe(body, static_cast<std::uint16_t>(v), 2);
        }
        return Add(function, body);
    }
    // A record of any parameters, padded to whole words.
    WmfBuilder& Add(std::uint16_t function, Bytes body) {
        body.resize((body.size() + 1) / 2 * 2, 0);
        PutLe(records_, 3 + body.size() / 2, 4);
        PutLe(records_, function, 2);
        records_.insert(records_.end(), body.begin(), body.end());
        return *this;
    }

    Bytes Build() const {
        Bytes file;
        PutLe(file, 0x9AC6CDD7, 4);
        PutLe(file, 0, 2);
        for (const int v : box_) {
            PutLe(file, static_cast<std::uint16_t>(v), 2);
        }
        PutLe(file, 96, 2);
        PutLe(file, 0, 4);
        std::uint16_t sum = 0;
        for (std::size_t at = 0; at < 20; at += 2) {
            sum ^= static_cast<std::uint16_t>(file[at] | (file[at + 1] << 8));
        }
        PutLe(file, sum, 2);
        PutLe(file, 1, 2);  // in memory
        PutLe(file, 9, 2);  // header words
        PutLe(file, 0x300, 2);
        PutLe(file, 9 + records_.size() / 2 + 3, 4);
        PutLe(file, 16, 2);  // object places
        PutLe(file, 0, 4);
        PutLe(file, 0, 2);
        file.insert(file.end(), records_.begin(), records_.end());
        PutLe(file, 3, 4);  // end of file
        PutLe(file, 0, 2);
        return file;
    }

  private:
    int box_[4];
    Bytes records_;
};

// A bottom-up 24-bit bitmap of 2 x 2 pixels without file header: red, green
// on the top row, blue, black below.
inline Bytes Dib2x2() {
    BmpFields s;
    s.width = 2;
    s.height = 2;
    s.bitCount = 24;
    // Rows from the bottom, each padded to 4 bytes: blue, black / red, green.
    s.pixels = {255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
    const Bytes file = BuildBmp(s);
    return Bytes(file.begin() + 14, file.end());
}
