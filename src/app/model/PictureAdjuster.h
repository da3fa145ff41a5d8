// The Adjust Picture dialog's working part, free of any windowing toolkit:
// the kept picture, the settings the user changes, the 96 x 48 preview they
// give (exactly the screen OK applies) and moving the picture by a drag or
// the arrow keys. Only the preview's 96 x 48 pixels are quantised again for
// a change of tone, threshold, dithering or invert. A scaled picture is
// kept at its scaled size, so a move only places it again; the picture is
// scaled again only when its placement changes.
#pragma once

#include <memory>
#include <optional>

#include "app/model/AdjustSettings.h"
#include "render/MonoImage.h"
#include "render/PixelRows.h"
#include "render/Render.h"
#include "render/RgbImage.h"
#include "vcl/Graphics.h"

namespace app {

class PictureAdjuster {
  public:
    // Reset goes back to opening, the settings the dialog opened on for
    // this picture (OpeningSettings).
    PictureAdjuster(std::shared_ptr<const vcl::TBitmap> picture, const AdjustSettings& settings,
                    const AdjustSettings& opening = {});

    const vcl::TBitmap& Picture() const { return *picture_; }
    const AdjustSettings& Settings() const { return settings_; }
    // Any change of settings; the preview follows.
    void SetSettings(const AdjustSettings& settings);
    // A new placement puts the picture where that placement puts it.
    void SetPlacement(Placement placement);
    // Back to the opening settings.
    void Reset() { SetSettings(opening_); }
    const AdjustSettings& Opening() const { return opening_; }

    // Uses only the part of the picture under the screen pixels from corner
    // to corner (either way round, both included), as the preview shows it
    // now; a crop already set is cropped further. The placement then puts
    // that part anew. False, changing nothing, when no pixel of the picture
    // lies there.
    bool CropTo(render::Offset corner, render::Offset opposite);
    void ClearCrop();

    // Moves the placed picture by (dx, dy) screen pixels from where it is
    // now. It stays at least partly on the screen.
    void MoveBy(int dx, int dy);
    // Where the placed picture's top-left corner is now, in screen pixels.
    render::Offset Position() const;

    // The screen these settings give, equal to vux convert with VuxOptions.
    const render::MonoImage& Preview();
    std::string VuxOptions() const { return VuxOptionsOf(settings_); }

    // Scaled pictures larger than this many pixels (a fill of a very long
    // picture) are shaped afresh for every move instead of kept. Fuzz builds
    // (VUX_FUZZ_CAPS) take both ways with a cap of a few screens, so that no
    // input shapes a million pixels.
#ifndef VUX_FUZZ_CAPS
    static constexpr long long kMaxKeptScaledPixels = 1 << 20;
#else
    static constexpr long long kMaxKeptScaledPixels = 1 << 14;
#endif

  private:
    // The screen's pixels before quantising, from the kept scaled picture;
    // false when none can be kept for these options.
    bool PlaceScaled(const render::RenderOptions& options, render::RgbImage& target);

    std::shared_ptr<const vcl::TBitmap> picture_;
    render::BitmapRows rows_;
    render::StagedRender staged_;
    // The picture scaled to its landing's size, for scaledFor_.
    std::optional<render::Scaling> scaledFor_;
    render::RgbImage scaled_;
    AdjustSettings settings_;
    AdjustSettings opening_;
    bool previewValid_ = false;
    render::MonoImage preview_;
};

}  // namespace app
