#include "vcl/graphics/metafile/PlaybackContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vcl::detail {

namespace {

// Saved states kept at most; a metafile saving more keeps drawing with the
// states it has.
constexpr std::size_t kMaxSavedStates = 1024;

// Millimetres a logical unit takes in each fixed map mode (from low metric).
constexpr double kMillimetresPerUnit[] = {0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};

// A rectangle with rounded corners (radii rx, ry; 0 for square ones) as
// points in device units, clockwise on the screen from its top edge.
Ring RoundedRing(double left, double top, double right, double bottom, double rx, double ry,
                 int arcPoints) {
    if (rx <= 0 || ry <= 0) {
        return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    }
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
            const double angle = std::numbers::pi * (corner.startAngle + 0.5 * i / (arcPoints - 1));
            ring.push_back({corner.x + rx * std::cos(angle), corner.y + ry * std::sin(angle)});
        }
    }
    return ring;
}

}  // namespace

PlaybackContext::PlaybackContext(PlaybackRaster& raster, const DeviceFrame& frame)
    : raster_(raster), frame_(frame) {
    if (!(frame_.unitsPerMillimetre > 0)) {
        frame_.unitsPerMillimetre = 96 / 25.4;
    }
}

void PlaybackContext::StartMapping(int mode, PointL windowOrigin, PointL windowExtent,
                                   PointL viewportOrigin, PointL viewportExtent) {
    SetMapMode(mode);
    SetWindowOrigin(windowOrigin);
    SetWindowExtent(windowExtent);
    SetViewportOrigin(viewportOrigin);
    SetViewportExtent(viewportExtent);
}

void PlaybackContext::SetMapMode(int mode) {
    if (mode >= kMapText && mode <= kMapAnisotropic) {
        state_.mapMode = mode;
    }
}

void PlaybackContext::SetWindowOrigin(PointL origin) {
    state_.windowX = origin.x;
    state_.windowY = origin.y;
}

void PlaybackContext::SetWindowExtent(PointL extent) {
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

void PlaybackContext::Restore(int relative) {
    const auto count = static_cast<std::int64_t>(saved_.size());
    const std::int64_t keep = relative < 0 ? count + relative : std::int64_t{relative} - 1;
    if (relative == 0 || keep < 0 || keep >= count) {
        return;
    }
    state_ = saved_[static_cast<std::size_t>(keep)];
    saved_.resize(static_cast<std::size_t>(keep));
}

void PlaybackContext::Select(const GdiObject& object) {
    if (const auto* pen = std::get_if<Pen>(&object)) {
        state_.pen = *pen;
    } else if (const auto* brush = std::get_if<Brush>(&object)) {
        state_.brush = *brush;
    }
}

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

double PlaybackContext::DeviceX(double x) const {
    return (x - state_.windowX) * ScaleX() + state_.viewportX;
}

double PlaybackContext::DeviceY(double y) const {
    return (y - state_.windowY) * ScaleY() + state_.viewportY;
}

PointF PlaybackContext::Image(double deviceX, double deviceY) const {
    return {(deviceX - frame_.left) * raster_.Width() / frame_.width,
            (deviceY - frame_.top) * raster_.Height() / frame_.height};
}

PointF PlaybackContext::Corner(PointL p) const {
    return Image(DeviceX(p.x), DeviceY(p.y));
}

PointF PlaybackContext::Centre(PointL p) const {
    return Image(DeviceX(p.x) + 0.5, DeviceY(p.y) + 0.5);
}

double PlaybackContext::PenWidth() const {
    const Pen& pen = state_.pen;
    if (pen.cosmetic || pen.width == 0) {
        return 1;
    }
    return std::abs(pen.width * ScaleX() * raster_.Width() / frame_.width);
}

void PlaybackContext::StrokeCentres(const std::vector<PointL>& points, bool closed) {
    if (!state_.pen.visible || points.size() < 2) {
        return;
    }
    Ring ring;
    ring.reserve(points.size());
    for (const PointL& p : points) {
        ring.push_back(Centre(p));
    }
    raster_.Stroke(ring, closed, PenWidth(), state_.pen.colour);
}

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
}

void PlaybackContext::LineTo(PointL point) {
    StrokeCentres({state_.position, point}, false);
    state_.position = point;
}

void PlaybackContext::Polyline(const std::vector<PointL>& points) {
    StrokeCentres(points, false);
}

void PlaybackContext::PolylineTo(const std::vector<PointL>& points) {
    if (points.empty()) {
        return;
    }
    std::vector<PointL> path;
    path.reserve(points.size() + 1);
    path.push_back(state_.position);
    path.insert(path.end(), points.begin(), points.end());
    StrokeCentres(path, false);
    state_.position = points.back();
}

void PlaybackContext::Polygons(const std::vector<std::vector<PointL>>& polygons) {
    std::vector<Ring> rings;
    rings.reserve(polygons.size());
    for (const auto& polygon : polygons) {
        if (polygon.size() < 2) {
            continue;
        }
        Ring ring;
        ring.reserve(polygon.size());
        for (const PointL& p : polygon) {
            ring.push_back(Corner(p));
        }
        rings.push_back(std::move(ring));
    }
    if (state_.brush.visible) {
        raster_.Fill(rings, state_.fill, {state_.brush.colour, state_.brush.hatch});
    }
    for (const auto& polygon : polygons) {
        StrokeCentres(polygon, true);
    }
}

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
    const int arcPoints = (EllipsePoints(imageRadius) + 3) / 4 + 1;
    raster_.Budget().Spend(8 * static_cast<std::uint64_t>(arcPoints));
    const auto onImage = [this](Ring ring) {
        for (PointF& p : ring) {
            p = Image(p.x, p.y);
        }
        return ring;
    };
    // The outline runs through the centres of the shape's outermost pixels.
    FillAndOutline(
        {onImage(RoundedRing(box.left, box.top, box.right, box.bottom, rx, ry, arcPoints))},
        onImage(RoundedRing(box.left + 0.5, box.top + 0.5, box.right - 0.5, box.bottom - 0.5,
                            std::max(0.0, rx - 0.5), std::max(0.0, ry - 0.5), arcPoints)));
}

void PlaybackContext::DrawBitmap(const BitmapImage& bitmap, PointL origin, PointL extent,
                                 PointF sourceFrom, PointF sourceTo, BlitOp op) {
    const double x0 = DeviceX(origin.x);
    const double y0 = DeviceY(origin.y);
    const double x1 = DeviceX(static_cast<double>(origin.x) + extent.x);
    const double y1 = DeviceY(static_cast<double>(origin.y) + extent.y);
    raster_.DrawBitmap(bitmap, {Image(x0, y0), Image(x1, y1), sourceFrom, sourceTo, op});
}

}  // namespace vcl::detail
