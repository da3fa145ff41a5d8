/*
 * Turns user choices into new settings and renders the preview from them when it is next asked
 * for. The editing methods copy settings_, change the copy and pass it to SetSettings, which marks
 * the preview stale if something differs. An offset in the settings overrides the corner the
 * placement gives, so a change of placement or crop drops it. Preview first tries PlaceScaled,
 * which reuses a kept scaled picture, and otherwise renders through staged_.
 */
#include "app/model/PictureAdjuster.h"

#include <algorithm>

#include "render/Shape.h"
#include "screen/ScreenFile.h"

namespace app {

// The picture must not be null, since it is dereferenced here. rows_ is built from *picture_ and
// staged_ from rows_, so the class must keep declaring these three members in this order.
PictureAdjuster::PictureAdjuster(std::shared_ptr<const vcl::TBitmap> picture,
                                 const AdjustSettings& settings, const AdjustSettings& opening)
    : picture_(std::move(picture)),
      rows_(*picture_),
      staged_(rows_),
      settings_(settings),
      opening_(opening) {}

void PictureAdjuster::SetSettings(const AdjustSettings& settings) {
    if (settings == settings_) {
        return;
    }
    settings_ = settings;
    previewValid_ = false;
}

void PictureAdjuster::SetPlacement(Placement placement) {
    AdjustSettings settings = settings_;
    settings.placement = placement;
    settings.offset.reset();
    SetSettings(settings);
}

render::Offset PictureAdjuster::Position() const {
    if (settings_.offset) {
        return *settings_.offset;
    }
    const render::Landing landing =
        render::LandingOf(picture_->Width(), picture_->Height(), OptionsOf(settings_));
    return {static_cast<int>(landing.left), static_cast<int>(landing.top)};
}

void PictureAdjuster::MoveBy(int dx, int dy) {
    AdjustSettings settings = settings_;
    // With the offset cleared, landing tells where the placement alone would put the picture.
    // Position below reads settings_, not this copy, so the move still starts from where an
    // earlier drag left it.
    settings.offset.reset();
    const render::Landing landing =
        render::LandingOf(picture_->Width(), picture_->Height(), OptionsOf(settings));
    const render::Offset from = Position();
    // At least one column and one row of the picture stays on the screen.
    const auto keep = [](long long value, long long size, int screenSize) {
        // For a picture 10 wide on a screen 96 wide the corner may run from 1 - 10 = -9 to 95. The
        // min with 0 keeps the lower bound valid for a size of 0.
        const long long lowest = std::min<long long>(0, 1 - size);
        return static_cast<int>(std::clamp<long long>(value, lowest, screenSize - 1));
    };
    const render::Offset to{
        keep(static_cast<long long>(from.x) + dx, landing.width, screen::kWidth),
        keep(static_cast<long long>(from.y) + dy, landing.height, screen::kHeight)};
    // Back where the placement puts it, the picture asks for no offset, so
    // "as loaded" gives the window's own result again.
    if (to.x != landing.left || to.y != landing.top) {
        settings.offset = to;
    }
    SetSettings(settings);
}

bool PictureAdjuster::CropTo(render::Offset corner, render::Offset opposite) {
    const render::RenderOptions options = OptionsOf(settings_);
    const render::CropRect part =
        render::UsedPart(picture_->Width(), picture_->Height(), options.crop);
    const render::Landing landing =
        render::LandingOf(picture_->Width(), picture_->Height(), options);
    // span divides by these sizes, so an empty landing must end here.
    if (landing.width <= 0 || landing.height <= 0) {
        return false;
    }
    // Screen pixels to the picture's, through the landing: the first pixel
    // whose span starts in the first screen pixel, to the last whose span
    // ends in the last one.
    const auto span = [](long long from, long long to, long long landed, long long place, int size,
                         int start) {
        // With 200 picture pixels landed on 96 at place 0, screen pixels 10 to 19 give first 10
        // and last 20, so begin is 2000 / 96 = 20 and end is 4000 / 96 rounded up, 42: a width of
        // 22. A selection wholly beside the landing clamps first and last to the same edge and
        // gives a width of 0.
        const long long first = std::clamp(std::min(from, to) - place, 0LL, landed);
        const long long last = std::clamp(std::max(from, to) + 1 - place, 0LL, landed);
        const long long begin = first * size / landed;
        const long long end = (last * size + landed - 1) / landed;
        return std::pair<int, int>(start + static_cast<int>(begin), static_cast<int>(end - begin));
    };
    const auto [x, width] =
        span(corner.x, opposite.x, landing.width, landing.left, part.width, part.x);
    const auto [y, height] =
        span(corner.y, opposite.y, landing.height, landing.top, part.height, part.y);
    if (width <= 0 || height <= 0) {
        return false;
    }
    AdjustSettings settings = settings_;
    settings.crop = render::CropRect{x, y, width, height};
    settings.offset.reset();
    SetSettings(settings);
    return true;
}

void PictureAdjuster::ClearCrop() {
    // Without a crop nothing is touched, so a picture the user has moved keeps its offset.
    if (!settings_.crop) {
        return;
    }
    AdjustSettings settings = settings_;
    settings.crop.reset();
    settings.offset.reset();
    SetSettings(settings);
}

bool PictureAdjuster::PlaceScaled(const render::RenderOptions& options, render::RgbImage& target) {
    if (!options.scaling || options.crop || options.size) {
        return false;
    }
    const render::Landing landing =
        render::LandingOf(picture_->Width(), picture_->Height(), options);
    if (landing.width <= 0 || landing.height <= 0 ||
        landing.width * landing.height > kMaxKeptScaledPixels) {
        return false;
    }
    // Shaping gives each pixel of the landing from its place in the landing
    // alone, so the picture stretched to the landing's size, then put at the
    // landing's corner, is what shaping gives at any offset.
    if (scaledFor_ != options.scaling || scaled_.width != landing.width ||
        scaled_.height != landing.height) {
        render::RenderOptions stretched;
        stretched.size =
            render::PictureSize{static_cast<int>(landing.width), static_cast<int>(landing.height)};
        stretched.scaling =
            render::Scaling{render::Placement::Stretch, options.scaling->resampling};
        scaled_ = render::Shape(rows_, stretched);
        scaledFor_ = options.scaling;
    }
    target = render::RgbImage(screen::kWidth, screen::kHeight);
    for (int y = 0; y < target.height; ++y) {
        // A negative corner means the picture is cut off there: with top at -20, screen row 0
        // reads row 20 of scaled_. Screen pixels outside the landing keep what a new RgbImage
        // holds.
        const long long sy = y - landing.top;
        if (sy < 0 || sy >= landing.height) {
            continue;
        }
        for (int x = 0; x < target.width; ++x) {
            const long long sx = x - landing.left;
            if (sx >= 0 && sx < landing.width) {
                target.At(x, y) = scaled_.At(static_cast<int>(sx), static_cast<int>(sy));
            }
        }
    }
    return true;
}

const render::MonoImage& PictureAdjuster::Preview() {
    if (!previewValid_) {
        const render::RenderOptions options = OptionsOf(settings_);
        render::RgbImage target;
        if (PlaceScaled(options, target)) {
            preview_ = render::Quantize(target, options, staged_.AutoLevels(options));
        } else {
            preview_ = staged_.Render(options);
        }
        previewValid_ = true;
    }
    return preview_;
}

}  // namespace app
