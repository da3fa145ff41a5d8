// Plays the records of a placeable Windows metafile: each record is its size
// in 16-bit words (32 bits), its function (16 bits) and its parameters, 16-bit
// words mostly given last first (y before x, bottom-right before top-left).
// Each object a record makes takes the lowest free place of the object table,
// whose size the header gives; records select and delete objects by place.
#include <map>
#include <set>
#include <vector>

#include "vcl/graphics/ByteReader.h"
#include "vcl/graphics/Limits.h"
#include "vcl/graphics/metafile/MetafilePlayers.h"
#include "vcl/graphics/metafile/MetafileReader.h"
#include "vcl/graphics/metafile/PlaybackContext.h"

namespace vcl::detail {

namespace {

enum WindowsRecord : std::uint16_t {
    kEndOfFile = 0x0000,
    kSaveDc = 0x001E,
    kCreatePalette = 0x00F7,
    kSetMapMode = 0x0103,
    kSetFillMode = 0x0106,
    kRestoreDc = 0x0127,
    kSelectObject = 0x012D,
    kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0,
    kCreatePatternBrush = 0x01F9,
    kSetWindowOrigin = 0x020B,
    kSetWindowExtent = 0x020C,
    kSetViewportOrigin = 0x020D,
    kSetViewportExtent = 0x020E,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kCreatePen = 0x02FA,
    kCreateFont = 0x02FB,
    kCreateBrush = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kPolyPolygon = 0x0538,
    kRoundRect = 0x061C,
    kCreateRegion = 0x06FF,
    kDibStretchBlt = 0x0B41,
    kStretchDib = 0x0F43,
};

constexpr std::size_t kWindowsHeaderBytes = 18;
constexpr std::size_t kObjectCountAt = 10;
constexpr std::size_t kParametersAt = 6;
constexpr std::uint16_t kPenStyleNull = 5;
constexpr std::uint16_t kPenStyleMask = 0xF;
constexpr std::uint16_t kBrushSolid = 0;
constexpr std::uint16_t kBrushHatched = 2;
constexpr std::uint32_t kColourMask = 0xFFFFFF;
// A DIBStretchBlt of this many words has no bitmap: it draws with the brush.
constexpr std::uint32_t kDibStretchBltWithoutBitmapWords = 14;

// The parameters of one record, by their place in 16-bit words.
class Parameters {
  public:
    explicit Parameters(std::span<const std::uint8_t> record) : record_(record), r_(record) {}

    std::optional<std::int16_t> I16(std::size_t word) const { return r_.I16(At(word)); }
    std::optional<std::uint16_t> U16(std::size_t word) const { return r_.U16(At(word)); }
    std::optional<std::uint32_t> U32(std::size_t word) const { return r_.U32(At(word)); }
    // The point whose y is at word and x after it, as most records give them.
    std::optional<PointL> YX(std::size_t word) const {
        const auto y = I16(word);
        const auto x = I16(word + 1);
        if (!x || !y) {
            return std::nullopt;
        }
        return PointL{*x, *y};
    }
    // count points of x, y from word on.
    std::optional<std::vector<PointL>> Points(std::size_t word, std::uint64_t count) const {
        const std::size_t at = At(word);
        if (at > r_.Size() || count > (r_.Size() - at) / 4) {
            return std::nullopt;
        }
        std::vector<PointL> points(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < points.size(); ++i) {
            points[i] = {*r_.I16(at + 4 * i), *r_.I16(at + 4 * i + 2)};
        }
        return points;
    }
    // The bytes from word to the record's end.
    std::span<const std::uint8_t> Rest(std::size_t word) const {
        return At(word) < record_.size() ? record_.subspan(At(word))
                                         : std::span<const std::uint8_t>();
    }

  private:
    static std::size_t At(std::size_t word) { return kParametersAt + 2 * word; }
    std::span<const std::uint8_t> record_;
    ByteReader r_;
};

// The object table: every new object takes the lowest free place below the
// table's size, as the system's own playback places them.
class ObjectTable {
  public:
    explicit ObjectTable(std::uint32_t size) : size_(size) {}

    void Add(const GdiObject& object) {
        std::uint32_t place = next_;
        if (!freed_.empty()) {
            place = *freed_.begin();
            freed_.erase(freed_.begin());
        } else if (next_ < size_) {
            ++next_;
        } else {
            return;  // the table is full: the object is not made
        }
        objects_[place] = object;
    }
    const GdiObject* Find(std::uint32_t place) const {
        const auto found = objects_.find(place);
        return found != objects_.end() ? &found->second : nullptr;
    }
    void Delete(std::uint32_t place) {
        if (objects_.erase(place) != 0) {
            freed_.insert(place);
        }
    }

  private:
    std::uint32_t size_;
    std::uint32_t next_ = 0;
    std::set<std::uint32_t> freed_;
    std::map<std::uint32_t, GdiObject> objects_;
};

Brush BrushOf(std::uint16_t style, std::uint32_t colour, std::uint16_t hatch) {
    const TColor c = colour & kColourMask;
    if (style == kBrushSolid) {
        return {true, Hatch::None, c};
    }
    if (style == kBrushHatched && hatch <= static_cast<std::uint16_t>(Hatch::DiagonalCross)) {
        return {true, static_cast<Hatch>(hatch), c};
    }
    // Null brushes, and patterns of a bitmap, which are not drawn.
    return {false, Hatch::None, c};
}

class WindowsPlayer {
  public:
    WindowsPlayer(PlaybackContext& dc, WorkBudget& budget, std::uint32_t objects)
        : dc_(dc), budget_(budget), objects_(objects) {}

    // Plays one record of that many words; false at the end-of-file record.
    bool Play(std::uint16_t function, std::uint32_t words, const Parameters& p);

  private:
    void Poly(std::uint16_t function, const Parameters& p);
    void PolyPolygon(const Parameters& p);
    // Draws a bitmap record's picture: the source rectangle's words start at
    // sourceAt (height, width, y, x, then the destination's the same way) and
    // the bitmap at bitmapAt. A source counted from the bitmap's first row in
    // the file counts from its bottom row, unless it is stored from the top.
    void Bitmap(const Parameters& p, std::size_t sourceAt, std::size_t bitmapAt,
                bool fromFirstRowInFile);

    PlaybackContext& dc_;
    WorkBudget& budget_;
    ObjectTable objects_;
};

void WindowsPlayer::Poly(std::uint16_t function, const Parameters& p) {
    const auto count = p.U16(0);
    if (!count || *count > limits::kMaxPlaybackShapePoints) {
        return;
    }
    budget_.Spend(*count);
    const auto points = p.Points(1, *count);
    if (!points) {
        return;
    }
    if (function == kPolygon) {
        dc_.Polygons({*points});
    } else {
        dc_.Polyline(*points);
    }
}

void WindowsPlayer::PolyPolygon(const Parameters& p) {
    // The number of polygons, each one's count of points, the points.
    const auto shapes = p.U16(0);
    if (!shapes) {
        return;
    }
    budget_.Spend(*shapes);
    std::vector<std::uint16_t> counts(*shapes);
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const auto count = p.U16(1 + i);
        if (!count) {
            return;
        }
        counts[i] = *count;
        total += *count;
    }
    if (total > limits::kMaxPlaybackShapePoints) {
        return;
    }
    budget_.Spend(total);
    const auto points = p.Points(1 + counts.size(), total);
    if (!points) {
        return;
    }
    std::vector<std::vector<PointL>> polygons;
    polygons.reserve(counts.size());
    auto next = points->begin();
    for (const std::uint16_t count : counts) {
        polygons.emplace_back(next, next + count);
        next += count;
    }
    dc_.Polygons(polygons);
}

void WindowsPlayer::Bitmap(const Parameters& p, std::size_t sourceAt, std::size_t bitmapAt,
                           bool fromFirstRowInFile) {
    const auto rop = p.U32(0);
    const auto sourceSize = p.YX(sourceAt);
    const auto source = p.YX(sourceAt + 2);
    const auto destSize = p.YX(sourceAt + 4);
    const auto dest = p.YX(sourceAt + 6);
    if (!rop || !sourceSize || !source || !destSize || !dest) {
        return;
    }
    const auto op = BlitOpOf(*rop);
    const auto bitmap = op ? ReadRecordBitmap(p.Rest(bitmapAt), {}, budget_) : nullptr;
    if (!bitmap) {
        return;
    }
    const double x = source->x;
    const double y = source->y;
    const double height = bitmap->height;
    const bool fromBottom = fromFirstRowInFile && bitmap->bottomUp;
    const PointF from = fromBottom ? PointF{x, height - y - sourceSize->y} : PointF{x, y};
    const PointF to = fromBottom ? PointF{x + sourceSize->x, height - y}
                                 : PointF{x + sourceSize->x, y + sourceSize->y};
    dc_.DrawBitmap(*bitmap, *dest, *destSize, from, to, *op);
}

bool WindowsPlayer::Play(std::uint16_t function, std::uint32_t words, const Parameters& p) {
    switch (function) {
        case kEndOfFile:
            return false;
        case kSaveDc:
            dc_.Save();
            break;
        case kRestoreDc:
            if (const auto relative = p.I16(0)) {
                dc_.Restore(*relative);
            }
            break;
        case kSetMapMode:
            if (const auto mode = p.I16(0)) {
                dc_.SetMapMode(*mode);
            }
            break;
        case kSetFillMode:
            if (const auto mode = p.I16(0)) {
                dc_.SetFillMode(*mode);
            }
            break;
        case kSetWindowOrigin:
        case kSetWindowExtent:
        case kSetViewportOrigin:
        case kSetViewportExtent:
            if (const auto point = p.YX(0)) {
                if (function == kSetWindowOrigin) {
                    dc_.SetWindowOrigin(*point);
                } else if (function == kSetWindowExtent) {
                    dc_.SetWindowExtent(*point);
                } else if (function == kSetViewportOrigin) {
                    dc_.SetViewportOrigin(*point);
                } else {
                    dc_.SetViewportExtent(*point);
                }
            }
            break;
        case kMoveTo:
            if (const auto point = p.YX(0)) {
                dc_.MoveTo(*point);
            }
            break;
        case kLineTo:
            if (const auto point = p.YX(0)) {
                dc_.LineTo(*point);
            }
            break;
        case kRectangle:
        case kEllipse:
            // Bottom, right, top, left.
            if (const auto opposite = p.YX(0), corner = p.YX(2); corner && opposite) {
                if (function == kRectangle) {
                    dc_.Rectangle(*corner, *opposite);
                } else {
                    dc_.Ellipse(*corner, *opposite);
                }
            }
            break;
        case kRoundRect:
            // Corner height and width, then bottom, right, top, left.
            if (const auto size = p.YX(0), opposite = p.YX(2), corner = p.YX(4);
                size && opposite && corner) {
                dc_.RoundRect(*corner, *opposite, *size);
            }
            break;
        case kPolygon:
        case kPolyline:
            Poly(function, p);
            break;
        case kPolyPolygon:
            PolyPolygon(p);
            break;
        case kCreatePen: {
            // Style, width (x; y unused), colour.
            const auto style = p.U16(0);
            const auto width = p.I16(1);
            const auto colour = p.U32(3);
            if (style && width && colour) {
                objects_.Add(Pen{(*style & kPenStyleMask) != kPenStyleNull, false,
                                 static_cast<double>(*width), *colour & kColourMask});
            } else {
                objects_.Add(std::monostate{});
            }
            break;
        }
        case kCreateBrush: {
            // Style, colour, hatch.
            const auto style = p.U16(0);
            const auto colour = p.U32(1);
            const auto hatch = p.U16(3);
            if (style && colour && hatch) {
                objects_.Add(BrushOf(*style, *colour, *hatch));
            } else {
                objects_.Add(std::monostate{});
            }
            break;
        }
        case kCreatePatternBrush:
        case kDibCreatePatternBrush:
            objects_.Add(Brush{false, Hatch::None, clWhite});
            break;
        case kCreatePalette:
        case kCreateFont:
        case kCreateRegion:
            objects_.Add(std::monostate{});
            break;
        case kSelectObject:
            if (const auto place = p.U16(0)) {
                if (const GdiObject* object = objects_.Find(*place)) {
                    dc_.Select(*object);
                }
            }
            break;
        case kDeleteObject:
            if (const auto place = p.U16(0)) {
                objects_.Delete(*place);
            }
            break;
        case kStretchDib:
            // Raster operation (2 words), colour use, source, destination, bitmap.
            Bitmap(p, 3, 11, true);
            break;
        case kDibStretchBlt:
            // Raster operation (2 words), source, destination, bitmap.
            if (words != kDibStretchBltWithoutBitmapWords) {
                Bitmap(p, 2, 10, false);
            }
            break;
        default:
            break;
    }
    return true;
}

}  // namespace

void PlayWindowsMetafile(std::span<const std::uint8_t> data, PlaybackRaster& raster) {
    // The placeable header: the bounding box (left, top, right, bottom) at 6
    // and the units an inch at 14; the metafile's own header after it, with
    // the size of the object table.
    const ByteReader h(data);
    const auto left = h.I16(6);
    const auto top = h.I16(8);
    const auto right = h.I16(10);
    const auto bottom = h.I16(12);
    const auto inch = h.U16(14);
    const auto objects = h.U16(kPlaceableHeaderBytes + kObjectCountAt);
    if (!left || !top || !right || !bottom || !inch || !objects) {
        return;
    }
    const PointL origin{*left, *top};
    const PointL extent{*right - *left, *bottom - *top};
    if (extent.x == 0 || extent.y == 0) {
        return;
    }
    DeviceFrame frame;
    frame.left = origin.x;
    frame.top = origin.y;
    frame.width = extent.x;
    frame.height = extent.y;
    // Without units an inch the box is in pixels of 96 an inch, as the
    // picture's size is.
    frame.unitsPerMillimetre = (*inch != 0 ? *inch : 96) / 25.4;
    // The box is the device: unless the metafile sets a window of its own,
    // its logical units are the box's.
    PlaybackContext dc(raster, frame);
    dc.StartMapping(kMapAnisotropic, origin, extent, origin, extent);
    WindowsPlayer player(dc, raster.Budget(), *objects);
    std::size_t at = kPlaceableHeaderBytes + kWindowsHeaderBytes;
    for (std::uint64_t played = 0; played < limits::kMaxPlaybackRecords; ++played) {
        const auto words = h.U32(at);
        const auto function = h.U16(at + 4);
        if (!words || !function) {
            return;
        }
        const std::uint64_t bytes = std::uint64_t{*words} * 2;
        if (bytes < kParametersAt || !h.Fits(at, static_cast<std::size_t>(bytes))) {
            return;
        }
        raster.Budget().Spend(1);
        const auto record = data.subspan(at, static_cast<std::size_t>(bytes));
        if (!player.Play(*function, *words, Parameters(record))) {
            return;
        }
        at += static_cast<std::size_t>(bytes);
    }
}

}  // namespace vcl::detail
