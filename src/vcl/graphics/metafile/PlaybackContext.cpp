/*
 * Holds the drawing state of a playback and turns logical coordinates into shapes on the raster. A
 * point first goes to device units through the window, viewport and map mode, then to image pixels
 * by stretching the metafile's frame over the bitmap. While a path is being made, lines and shapes
 * are collected in path_ in device units instead of being drawn; after EndPath, one of the path
 * drawing calls paints and discards them. Save and Restore copy state_, which includes the current
 * position, pen and brush, but not path_.
 */
#include "vcl/graphics/metafile/PlaybackContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "vcl/graphics/Limits.h"

namespace vcl::detail {

namespace {

// Saved states kept at most; a metafile saving more keeps drawing with the
// states it has.
constexpr std::size_t kMaxSavedStates = 1024;

// Lines one Bézier is cut into at most, as many as an ellipse may have points.
constexpr double kMaxBezierLines = 1024;

// Millimetres a logical unit takes in each fixed map mode (from low metric).
constexpr double kMillimetresPerUnit[] = {0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};

// A rectangle with rounded corners (radii rx, ry; 0 for square ones) as
// points in device units, clockwise on the screen from its top edge.
Ring RoundedRing(double left, double top, double right, double bottom, double rx, double ry,
                 int arcPoints) {
    // One radius of 0 is enough to make the corners square.
    if (rx <= 0 || ry <= 0) {
        return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    }
    // Angles are in units of pi. As y grows downwards they run clockwise, so -0.5 starts at the
    // top of the top right corner, and each arc ends in the direction where the next one starts.
    const struct {
        double x, y, startAngle;
    } corners[] = {{right - rx, top + ry, -0.5},
                   {right - rx, bottom - ry, 0},
                   {left + rx, bottom - ry, 0.5},
                   {left + rx, top + ry, 1}};
    Ring ring;
    ring.reserve(4 * static_cast<std::size_t>(arcPoints));
    for (const auto& corner : corners) {
        for (int i = 0; i < arcPoints; ++i) {
            // Dividing by arcPoints - 1 puts a point on both ends of the quarter turn: 3 points
            // lie at 0, 45 and 90 degrees from the start. arcPoints must be at least 2, or this
            // divides by zero.
            const double angle = std::numbers::pi * (corner.startAngle + 0.5 * i / (arcPoints - 1));
            ring.push_back({corner.x + rx * std::cos(angle), corner.y + ry * std::sin(angle)});
        }
    }
    return ring;
}

}  // namespace

PlaybackContext::PlaybackContext(PlaybackRaster& raster, const DeviceFrame& frame)
    : raster_(raster), frame_(frame) {
    // The test is negated so that a NaN takes the default of 96 units per inch too.
    if (!(frame_.unitsPerMillimetre > 0)) {
        frame_.unitsPerMillimetre = 96 / 25.4;
    }
}

// Goes through the setters, so a starting value they refuse, such as an extent of 0, leaves what
// the state already holds.
void PlaybackContext::StartMapping(int mode, PointL windowOrigin, PointL windowExtent,
                                   PointL viewportOrigin, PointL viewportExtent) {
    SetMapMode(mode);
    SetWindowOrigin(windowOrigin);
    SetWindowExtent(windowExtent);
    SetViewportOrigin(viewportOrigin);
    SetViewportExtent(viewportExtent);
}

void PlaybackContext::SetMapMode(int mode) {
    // Other modes are ignored. ScaleX and ScaleY use the mode to index kMillimetresPerUnit, so
    // they rely on this range.
    if (mode >= kMapText && mode <= kMapAnisotropic) {
        state_.mapMode = mode;
    }
}

void PlaybackContext::SetWindowOrigin(PointL origin) {
    state_.windowX = origin.x;
    state_.windowY = origin.y;
}

void PlaybackContext::SetWindowExtent(PointL extent) {
    // The scales divide by the window extent, so a 0 on either axis leaves both values as they
    // were.
    if (extent.x != 0 && extent.y != 0) {
        state_.windowWidth = extent.x;
        state_.windowHeight = extent.y;
    }
}

void PlaybackContext::SetViewportOrigin(PointL origin) {
    state_.viewportX = origin.x;
    state_.viewportY = origin.y;
}

void PlaybackContext::SetViewportExtent(PointL extent) {
    if (extent.x != 0 && extent.y != 0) {
        state_.viewportWidth = extent.x;
        state_.viewportHeight = extent.y;
    }
}

void PlaybackContext::SetFillMode(int mode) {
    if (mode == 1) {
        state_.fill = FillRule::Alternate;
    } else if (mode == 2) {
        state_.fill = FillRule::Winding;
    }
}

void PlaybackContext::Save() {
    if (saved_.size() < kMaxSavedStates) {
        saved_.push_back(state_);
    }
}

// A positive number names a saved state counted from 1, a negative one counts back from the
// newest. With three states saved, 3 and -1 both restore index 2, while 1 and -3 both restore
// index 0. The restored state and those saved after it are dropped; 0 or a number out of range
// changes nothing.
void PlaybackContext::Restore(int relative) {
    const auto count = static_cast<std::int64_t>(saved_.size());
    const std::int64_t keep = relative < 0 ? count + relative : std::int64_t{relative} - 1;
    if (relative == 0 || keep < 0 || keep >= count) {
        return;
    }
    state_ = saved_[static_cast<std::size_t>(keep)];
    saved_.resize(static_cast<std::size_t>(keep));
}

// The pen or brush is copied into the state, so drawing does not depend on the object staying
// alive. Other kinds of object change nothing.
void PlaybackContext::Select(const GdiObject& object) {
    if (const auto* pen = std::get_if<Pen>(&object)) {
        state_.pen = *pen;
    } else if (const auto* brush = std::get_if<Brush>(&object)) {
        state_.brush = *brush;
    }
}

// Device units per logical unit. The isotropic mode takes the smaller size of the two axes' scales
// but keeps each axis's own sign: a window of 100 x 100 with a viewport of 200 x -300 gives 2 here
// and -2 in ScaleY.
double PlaybackContext::ScaleX() const {
    const State& s = state_;
    if (s.mapMode == kMapText) {
        return 1;
    }
    if (s.mapMode < kMapIsotropic) {
        return frame_.unitsPerMillimetre * kMillimetresPerUnit[s.mapMode - kMapLowMetric];
    }
    const double x = s.viewportWidth / s.windowWidth;
    if (s.mapMode == kMapIsotropic) {
        return std::copysign(std::min(std::abs(x), std::abs(s.viewportHeight / s.windowHeight)), x);
    }
    return x;
}

double PlaybackContext::ScaleY() const {
    const State& s = state_;
    if (s.mapMode == kMapText) {
        return 1;
    }
    if (s.mapMode < kMapIsotropic) {
        // The fixed modes count upwards.
        return -frame_.unitsPerMillimetre * kMillimetresPerUnit[s.mapMode - kMapLowMetric];
    }
    const double y = s.viewportHeight / s.windowHeight;
    if (s.mapMode == kMapIsotropic) {
        return std::copysign(std::min(std::abs(y), std::abs(s.viewportWidth / s.windowWidth)), y);
    }
    return y;
}

// With a window origin of 10, a scale of 2 and a viewport origin of 5, logical 30 becomes (30 -
// 10) * 2 + 5 = 45.
double PlaybackContext::DeviceX(double x) const {
    return (x - state_.windowX) * ScaleX() + state_.viewportX;
}

double PlaybackContext::DeviceY(double y) const {
    return (y - state_.windowY) * ScaleY() + state_.viewportY;
}

// For a frame starting at 100 and 200 wide on an image of 400 pixels, device 150 becomes (150 -
// 100) * 400 / 200 = 100.
PointF PlaybackContext::Image(double deviceX, double deviceY) const {
    return {(deviceX - frame_.left) * raster_.Width() / frame_.width,
            (deviceY - frame_.top) * raster_.Height() / frame_.height};
}

PointF PlaybackContext::Device(PointL p) const {
    return {DeviceX(p.x), DeviceY(p.y)};
}

Ring PlaybackContext::Device(const std::vector<PointL>& points) const {
    Ring ring;
    ring.reserve(points.size());
    for (const PointL& p : points) {
        ring.push_back(Device(p));
    }
    return ring;
}

// The shift is added in device units before the stretch, so 0.5 moves a point from a device
// pixel's corner to its centre at whatever scale the image has.
Ring PlaybackContext::OnImage(Ring device, double shift) const {
    for (PointF& p : device) {
        p = Image(p.x + shift, p.y + shift);
    }
    return device;
}

// Cosmetic and zero-width pens stay one image pixel wide at any scale. Other widths follow the
// horizontal scale alone, also where the vertical one differs.
double PlaybackContext::PenWidth() const {
    const Pen& pen = state_.pen;
    if (pen.cosmetic || pen.width == 0) {
        return 1;
    }
    return std::abs(pen.width * ScaleX() * raster_.Width() / frame_.width);
}

void PlaybackContext::StrokeDevice(const Ring& points, bool closed) {
    if (!state_.pen.visible || points.size() < 2) {
        return;
    }
    raster_.Stroke(OnImage(points, 0.5), closed, PenWidth(), state_.pen.colour);
}

// Both arguments are already in image pixels, unlike the points StrokeDevice takes. The outline
// comes second so that the fill does not cover it.
void PlaybackContext::FillAndOutline(const std::vector<Ring>& fill, const Ring& outline) {
    if (state_.brush.visible) {
        raster_.Fill(fill, state_.fill, {state_.brush.colour, state_.brush.hatch});
    }
    if (state_.pen.visible) {
        raster_.Stroke(outline, true, PenWidth(), state_.pen.colour);
    }
}

void PlaybackContext::MoveTo(PointL point) {
    state_.position = point;
    // The open figure ends without being closed; the next line starts a new one at this point.
    path_.figureOpen = false;
}

void PlaybackContext::LineTo(PointL point) {
    if (MakingPath()) {
        ExtendFigure(Device(state_.position), {Device(point)});
    } else {
        StrokeDevice({Device(state_.position), Device(point)}, false);
    }
    state_.position = point;
}

// Neither starts from the current position nor moves it, unlike PolylineTo.
void PlaybackContext::Polyline(const std::vector<PointL>& points) {
    if (MakingPath()) {
        AddFigure(Device(points), false);
        return;
    }
    StrokeDevice(Device(points), false);
}

void PlaybackContext::PolylineTo(const std::vector<PointL>& points) {
    if (points.empty()) {
        return;
    }
    if (MakingPath()) {
        ExtendFigure(Device(state_.position), Device(points));
        state_.position = points.back();
        return;
    }
    std::vector<PointL> path;
    path.reserve(points.size() + 1);
    path.push_back(state_.position);
    path.insert(path.end(), points.begin(), points.end());
    StrokeDevice(Device(path), false);
    state_.position = points.back();
}

// Takes three controls for each curve, the third being its end and the next curve's start. The
// result leaves out the start point, so that a caller can extend an open figure without repeating
// it. Gives nothing when the count is 0 or not a multiple of three, or when the curves need too
// many points.
std::optional<Ring> PlaybackContext::Flattened(PointF start, const std::vector<PointL>& controls) {
    if (controls.empty() || controls.size() % 3 != 0) {
        return std::nullopt;
    }
    // Cut into n equal steps of its parameter, a cubic strays at most
    // 3/4 |D| / n^2 from its lines, D the larger second difference of its
    // points: n = sqrt(3 |D|) keeps it within a quarter of a pixel.
    const double toImageX = std::abs(raster_.Width() / frame_.width);
    const double toImageY = std::abs(raster_.Height() / frame_.height);
    Ring device = Device(controls);
    device.insert(device.begin(), start);
    std::vector<int> lines;
    lines.reserve(controls.size() / 3);
    std::uint64_t total = 0;
    for (std::size_t i = 0; i + 3 < device.size(); i += 3) {
        const auto bend = [&](const PointF& a, const PointF& b, const PointF& c) {
            return std::hypot((a.x - 2 * b.x + c.x) * toImageX, (a.y - 2 * b.y + c.y) * toImageY);
        };
        const double d = std::max(bend(device[i], device[i + 1], device[i + 2]),
                                  bend(device[i + 1], device[i + 2], device[i + 3]));
        // A bend of 12 pixels gives sqrt(36) = 6 lines, which stray at most 3/4 * 12 / 36 = 0.25
        // pixel. A bend of 0 needs one line. Where the cap applies, the quarter of a pixel no
        // longer holds.
        const double n = d > 0 ? std::clamp(std::ceil(std::sqrt(3 * d)), 1.0, kMaxBezierLines) : 1;
        lines.push_back(static_cast<int>(n));
        total += static_cast<std::uint64_t>(n);
    }
    // The lines are counted and paid for before the points are made, so an oversized curve costs
    // neither their memory nor their work.
    if (total > limits::kMaxPlaybackShapePoints) {
        return std::nullopt;
    }
    raster_.Budget().Spend(total);
    Ring flat;
    flat.reserve(static_cast<std::size_t>(total));
    for (std::size_t curve = 0; curve < lines.size(); ++curve) {
        const PointF* p = &device[3 * curve];
        const int n = lines[curve];
        // Stops before the last step; the end point is then added as given, so that neighbouring
        // curves meet exactly without rounding.
        for (int step = 1; step < n; ++step) {
            const double t = static_cast<double>(step) / n;
            const double u = 1 - t;
            const double a = u * u * u;
            const double b = 3 * u * u * t;
            const double c = 3 * u * t * t;
            const double e = t * t * t;
            flat.push_back({a * p[0].x + b * p[1].x + c * p[2].x + e * p[3].x,
                            a * p[0].y + b * p[1].y + c * p[2].y + e * p[3].y});
        }
        flat.push_back(p[3]);
    }
    return flat;
}

// The first point is the start and the rest are controls. The current position is neither used nor
// moved.
void PlaybackContext::PolyBezier(const std::vector<PointL>& points) {
    if (points.empty()) {
        return;
    }
    const std::vector<PointL> controls(points.begin() + 1, points.end());
    auto flat = Flattened(Device(points.front()), controls);
    if (!flat) {
        return;
    }
    flat->insert(flat->begin(), Device(points.front()));
    if (MakingPath()) {
        AddFigure(std::move(*flat), false);
    } else {
        StrokeDevice(*flat, false);
    }
}

void PlaybackContext::PolyBezierTo(const std::vector<PointL>& points) {
    const PointF start = Device(state_.position);
    auto flat = Flattened(start, points);
    if (!flat) {
        return;
    }
    if (MakingPath()) {
        ExtendFigure(start, *flat);
    } else {
        flat->insert(flat->begin(), start);
        StrokeDevice(*flat, false);
    }
    // The list cannot be empty here, as Flattened gives nothing for one. Refused lists leave the
    // position where it was.
    state_.position = points.back();
}

// The rings are filled in one call, so the fill mode decides how overlapping polygons and holes
// come out; separate fills would paint the holes over. Outlines follow once the fill is done. In a
// path, each polygon becomes a closed figure of its own.
void PlaybackContext::Polygons(const std::vector<std::vector<PointL>>& polygons) {
    if (MakingPath()) {
        for (const auto& polygon : polygons) {
            AddFigure(Device(polygon), true);
        }
        return;
    }
    std::vector<Ring> rings;
    rings.reserve(polygons.size());
    for (const auto& polygon : polygons) {
        if (polygon.size() < 2) {
            continue;
        }
        rings.push_back(OnImage(Device(polygon)));
    }
    if (state_.brush.visible) {
        raster_.Fill(rings, state_.fill, {state_.brush.colour, state_.brush.hatch});
    }
    for (const auto& polygon : polygons) {
        StrokeDevice(Device(polygon), true);
    }
}

// Swapped corners or a negative scale can reverse the edges, so they are sorted: the shapes built
// from the box count on left <= right and top <= bottom.
PlaybackContext::DeviceBox PlaybackContext::BoxOf(PointL corner, PointL opposite) const {
    const double x0 = DeviceX(corner.x);
    const double x1 = DeviceX(opposite.x);
    const double y0 = DeviceY(corner.y);
    const double y1 = DeviceY(opposite.y);
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

void PlaybackContext::Rectangle(PointL corner, PointL opposite) {
    DrawRounded(BoxOf(corner, opposite), 0, 0);
}

void PlaybackContext::RoundRect(PointL corner, PointL opposite, PointL cornerSize) {
    const DeviceBox box = BoxOf(corner, opposite);
    // cornerSize is the full width and height of the corner's ellipse, hence the halving. It is
    // capped at the box first: a corner 40 wide in a box 30 wide gets a radius of 15, and the arcs
    // meet without crossing.
    DrawRounded(box, std::min(std::abs(cornerSize.x * ScaleX()), box.right - box.left) / 2,
                std::min(std::abs(cornerSize.y * ScaleY()), box.bottom - box.top) / 2);
}

void PlaybackContext::Ellipse(PointL corner, PointL opposite) {
    const DeviceBox box = BoxOf(corner, opposite);
    DrawRounded(box, (box.right - box.left) / 2, (box.bottom - box.top) / 2);
}

void PlaybackContext::DrawRounded(const DeviceBox& box, double rx, double ry) {
    const double imageRadius = std::max(rx * std::abs(raster_.Width() / frame_.width),
                                        ry * std::abs(raster_.Height() / frame_.height));
    // A quarter of the ellipse's points, rounded up, plus one because each arc includes both its
    // ends: 16 points give 19 / 4 + 1 = 5.
    const int arcPoints = (EllipsePoints(imageRadius) + 3) / 4 + 1;
    // Pays for four arcs of the fill and four of the outline before either is built.
    raster_.Budget().Spend(8 * static_cast<std::uint64_t>(arcPoints));
    if (MakingPath()) {
        AddFigure(RoundedRing(box.left, box.top, box.right, box.bottom, rx, ry, arcPoints), true);
        return;
    }
    // The outline runs through the centres of the shape's outermost pixels.
    FillAndOutline(
        {OnImage(RoundedRing(box.left, box.top, box.right, box.bottom, rx, ry, arcPoints))},
        OnImage(RoundedRing(box.left + 0.5, box.top + 0.5, box.right - 0.5, box.bottom - 0.5,
                            std::max(0.0, rx - 0.5), std::max(0.0, ry - 0.5), arcPoints)));
}

// The corners are passed on unsorted, so a negative extent reaches the raster as reversed corners.
// Origin and extent are added as doubles, since their sum can pass the integer range.
void PlaybackContext::DrawBitmap(const BitmapImage& bitmap, PointL origin, PointL extent,
                                 PointF sourceFrom, PointF sourceTo, BlitOp op) {
    const double x0 = DeviceX(origin.x);
    const double y0 = DeviceY(origin.y);
    const double x1 = DeviceX(static_cast<double>(origin.x) + extent.x);
    const double y1 = DeviceY(static_cast<double>(origin.y) + extent.y);
    raster_.DrawBitmap(bitmap, {Image(x0, y0), Image(x1, y1), sourceFrom, sourceTo, op});
}

// Drops whatever path there was, ended or not, and with it the points counted against the limit.
void PlaybackContext::BeginPath() {
    path_ = Path{};
    path_.state = PathState::Open;
}

void PlaybackContext::EndPath() {
    if (path_.state == PathState::Open) {
        path_.state = PathState::Ended;
        path_.figureOpen = false;
    }
}

// An open figure is the last in the list, so back() is the right one and exists. Figures from
// AddFigure are not open and keep the closing they were given.
void PlaybackContext::CloseFigure() {
    if (MakingPath() && path_.figureOpen) {
        path_.figures.back().closed = true;
        path_.figureOpen = false;
    }
}

void PlaybackContext::AbortPath() {
    path_ = Path{};
}

void PlaybackContext::FillPath() {
    DrawPath(true, false);
}

void PlaybackContext::StrokePath() {
    DrawPath(false, true);
}

void PlaybackContext::StrokeAndFillPath() {
    DrawPath(true, true);
}

// Counts points against the limit for the whole path. The total stays within the limit, so the
// subtraction cannot wrap. Once a request goes over, the figures are dropped and later ones
// refused until the path is reset, so nothing of that path is drawn.
bool PlaybackContext::TakePathPoints(std::size_t count) {
    if (path_.tooLarge) {
        return false;
    }
    if (count > limits::kMaxPlaybackShapePoints - path_.points) {
        path_.tooLarge = true;
        path_.figures = {};
        path_.figureOpen = false;
        return false;
    }
    path_.points += count;
    return true;
}

// start is used only when no figure is open; it then becomes the first point of a new one and
// counts towards the limit.
void PlaybackContext::ExtendFigure(PointF start, const Ring& points) {
    if (points.empty()) {
        return;
    }
    if (!path_.figureOpen) {
        if (!TakePathPoints(1)) {
            return;
        }
        path_.figures.push_back({{start}, false});
        path_.figureOpen = true;
    }
    // Must return here: a refusal has emptied the figures, and back() would have nothing to refer
    // to.
    if (!TakePathPoints(points.size())) {
        return;
    }
    Ring& figure = path_.figures.back().points;
    figure.insert(figure.end(), points.begin(), points.end());
}

// Ends the open figure even when the points are too few to be kept, so a line that follows starts
// a new figure from the current position.
void PlaybackContext::AddFigure(Ring points, bool closed) {
    path_.figureOpen = false;
    if (points.size() >= 2 && TakePathPoints(points.size())) {
        path_.figures.push_back({std::move(points), closed});
    }
}

void PlaybackContext::DrawPath(bool fill, bool stroke) {
    if (path_.state != PathState::Ended) {
        return;  // no path, or one still being made
    }
    // The path is taken out and reset before drawing, so it is used up even if the fill or stroke
    // ends in an exception.
    const Path path = std::move(path_);
    path_ = Path{};
    if (fill && state_.brush.visible) {
        // Every figure is filled as if closed.
        std::vector<Ring> rings;
        rings.reserve(path.figures.size());
        for (const Figure& figure : path.figures) {
            rings.push_back(OnImage(figure.points));
        }
        raster_.Fill(rings, state_.fill, {state_.brush.colour, state_.brush.hatch});
    }
    // Stroked after the fill to stay on top of it. The figures are still in device units, which
    // StrokeDevice expects; the pen is the one selected now, not when the path was made.
    if (stroke) {
        for (const Figure& figure : path.figures) {
            StrokeDevice(figure.points, figure.closed);
        }
    }
}

}  // namespace vcl::detail
