// Plays the records of an enhanced metafile: each record is its type and
// size (32 bits each) and its fields; objects live in a table by the index
// their creating record gives, and stock objects are named by an index with
// the high bit set.
#include <array>
#include <map>
#include <vector>

#include "vcl/graphics/ByteReader.h"
#include "vcl/graphics/Limits.h"
#include "vcl/graphics/metafile/MetafilePlayers.h"
#include "vcl/graphics/metafile/PlaybackContext.h"

namespace vcl::detail {

namespace {

// The values are the type numbers stored in the file, so they must not be renumbered. The names
// ending in 16 are the same shapes with 16-bit coordinates. A type with no case in Play is passed
// over by its size.
enum EnhancedRecord : std::uint32_t {
    kPolyBezier = 2,
    kPolygon = 3,
    kPolyline = 4,
    kPolyBezierTo = 5,
    kPolylineTo = 6,
    kPolyPolyline = 7,
    kPolyPolygon = 8,
    kSetWindowExtent = 9,
    kSetWindowOrigin = 10,
    kSetViewportExtent = 11,
    kSetViewportOrigin = 12,
    kEndOfFile = 14,
    kSetMapMode = 17,
    kSetFillMode = 19,
    kMoveTo = 27,
    kSaveDc = 33,
    kRestoreDc = 34,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrush = 39,
    kDeleteObject = 40,
    kEllipse = 42,
    kRectangle = 43,
    kRoundRect = 44,
    kCreatePalette = 49,
    kLineTo = 54,
    kBeginPath = 59,
    kEndPath = 60,
    kCloseFigure = 61,
    kFillPath = 62,
    kStrokeAndFillPath = 63,
    kStrokePath = 64,
    kSelectClipPath = 67,
    kAbortPath = 68,
    kStretchBlt = 77,
    kStretchDibits = 81,
    kCreateFont = 82,
    kPolyBezier16 = 85,
    kPolygon16 = 86,
    kPolyline16 = 87,
    kPolyBezierTo16 = 88,
    kPolylineTo16 = 89,
    kPolyPolyline16 = 90,
    kPolyPolygon16 = 91,
    kCreateMonoBrush = 93,
    kCreateDibPatternBrush = 94,
    kCreateExtendedPen = 95,
    kCreateColourSpace = 99,
    kCreateColourSpaceWide = 122,
};

// Select tests this bit and strips it before the lookup: 0x80000007 becomes stock object 7, the
// black pen.
constexpr std::uint32_t kStockObject = 0x80000000;
// Compared after masking with kPenStyleMask, because the style field holds the pen's type in
// higher bits. 0x10005 is a geometric pen whose style is still 5, so it draws no line.
constexpr std::uint32_t kPenStyleNull = 5;
constexpr std::uint32_t kPenStyleMask = 0xF;
constexpr std::uint32_t kPenTypeMask = 0xF0000;  // 0 cosmetic, else geometric
constexpr std::uint32_t kBrushSolid = 0;
constexpr std::uint32_t kBrushNull = 1;
constexpr std::uint32_t kBrushHatched = 2;
// Keeps the low 24 bits of a colour field, one byte each for red, green and blue, and drops
// whatever the file put in the top byte.
constexpr std::uint32_t kColourMask = 0xFFFFFF;

// The fields of one record, by their offsets from the record's start.
class Fields {
  public:
    // Both members look at the same bytes: r_ reads single fields, record_ hands out whole blocks.
    // record_ is a span and owns nothing, so the metafile's data must outlive this object.
    explicit Fields(std::span<const std::uint8_t> record) : record_(record), r_(record) {}

    std::optional<std::uint32_t> U32(std::size_t at) const { return r_.U32(at); }
    std::optional<std::int32_t> I32(std::size_t at) const { return r_.I32(at); }
    // The second coordinate follows four bytes after the first. Sizes are read this way too, as x
    // and y. Half a point counts as none.
    std::optional<PointL> Point(std::size_t at) const {
        const auto x = r_.I32(at);
        const auto y = r_.I32(at + 4);
        if (!x || !y) {
            return std::nullopt;
        }
        return PointL{*x, *y};
    }
    // count points from at, of 32-bit or 16-bit coordinates.
    std::optional<std::vector<PointL>> Points(std::size_t at, std::uint64_t count,
                                              bool small) const {
        const std::size_t size = small ? 4 : 8;
        // Testing at first keeps the subtraction from wrapping, and dividing instead of
        // multiplying keeps a huge count from overflowing. In a record of 44 bytes with points
        // from 28, 16 bytes remain: room for 4 small points or 2 large ones. The test has to come
        // before the vector is made, since count comes from the file and would otherwise set the
        // size of the allocation.
        if (at > r_.Size() || count > (r_.Size() - at) / size) {
            return std::nullopt;
        }
        std::vector<PointL> points(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < points.size(); ++i) {
            const std::size_t p = at + i * size;
            // The optionals are dereferenced unchecked because the test above has shown that all
            // count points lie inside the record.
            points[i] =
                small ? PointL{*r_.I16(p), *r_.I16(p + 2)} : PointL{*r_.I32(p), *r_.I32(p + 4)};
        }
        return points;
    }
    // size bytes from the offset the field at offsetAt gives, with the size
    // the field at sizeAt gives.
    std::optional<std::span<const std::uint8_t>> Block(std::size_t offsetAt,
                                                       std::size_t sizeAt) const {
        const auto offset = r_.U32(offsetAt);
        const auto size = r_.U32(sizeAt);
        // The offset counts from the start of the record, not of the file. Both numbers come from
        // the data, so subspan may only be called once Fits has accepted them; outside the span
        // its behaviour is undefined.
        if (!offset || !size || !r_.Fits(*offset, *size)) {
            return std::nullopt;
        }
        return record_.subspan(*offset, *size);
    }
    std::size_t Size() const { return r_.Size(); }

  private:
    std::span<const std::uint8_t> record_;
    ByteReader r_;
};

// Takes the index without its high bit. In a Brush the first value says whether it fills; in a Pen
// the first says whether it draws and the second whether it is cosmetic.
GdiObject StockObject(std::uint32_t index) {
    switch (index) {
        case 0:   // white brush
        case 18:  // the device context's brush, white until set
            return Brush{true, Hatch::None, clWhite};
        case 1:
            return Brush{true, Hatch::None, RGB(0xC0, 0xC0, 0xC0)};
        case 2:
            return Brush{true, Hatch::None, RGB(0x80, 0x80, 0x80)};
        case 3:
            return Brush{true, Hatch::None, RGB(0x40, 0x40, 0x40)};
        case 4:
            return Brush{true, Hatch::None, clBlack};
        case 5:
            return Brush{false, Hatch::None, clWhite};
        case 6:
            return Pen{true, false, 0, clWhite};
        case 7:
        case 19:  // the device context's pen, black until set
            return Pen{true, false, 0, clBlack};
        case 8:
            return Pen{false, false, 0, clBlack};
        default:
            // Other indices, those of the stock fonts and the palette among them, give the empty
            // alternative, the same that Play stores for created fonts and palettes.
            return std::monostate{};
    }
}

Brush BrushOf(std::uint32_t style, std::uint32_t colour, std::uint32_t hatch) {
    const TColor c = colour & kColourMask;
    if (style == kBrushSolid) {
        return {true, Hatch::None, c};
    }
    // The range is checked before the cast, so a number above DiagonalCross never becomes a Hatch.
    // Such a brush falls through and fills nothing.
    if (style == kBrushHatched && hatch <= static_cast<std::uint32_t>(Hatch::DiagonalCross)) {
        return {true, static_cast<Hatch>(hatch), c};
    }
    // Null brushes, and patterns of a bitmap, which are not drawn.
    return {false, Hatch::None, c};
}

// Holds what lasts from one record to the next: the object table here, and the drawing state in
// dc_. Records must be played in file order, since each one works with the objects and state left
// by those before it. The context and the budget are references and must outlive the player.
class EnhancedPlayer {
  public:
    EnhancedPlayer(PlaybackContext& dc, WorkBudget& budget, std::uint32_t handles)
        : dc_(dc), budget_(budget), handles_(handles) {}

    // Plays one record; false at the end-of-file record.
    bool Play(std::uint32_t type, const Fields& f);

  private:
    void Create(std::optional<std::uint32_t> index, const GdiObject& object);
    void Select(std::uint32_t index);
    void Poly(std::uint32_t type, const Fields& f, bool small);
    void PolyPoly(std::uint32_t type, const Fields& f, bool small);
    void StretchDibits(const Fields& f);
    void StretchBlt(const Fields& f);

    PlaybackContext& dc_;
    WorkBudget& budget_;
    // The header's number of handles, the exclusive upper limit for an index in objects_.
    std::uint32_t handles_;
    // A map takes memory just for the indices in use. The handle count is read from 16 bits and
    // index 0 is refused, so it holds at most 65534 objects. Stock objects are made on request and
    // are not kept here.
    std::map<std::uint32_t, GdiObject> objects_;
};

// The index is optional so that callers can pass the field as read; if it is missing, nothing is
// created. With 3 handles, indices 1 and 2 are accepted.
void EnhancedPlayer::Create(std::optional<std::uint32_t> index, const GdiObject& object) {
    // Index 0 stands for the metafile itself.
    if (index && *index != 0 && *index < handles_) {
        // Assignment, not insertion: a record that reuses an index without deleting it first
        // replaces the old object.
        objects_[*index] = object;
    }
}

void EnhancedPlayer::Select(std::uint32_t index) {
    if ((index & kStockObject) != 0) {
        // An index in neither table leaves the current selection as it is, whereas a stock index
        // outside the known ones still passes the empty alternative on.
        dc_.Select(StockObject(index & ~kStockObject));
    } else if (const auto found = objects_.find(index); found != objects_.end()) {
        dc_.Select(found->second);
    }
}

// Handles the shapes made of a single list of points. small tells that the coordinates are 16-bit;
// Play sets it from the type, and the two must agree or the points are read at the wrong width.
void EnhancedPlayer::Poly(std::uint32_t type, const Fields& f, bool small) {
    // The bounds (16 bytes) come first, then the count and the points.
    const auto count = f.U32(24);
    if (!count || *count > limits::kMaxPlaybackShapePoints) {
        return;
    }
    // Charged before the points are read, so a record whose count does not match its size still
    // uses up budget.
    budget_.Spend(*count);
    const auto points = f.Points(28, *count, small);
    if (!points) {
        return;
    }
    switch (type) {
        case kPolygon:
        case kPolygon16:
            // A single polygon goes through the same call as a group, as a list of one.
            dc_.Polygons({*points});
            break;
        case kPolyline:
        case kPolyline16:
            dc_.Polyline(*points);
            break;
        case kPolyBezier:
        case kPolyBezier16:
            dc_.PolyBezier(*points);
            break;
        case kPolyBezierTo:
        case kPolyBezierTo16:
            dc_.PolyBezierTo(*points);
            break;
        // Left for the two PolylineTo types. A new type that Play sends here needs its own case,
        // or it is drawn as one of these.
        default:
            dc_.PolylineTo(*points);
            break;
    }
}

void EnhancedPlayer::PolyPoly(std::uint32_t type, const Fields& f, bool small) {
    // The bounds, the number of shapes, the number of points, each shape's
    // count of points, the points.
    const auto shapes = f.U32(24);
    // Each shape needs a 4-byte count, so a record of 56 bytes cannot hold more than 14. This
    // rough limit keeps the vector below no larger than the record; counts that still run past the
    // end are caught as they are read.
    if (!shapes || *shapes > f.Size() / 4) {
        return;
    }
    budget_.Spend(*shapes);
    std::vector<std::uint32_t> counts(*shapes);
    // Summed from the counts themselves, not taken from the record's own number of points, so the
    // split below always adds up. In 64 bits the sum cannot wrap: a record has fewer than 2^30
    // counts of less than 2^32 each.
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const auto count = f.U32(32 + 4 * i);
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
    // The points start right after the counts. Two shapes of 3 and 4 points have their counts at
    // 32 and 36, and their 7 points from 40; with 16-bit coordinates these end at 68.
    const auto points = f.Points(32 + 4 * counts.size(), total, small);
    if (!points) {
        return;
    }
    std::vector<std::vector<PointL>> polys;
    polys.reserve(counts.size());
    auto next = points->begin();
    for (const std::uint32_t count : counts) {
        // next + count stays within points because points holds exactly the sum of the counts. A
        // count of 0 gives an empty shape, which is passed on like the others.
        polys.emplace_back(next, next + count);
        next += count;
    }
    // Polygons go over in one call, so that they can be filled together as one figure; polylines
    // have no inside and are drawn one by one.
    if (type == kPolyPolygon || type == kPolyPolygon16) {
        dc_.Polygons(polys);
    } else {
        for (const auto& poly : polys) {
            dc_.Polyline(poly);
        }
    }
}

void EnhancedPlayer::StretchDibits(const Fields& f) {
    // Bounds, destination corner, source corner and size, the bitmap's
    // header and pixels (offset and size each), colour use, raster
    // operation, destination size.
    const auto dest = f.Point(24);
    const auto source = f.Point(32);
    const auto sourceSize = f.Point(40);
    const auto info = f.Block(48, 52);
    const auto pixels = f.Block(56, 60);
    const auto rop = f.U32(68);
    const auto destSize = f.Point(72);
    if (!dest || !source || !sourceSize || !info || !pixels || !rop || !destSize) {
        return;
    }
    // Settled before the bitmap is read, so an operation that is not supported costs no decoding.
    const auto op = BlitOpOf(*rop);
    if (!op) {
        return;
    }
    const auto bitmap = ReadRecordBitmap(*info, *pixels, budget_);
    if (!bitmap) {
        return;
    }
    // The source rectangle counts from the bitmap's first row in the file:
    // the bottom one, unless it is stored from the top.
    const double x = source->x;
    const double y = source->y;
    const double height = bitmap->height;
    // from and to are opposite corners in rows counted from the top. For a bottom-up bitmap of
    // height 100, y 10 and a source height of 30 give rows 60 to 90; from the top they would be 10
    // to 40. The sums are made in double, so extreme 32-bit values cannot overflow.
    const PointF from = bitmap->bottomUp ? PointF{x, height - y - sourceSize->y} : PointF{x, y};
    const PointF to = bitmap->bottomUp ? PointF{x + sourceSize->x, height - y}
                                       : PointF{x + sourceSize->x, y + sourceSize->y};
    dc_.DrawBitmap(*bitmap, *dest, *destSize, from, to, *op);
}

void EnhancedPlayer::StretchBlt(const Fields& f) {
    // Bounds, destination corner and size, raster operation, source corner,
    // the source's transform (24 bytes) and background, colour use, the
    // bitmap's header and pixels (offset and size each), source size.
    const auto dest = f.Point(24);
    const auto destSize = f.Point(32);
    const auto rop = f.U32(40);
    const auto source = f.Point(44);
    const auto info = f.Block(84, 88);
    const auto pixels = f.Block(92, 96);
    const auto sourceSize = f.Point(100);
    // A record may carry no bitmap, its header then having size 0, so an empty header is refused
    // here along with missing fields.
    if (!dest || !destSize || !rop || !source || !info || info->empty() || !pixels || !sourceSize) {
        return;
    }
    const auto op = BlitOpOf(*rop);
    // An unsupported operation gives a null bitmap without reading anything. The one test below
    // thus covers both cases, and op may be dereferenced after it.
    const auto bitmap = op ? ReadRecordBitmap(*info, *pixels, budget_) : nullptr;
    if (!bitmap) {
        return;
    }
    // Here the source corner is used as it stands, however the bitmap's rows are stored, unlike in
    // StretchDibits.
    const PointF from{static_cast<double>(source->x), static_cast<double>(source->y)};
    const PointF to{from.x + sourceSize->x, from.y + sourceSize->y};
    dc_.DrawBitmap(*bitmap, *dest, *destSize, from, to, *op);
}

// Reads the fields that a type needs and passes them to the context or to a helper. A record with
// a missing field is skipped and still returns true, so one damaged record does not end the
// picture.
bool EnhancedPlayer::Play(std::uint32_t type, const Fields& f) {
    switch (type) {
        case kEndOfFile:
            return false;
        case kPolygon:
        case kPolyline:
        case kPolylineTo:
        case kPolyBezier:
        case kPolyBezierTo:
            Poly(type, f, false);
            break;
        case kPolygon16:
        case kPolyline16:
        case kPolylineTo16:
        case kPolyBezier16:
        case kPolyBezierTo16:
            Poly(type, f, true);
            break;
        case kPolyPolyline:
        case kPolyPolygon:
            PolyPoly(type, f, false);
            break;
        case kPolyPolyline16:
        case kPolyPolygon16:
            PolyPoly(type, f, true);
            break;
        case kSetWindowExtent:
        case kSetWindowOrigin:
        case kSetViewportExtent:
        case kSetViewportOrigin:
            // These four records have the same layout, one point right after type and size, so
            // they share the read and differ in the call.
            if (const auto p = f.Point(8)) {
                if (type == kSetWindowExtent) {
                    dc_.SetWindowExtent(*p);
                } else if (type == kSetWindowOrigin) {
                    dc_.SetWindowOrigin(*p);
                } else if (type == kSetViewportExtent) {
                    dc_.SetViewportExtent(*p);
                } else {
                    dc_.SetViewportOrigin(*p);
                }
            }
            break;
        case kSetMapMode:
            if (const auto mode = f.I32(8)) {
                dc_.SetMapMode(*mode);
            }
            break;
        case kSetFillMode:
            if (const auto mode = f.I32(8)) {
                dc_.SetFillMode(*mode);
            }
            break;
        case kMoveTo:
            if (const auto p = f.Point(8)) {
                dc_.MoveTo(*p);
            }
            break;
        case kLineTo:
            if (const auto p = f.Point(8)) {
                dc_.LineTo(*p);
            }
            break;
        case kSaveDc:
            dc_.Save();
            break;
        case kRestoreDc:
            if (const auto relative = f.I32(8)) {
                dc_.Restore(*relative);
            }
            break;
        case kSelectObject:
            if (const auto index = f.U32(8)) {
                Select(*index);
            }
            break;
        case kDeleteObject:
            if (const auto index = f.U32(8)) {
                // Erasing an index that is not there does nothing. A stock index has the high bit
                // set and so is never in the table.
                objects_.erase(*index);
            }
            break;
        case kCreatePen: {
            // Index, style, width (x; y unused), colour.
            const auto style = f.U32(12);
            const auto width = f.I32(16);
            const auto colour = f.U32(24);
            if (style && width && colour) {
                // The width's y at 20 is passed over, which puts the colour at 24. These pens are
                // never marked cosmetic.
                Create(f.U32(8), Pen{(*style & kPenStyleMask) != kPenStyleNull, false,
                                     static_cast<double>(*width), *colour & kColourMask});
            }
            break;
        }
        case kCreateExtendedPen: {
            // Index, the offsets and sizes of a pattern bitmap, then style,
            // width, brush style, colour.
            const auto style = f.U32(28);
            const auto width = f.U32(32);
            const auto brush = f.U32(36);
            const auto colour = f.U32(40);
            if (style && width && brush && colour) {
                // Either a null style or a null brush makes the pen invisible. Style 0x10000 gives
                // a visible geometric pen, 0 a visible cosmetic one.
                Create(f.U32(8),
                       Pen{(*style & kPenStyleMask) != kPenStyleNull && *brush != kBrushNull,
                           (*style & kPenTypeMask) == 0, static_cast<double>(*width),
                           *colour & kColourMask});
            }
            break;
        }
        case kCreateBrush: {
            const auto style = f.U32(12);
            const auto colour = f.U32(16);
            const auto hatch = f.U32(20);
            if (style && colour && hatch) {
                Create(f.U32(8), BrushOf(*style, *colour, *hatch));
            }
            break;
        }
        case kCreateMonoBrush:
        case kCreateDibPatternBrush:
            // Stored as a brush that fills nothing rather than left out: if the index were
            // unknown, selecting it would keep the previous brush, and shapes would be filled with
            // the wrong colour.
            Create(f.U32(8), Brush{false, Hatch::None, clWhite});
            break;
        case kCreatePalette:
        case kCreateFont:
        case kCreateColourSpace:
        case kCreateColourSpaceWide:
            // These are not used for drawing, but they take their index, so that an object stored
            // there earlier cannot be selected in their place.
            Create(f.U32(8), std::monostate{});
            break;
        case kRectangle:
        case kEllipse:
            if (const auto corner = f.Point(8), opposite = f.Point(16); corner && opposite) {
                if (type == kRectangle) {
                    dc_.Rectangle(*corner, *opposite);
                } else {
                    dc_.Ellipse(*corner, *opposite);
                }
            }
            break;
        case kRoundRect:
            if (const auto corner = f.Point(8), opposite = f.Point(16), size = f.Point(24);
                corner && opposite && size) {
                dc_.RoundRect(*corner, *opposite, *size);
            }
            break;
        case kBeginPath:
            dc_.BeginPath();
            break;
        case kEndPath:
            dc_.EndPath();
            break;
        case kCloseFigure:
            dc_.CloseFigure();
            break;
        case kFillPath:
            dc_.FillPath();
            break;
        case kStrokePath:
            dc_.StrokePath();
            break;
        case kStrokeAndFillPath:
            dc_.StrokeAndFillPath();
            break;
        case kAbortPath:
        case kSelectClipPath:  // the path becomes the clip, which is not applied
            dc_.AbortPath();
            break;
        case kStretchDibits:
            StretchDibits(f);
            break;
        case kStretchBlt:
            StretchBlt(f);
            break;
        // Unknown types are no error; the caller steps over them by their size.
        default:
            break;
    }
    return true;
}

}  // namespace

void PlayEnhancedMetafile(std::span<const std::uint8_t> data, PlaybackRaster& raster) {
    // The header record: bounds in device units (both edges included) at 8,
    // the number of object handles at 56, the reference device's size in
    // pixels at 72 and in millimetres at 80.
    const ByteReader h(data);
    const auto left = h.I32(8);
    const auto top = h.I32(12);
    const auto right = h.I32(16);
    const auto bottom = h.I32(20);
    const auto handles = h.U16(56);
    if (!left || !top || !right || !bottom || !handles) {
        return;
    }
    DeviceFrame frame;
    frame.left = *left;
    frame.top = *top;
    // Both edges belong to the picture, hence the 1: from 0 to 99 is 100 wide. Working in double
    // keeps edges at the ends of the 32-bit range from overflowing. Edges in reversed order give 0
    // or less and are refused below.
    frame.width = static_cast<double>(*right) - *left + 1;
    frame.height = static_cast<double>(*bottom) - *top + 1;
    if (frame.width <= 0 || frame.height <= 0) {
        return;
    }
    const auto pixels = h.I32(72);
    const auto millimetres = h.I32(80);
    // Without usable sizes the frame keeps its default scale, and the test also prevents a
    // division by 0. A device 1920 pixels and 480 millimetres wide gives 4 units per millimetre.
    if (pixels && millimetres && *pixels > 0 && *millimetres > 0) {
        frame.unitsPerMillimetre = static_cast<double>(*pixels) / *millimetres;
    }
    PlaybackContext dc(raster, frame);
    EnhancedPlayer player(dc, raster.Budget(), *handles);
    // Starts at the header, which is itself a record; its type, 1, has no case in Play, so it is
    // merely stepped over.
    std::size_t at = 0;
    for (std::uint64_t played = 0; played < limits::kMaxPlaybackRecords; ++played) {
        const auto type = h.U32(at);
        const auto size = h.U32(at + 4);
        // A size below 8 would not even cover the type and size fields, and 0 would keep the loop
        // in place. Running out of data also ends here, so a file cut short keeps what has been
        // drawn so far.
        if (!type || !size || *size < 8 || !h.Fits(at, *size)) {
            return;
        }
        // Charged for ignored records too, so a long series of them is not free.
        raster.Budget().Spend(1);
        // Fields sees this record alone, so an offset in it cannot reach into the next one.
        if (!player.Play(*type, Fields(data.subspan(at, *size)))) {
            return;
        }
        at += *size;
    }
}

}  // namespace vcl::detail
