// The drawing state of a metafile playback, as a device context keeps it:
// the map mode, the window and viewport, the pen, the brush, the fill mode
// and the current position, with the saved states. Draws the shapes that the
// records name in logical coordinates, mapped through that state onto the
// raster's image. Both metafile players share it.
#pragma once

#include <cstdint>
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

    // Logical units to device units, per axis: x' = x * scale + offset.
    double ScaleX() const;
    double ScaleY() const;
    // A continuous point in device units onto the image.
    PointF Image(double deviceX, double deviceY) const;
    double DeviceX(double x) const;
    double DeviceY(double y) const;
    // A logical point as its area starts (fills) and as its pixel's centre (lines).
    PointF Corner(PointL p) const;
    PointF Centre(PointL p) const;
    // The device rectangle between two logical corners, either way round.
    DeviceBox BoxOf(PointL corner, PointL opposite) const;
    double PenWidth() const;
    void StrokeCentres(const std::vector<PointL>& points, bool closed);
    // Fills the ring (when the brush shows) and outlines the other (when the pen does).
    void FillAndOutline(const std::vector<Ring>& fill, const Ring& outline);
    // A rectangle with corners of radii rx and ry, in device units.
    void DrawRounded(const DeviceBox& box, double rx, double ry);

    PlaybackRaster& raster_;
    DeviceFrame frame_;
    State state_;
    std::vector<State> saved_;
};

}  // namespace vcl::detail
