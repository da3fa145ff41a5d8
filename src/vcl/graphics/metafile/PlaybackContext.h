// The drawing state of a metafile playback, as a device context keeps it:
// the map mode, the window and viewport, the pen, the brush, the fill mode
// and the current position, with the saved states, and the path being made.
// Draws the shapes that the records name in logical coordinates, mapped
// through that state onto the raster's image. Both metafile players share it.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "vcl/graphics/metafile/PlaybackRaster.h"

namespace vcl::detail {

struct Pen {
    bool visible = true;
    bool cosmetic = false;  // one pixel wide, whatever the mapping
    double width = 0;       // in logical units; 0 is one pixel
    TColor colour = clBlack;
};

struct Brush {
    bool visible = true;  // patterns of a bitmap are not drawn: they leave shapes unfilled
    Hatch hatch = Hatch::None;
    TColor colour = clWhite;
};

// An object a metafile makes: a pen, a brush, or something the playback does
// not draw with (a font, a palette, a region), which still takes its place.
using GdiObject = std::variant<std::monostate, Pen, Brush>;

struct PointL {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Where the device's units land on the image: the device rectangle that fills
// the image, and the device's resolution for the metric and English map modes.
struct DeviceFrame {
    double left = 0;
    double top = 0;
    double width = 1;  // device units across the image; negative mirrors it
    double height = 1;
    double unitsPerMillimetre = 96 / 25.4;
};

// The map modes, numbered as in metafiles.
enum MapMode : int {
    kMapText = 1,
    kMapLowMetric,
    kMapHighMetric,
    kMapLowEnglish,
    kMapHighEnglish,
    kMapTwips,
    kMapIsotropic,
    kMapAnisotropic,
};

class PlaybackContext {
  public:
    // The state starts as a new device context's: text mapping, a black pen
    // one pixel wide, a white brush, the alternate fill mode.
    PlaybackContext(PlaybackRaster& raster, const DeviceFrame& frame);

    // Sets the window and viewport straight, for a player whose device
    // starts with a mapping of its own.
    void StartMapping(int mode, PointL windowOrigin, PointL windowExtent, PointL viewportOrigin,
                      PointL viewportExtent);

    void SetMapMode(int mode);
    void SetWindowOrigin(PointL origin);
    void SetWindowExtent(PointL extent);  // ignored with a zero side
    void SetViewportOrigin(PointL origin);
    void SetViewportExtent(PointL extent);
    void SetFillMode(int mode);  // 1 alternate, 2 winding
    void Save();
    // Back to a saved state: relative < 0 counts back from the latest,
    // relative > 0 names one by its number from the first. Others are ignored.
    void Restore(int relative);
    void Select(const GdiObject& object);

    void MoveTo(PointL point);
    void LineTo(PointL point);
    void Polyline(const std::vector<PointL>& points);
    // From the current position through points, which moves to the last.
    void PolylineTo(const std::vector<PointL>& points);
    void Polygons(const std::vector<std::vector<PointL>>& polygons);
    void Rectangle(PointL corner, PointL opposite);
    void RoundRect(PointL corner, PointL opposite, PointL cornerSize);
    void Ellipse(PointL corner, PointL opposite);
    // Cubic Béziers, each two control points and an end, drawn with the pen
    // as lines close to the curve: PolyBezier from its first point through
    // 3n more, PolyBezierTo from the current position through 3n, moving to
    // the last. Other counts draw nothing.
    void PolyBezier(const std::vector<PointL>& points);
    void PolyBezierTo(const std::vector<PointL>& points);

    // Paths. Between BeginPath and EndPath the lines, curves and shapes above
    // become figures of the path, mapped as they come, instead of being
    // drawn: a line or curve carries on the open figure (or starts one at the
    // current position), MoveTo and CloseFigure end it, every other shape is
    // a figure of its own. Once the path is ended, FillPath fills it with the
    // brush by the fill mode, StrokePath outlines it with the pen and
    // StrokeAndFillPath does both; each of them, and AbortPath, discards it.
    // A path of more than limits::kMaxPlaybackShapePoints points draws nothing.
    void BeginPath();
    void EndPath();
    void CloseFigure();
    void FillPath();
    void StrokePath();
    void StrokeAndFillPath();
    void AbortPath();
    // Draws bitmap into the logical rectangle at origin of size extent from
    // the source rectangle in the bitmap's pixels (counted from its top).
    void DrawBitmap(const BitmapImage& bitmap, PointL origin, PointL extent, PointF sourceFrom,
                    PointF sourceTo, BlitOp op);

  private:
    struct State {
        int mapMode = kMapText;
        double windowX = 0, windowY = 0, windowWidth = 1, windowHeight = 1;
        double viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;
        Pen pen;
        Brush brush;
        FillRule fill = FillRule::Alternate;
        PointL position;
    };

    struct DeviceBox {
        double left, top, right, bottom;
    };

    // A figure of the path: its points in device units.
    struct Figure {
        Ring points;
        bool closed = false;
    };
    enum class PathState { None, Open, Ended };
    struct Path {
        PathState state = PathState::None;
        std::vector<Figure> figures;
        bool figureOpen = false;  // the last figure takes the next line
        std::uint64_t points = 0;
        bool tooLarge = false;  // more points than a shape may have: drawn as nothing
    };

    // Logical units to device units, per axis: x' = x * scale + offset.
    double ScaleX() const;
    double ScaleY() const;
    // A continuous point in device units onto the image.
    PointF Image(double deviceX, double deviceY) const;
    double DeviceX(double x) const;
    double DeviceY(double y) const;
    // The device rectangle between two logical corners, either way round.
    DeviceBox BoxOf(PointL corner, PointL opposite) const;
    PointF Device(PointL p) const;
    Ring Device(const std::vector<PointL>& points) const;
    // Points in device units onto the image, each moved by shift first (0.5
    // for the centres of their pixels, where lines run; 0 where fills start).
    Ring OnImage(Ring device, double shift = 0) const;
    double PenWidth() const;
    // Outlines points in device units through the centres of their pixels.
    void StrokeDevice(const Ring& points, bool closed);
    // The Béziers from start through controls (two controls and an end each),
    // as points in device units after start, each curve cut into enough
    // lines to stay within a quarter of an image pixel of it. Nothing when
    // the count is not a whole number of curves or the points would be more
    // than a shape may have.
    std::optional<Ring> Flattened(PointF start, const std::vector<PointL>& controls);

    // Whether shapes go to the path instead of the image.
    bool MakingPath() const { return path_.state == PathState::Open; }
    // Takes count more points into the path; false when it grows too large.
    bool TakePathPoints(std::size_t count);
    // points after start on the open figure, or on a new one from start.
    void ExtendFigure(PointF start, const Ring& points);
    void AddFigure(Ring points, bool closed);
    void DrawPath(bool fill, bool stroke);
    // Fills the ring (when the brush shows) and outlines the other (when the pen does).
    void FillAndOutline(const std::vector<Ring>& fill, const Ring& outline);
    // A rectangle with corners of radii rx and ry, in device units.
    void DrawRounded(const DeviceBox& box, double rx, double ry);

    PlaybackRaster& raster_;
    DeviceFrame frame_;
    State state_;
    std::vector<State> saved_;
    Path path_;
};

}  // namespace vcl::detail
