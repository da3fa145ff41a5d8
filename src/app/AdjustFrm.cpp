/*
 * Runs the dialog that adjusts a picture before it goes onto the screen. The PictureAdjuster in
 * adjuster_ holds the settings, and the controls are a view of them. ShowSettings carries the
 * settings to the controls, and TakeSettings carries most of them back. Placement, moves and crops
 * go to the adjuster through calls of their own. After a change, SettingsChanged refreshes the
 * captions and the vux options and has the preview repainted. Mouse positions arrive in box
 * pixels, while painting works in device pixels, so PreviewScale and LayoutOfPreview give both
 * sides one geometry.
 */
#include "app/AdjustFrm.h"

#include <algorithm>
#include <cmath>

#include "app/model/ScreenImage.h"
#include "render/OrderedMatrix.h"
#include "screen/ScreenFile.h"
#include "vcl/Clipbrd.h"
#include "vcl/SysUtils.h"

using namespace vcl;

namespace {

// The gaps round the preview, grey so that white screen pixels show where
// the screen ends.
const TColor kSurround = RGB(128, 128, 128);

// The combo boxes' items, in the order the form description lists them.
constexpr app::Placement kPlacements[] = {app::Placement::AsLoaded, app::Placement::Fit,
                                          app::Placement::Fill, app::Placement::Stretch};
// An item's index in the combo box is its index here, so reordering this table without the form
// description would pair items with the wrong methods and raise no error.
constexpr render::Dither kDithers[] = {render::Dither::None,
                                       render::Dither::FloydSteinberg,
                                       render::Dither::Atkinson,
                                       render::Dither::Bayer,
                                       render::Dither::JarvisJudiceNinke,
                                       render::Dither::Stucki,
                                       render::Dither::Burkes,
                                       render::Dither::Sierra,
                                       render::Dither::SierraTwoRow,
                                       render::Dither::SierraLite,
                                       render::Dither::BlueNoise};

// The frame of the rectangle being dragged to crop to: it shows on black
// and on white.
const TColor kCropFrame = RGB(230, 0, 0);

// Gives N, one past the last item, when the value is not in the table.
template <class T, std::size_t N>
int IndexOf(const T (&values)[N], T value) {
    return static_cast<int>(std::find(values, values + N, value) - values);
}

// The clamp keeps the lookup inside the table: an index of -1, a combo box's value for no
// selection, gives the first entry, and one past the end gives the last.
template <class T, std::size_t N>
T ValueAt(const T (&values)[N], int index) {
    return values[std::clamp(index, 0, static_cast<int>(N) - 1)];
}

}  // namespace

// The form description is read before ShowSettings uses the controls. SettingsChanged has to
// follow, because ShowSettings holds the change handlers back and so leaves the captions and the
// vux options unset.
TAdjustForm::TAdjustForm(TComponent* Owner, std::shared_ptr<const TBitmap> picture,
                         const app::AdjustSettings& settings, const app::AdjustSettings& opening)
    : TForm(Owner),
      adjuster_(std::make_unique<app::PictureAdjuster>(std::move(picture), settings, opening)) {
    ReadFormDescription("AdjustFrm.dfm");
    ShowSettings();
    SettingsChanged();
}

// Ties the names used in the form description to the members and handlers here. The names are
// plain strings, so the compiler does not notice when a control is renamed on one side only.
void TAdjustForm::DefinePublished(TPublished& published) {
    published.Member("PreviewBox", PreviewBox);
    published.Member("PlacementLabel", PlacementLabel);
    published.Member("PlacementBox", PlacementBox);
    published.Member("DitherLabel", DitherLabel);
    published.Member("DitherBox", DitherBox);
    published.Member("BayerSizeLabel", BayerSizeLabel);
    published.Member("BayerSizeBox", BayerSizeBox);
    published.Member("LinearBox", LinearBox);
    published.Member("SerpentineBox", SerpentineBox);
    published.Member("InvertBox", InvertBox);
    published.Member("AutoLevelsBox", AutoLevelsBox);
    published.Member("CropBox", CropBox);
    published.Member("ResetBtn", ResetBtn);
    published.Member("BrightnessLabel", BrightnessLabel);
    published.Member("BrightnessBar", BrightnessBar);
    published.Member("BrightnessValue", BrightnessValue);
    published.Member("ContrastLabel", ContrastLabel);
    published.Member("ContrastBar", ContrastBar);
    published.Member("ContrastValue", ContrastValue);
    published.Member("GammaLabel", GammaLabel);
    published.Member("GammaBar", GammaBar);
    published.Member("GammaValue", GammaValue);
    published.Member("ThresholdLabel", ThresholdLabel);
    published.Member("ThresholdBar", ThresholdBar);
    published.Member("ThresholdValue", ThresholdValue);
    published.Member("SharpenLabel", SharpenLabel);
    published.Member("SharpenBar", SharpenBar);
    published.Member("SharpenValue", SharpenValue);
    published.Member("VuxLabel", VuxLabel);
    published.Member("VuxEdit", VuxEdit);
    published.Member("CopyVuxBtn", CopyVuxBtn);
    published.Member("OkBtn", OkBtn);
    published.Member("CancelBtn", CancelBtn);
    published.Handler("PreviewBoxPaint", this, &TAdjustForm::PreviewBoxPaint);
    published.Handler("PlacementBoxChange", this, &TAdjustForm::PlacementBoxChange);
    published.Handler("DitherBoxChange", this, &TAdjustForm::DitherBoxChange);
    published.Handler("InvertBoxClick", this, &TAdjustForm::InvertBoxClick);
    published.Handler("CropBoxClick", this, &TAdjustForm::CropBoxClick);
    published.Handler("OptionChange", this, &TAdjustForm::OptionChange);
    published.Handler("ToneChange", this, &TAdjustForm::ToneChange);
    published.Handler("ResetBtnClick", this, &TAdjustForm::ResetBtnClick);
    published.Handler("CopyVuxBtnClick", this, &TAdjustForm::CopyVuxBtnClick);
    published.Handler("PreviewBoxMouseDown", this, &TAdjustForm::PreviewBoxMouseDown);
    published.Handler("PreviewBoxMouseUp", this, &TAdjustForm::PreviewBoxMouseUp);
    published.Handler("PreviewBoxMouseMove", this, &TAdjustForm::PreviewBoxMouseMove);
    published.Handler("PreviewBoxKeyDown", this, &TAdjustForm::PreviewBoxKeyDown);
}

// While showing_ is set, the change handlers return at once. Without it, an event raised by one of
// these setters would have TakeSettings read the controls further down, still at their old values,
// and store those over the settings being shown.
void TAdjustForm::ShowSettings() {
    showing_ = true;
    const app::AdjustSettings& s = adjuster_->Settings();
    PlacementBox->SetItemIndex(IndexOf(kPlacements, s.placement));
    DitherBox->SetItemIndex(IndexOf(kDithers, s.dither));
    BayerSizeBox->SetItemIndex(IndexOf(render::kBayerSizes, s.bayerSize));
    LinearBox->SetChecked(s.linear);
    SerpentineBox->SetChecked(s.serpentine);
    InvertBox->SetChecked(s.invert);
    AutoLevelsBox->SetChecked(s.autoLevels);
    CropBox->SetChecked(s.crop.has_value());
    BrightnessBar->SetPosition(s.brightness);
    ContrastBar->SetPosition(s.contrast);
    GammaBar->SetPosition(s.gammaHundredths);
    ThresholdBar->SetPosition(s.threshold);
    SharpenBar->SetPosition(s.sharpen);
    showing_ = false;
}

void TAdjustForm::TakeSettings() {
    if (showing_) {
        return;
    }
    // Starts from the current settings, not from empty ones, so that the fields not read below,
    // placement and crop among them, keep their values.
    app::AdjustSettings s = adjuster_->Settings();
    s.dither = ValueAt(kDithers, DitherBox->ItemIndex());
    s.bayerSize = ValueAt(render::kBayerSizes, BayerSizeBox->ItemIndex());
    s.linear = LinearBox->Checked();
    s.serpentine = SerpentineBox->Checked();
    s.invert = InvertBox->Checked();
    s.autoLevels = AutoLevelsBox->Checked();
    s.brightness = BrightnessBar->Position();
    s.contrast = ContrastBar->Position();
    s.gammaHundredths = GammaBar->Position();
    s.threshold = ThresholdBar->Position();
    s.sharpen = SharpenBar->Position();
    adjuster_->SetSettings(s);
    SettingsChanged();
}

void TAdjustForm::SettingsChanged() {
    const app::AdjustSettings& s = adjuster_->Settings();
    VuxEdit->SetText(adjuster_->VuxOptions());
    BrightnessValue->SetCaption(std::to_string(s.brightness));
    ContrastValue->SetCaption(std::to_string(s.contrast));
    // Gamma is kept as a whole number of hundredths: 105 gives 1 and 5, shown as 1.05. The %02d
    // keeps the zero.
    GammaValue->SetCaption(
        vcl::Format("%d.%02d", s.gammaHundredths / 100, s.gammaHundredths % 100));
    ThresholdValue->SetCaption(std::to_string(s.threshold));
    SharpenValue->SetCaption(std::to_string(s.sharpen));
    PreviewBox->Invalidate();
}

// How many device pixels one screen pixel takes on each side, a whole number so that all are drawn
// equally large. Rounding down counts only complete device pixels: a box 301 wide at a ratio of
// 1.25 has 376. The result is at least 1, even in a box too small for the screen, so callers can
// divide by it.
int TAdjustForm::PreviewScale() const {
    const double ratio = PreviewBox->DevicePixelRatio();
    const int across = static_cast<int>(std::floor(PreviewBox->Width() * ratio)) / screen::kWidth;
    const int down = static_cast<int>(std::floor(PreviewBox->Height() * ratio)) / screen::kHeight;
    return std::max(1, std::min(across, down));
}

// Sizes are rounded up here, unlike in PreviewScale, so that the surround also covers a partly
// used last device pixel: 301 at 1.25 gives 377. The screen is centred in what is left over, and
// the margins turn negative when the box is smaller than the screen.
TAdjustForm::PreviewLayout TAdjustForm::LayoutOfPreview() const {
    const double ratio = PreviewBox->DevicePixelRatio();
    const int width = static_cast<int>(std::ceil(PreviewBox->Width() * ratio));
    const int height = static_cast<int>(std::ceil(PreviewBox->Height() * ratio));
    const int scale = PreviewScale();
    return {width, height, scale, (width - screen::kWidth * scale) / 2,
            (height - screen::kHeight * scale) / 2};
}

void TAdjustForm::PreviewBoxPaint(TObject*) {
    TCanvas* canvas = PreviewBox->Canvas();
    const auto [width, height, scale, left, top] = LayoutOfPreview();
    canvas->Brush()->SetColor(kSurround);
    canvas->FillRect({0, 0, width, height});
    const std::unique_ptr<TBitmap> preview = app::BitmapOf(adjuster_->Preview());
    canvas->StretchDraw({left, top, left + screen::kWidth * scale, top + screen::kHeight * scale},
                        preview.get());
    if (cropping_) {
        // The drag may run in any direction and leave the screen, so the corners are sorted and
        // clamped for drawing only; the stored ones stay as they are. Both end pixels belong to
        // the frame, hence the + 1 below: from 10 back to 4 at scale 3, it runs from left + 12 to
        // left + 33, seven pixels wide.
        const int x0 = std::clamp(std::min(cropCorner_.x, cropEnd_.x), 0, screen::kWidth - 1);
        const int y0 = std::clamp(std::min(cropCorner_.y, cropEnd_.y), 0, screen::kHeight - 1);
        const int x1 = std::clamp(std::max(cropCorner_.x, cropEnd_.x), 0, screen::kWidth - 1);
        const int y1 = std::clamp(std::max(cropCorner_.y, cropEnd_.y), 0, screen::kHeight - 1);
        canvas->Brush()->SetColor(kCropFrame);
        canvas->FrameRect(
            {left + x0 * scale, top + y0 * scale, left + (x1 + 1) * scale, top + (y1 + 1) * scale});
    }
}

// Rounds down instead of towards zero, so a point just outside the left or top edge does not count
// as pixel 0: with a margin of 10 and scale 3, device pixel 9 gives -1. The result can lie outside
// the screen.
render::Offset TAdjustForm::ScreenPixelAt(int X, int Y) const {
    const double ratio = PreviewBox->DevicePixelRatio();
    const PreviewLayout layout = LayoutOfPreview();
    return {static_cast<int>(std::floor((X * ratio - layout.left) / layout.scale)),
            static_cast<int>(std::floor((Y * ratio - layout.top) / layout.scale))};
}

void TAdjustForm::PreviewBoxMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (Button != mbLeft) {
        return;
    }
    // The box is looked at only when the button goes down; the drag then stays a crop or a move
    // until the button is released.
    if (CropBox->Checked()) {
        cropping_ = true;
        cropCorner_ = cropEnd_ = ScreenPixelAt(X, Y);
        PreviewBox->Invalidate();
        return;
    }
    dragging_ = true;
    dragX_ = X;
    dragY_ = Y;
    draggedX_ = 0;
    draggedY_ = 0;
}

void TAdjustForm::PreviewBoxMouseMove(TObject*, TShiftState, int X, int Y) {
    if (cropping_) {
        const render::Offset at = ScreenPixelAt(X, Y);
        if (at != cropEnd_) {
            cropEnd_ = at;
            PreviewBox->Invalidate();
        }
        return;
    }
    if (!dragging_) {
        return;
    }
    // Box pixels to screen pixels: the preview draws each screen pixel as
    // PreviewScale device pixels.
    const double boxPixelsPerScreenPixel = PreviewScale() / PreviewBox->DevicePixelRatio();
    // Measured from where the drag began, not from the last event, so fractions of a screen pixel
    // are not lost in slow drags. At 2 box pixels per screen pixel, a drag of 5 gives 2; if 1 was
    // already applied, MoveBy gets the remaining 1.
    const int x = static_cast<int>(std::trunc((X - dragX_) / boxPixelsPerScreenPixel));
    const int y = static_cast<int>(std::trunc((Y - dragY_) / boxPixelsPerScreenPixel));
    if (x == draggedX_ && y == draggedY_) {
        return;
    }
    adjuster_->MoveBy(x - draggedX_, y - draggedY_);
    draggedX_ = x;
    draggedY_ = y;
    SettingsChanged();
}

void TAdjustForm::PreviewBoxMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (Button != mbLeft) {
        return;
    }
    dragging_ = false;
    if (cropping_) {
        cropping_ = false;
        // The release position counts, even if no move event reported it.
        cropEnd_ = ScreenPixelAt(X, Y);
        // A click without a drag crops nothing.
        if (cropEnd_ != cropCorner_) {
            adjuster_->CropTo(cropCorner_, cropEnd_);
        }
        // Also needed when nothing was cropped, since the repaint removes the frame.
        SettingsChanged();
    }
}

void TAdjustForm::PreviewBoxKeyDown(TObject*, WORD& Key, TShiftState Shift) {
    const int step = (Shift & ssShift) != 0 ? kShiftStep : kStep;
    int dx = 0;
    int dy = 0;
    switch (Key) {
        case VK_LEFT:
            dx = -step;
            break;
        case VK_RIGHT:
            dx = step;
            break;
        case VK_UP:
            dy = -step;
            break;
        case VK_DOWN:
            dy = step;
            break;
        default:
            return;
    }
    // A key of 0 tells the VCL that the key has been dealt with, so an arrow does not also move
    // the focus. Other keys have returned above, unchanged.
    Key = 0;
    adjuster_->MoveBy(dx, dy);
    SettingsChanged();
}

void TAdjustForm::PlacementBoxChange(TObject*) {
    if (showing_) {
        return;
    }
    // Placement has its own call because TakeSettings leaves it out.
    adjuster_->SetPlacement(ValueAt(kPlacements, PlacementBox->ItemIndex()));
    SettingsChanged();
}

void TAdjustForm::DitherBoxChange(TObject*) {
    TakeSettings();
}

void TAdjustForm::InvertBoxClick(TObject*) {
    TakeSettings();
}

void TAdjustForm::CropBoxClick(TObject*) {
    // ShowSettings also sets this box; without the check, unchecking it there could clear the
    // crop.
    if (showing_) {
        return;
    }
    // Checked, a drag on the preview crops; unchecked, the whole picture is used.
    if (!CropBox->Checked()) {
        adjuster_->ClearCrop();
        SettingsChanged();
    }
}

void TAdjustForm::OptionChange(TObject*) {
    TakeSettings();
}

void TAdjustForm::ToneChange(TObject*) {
    TakeSettings();
}

void TAdjustForm::ResetBtnClick(TObject*) {
    adjuster_->Reset();
    // The controls do not follow the adjuster by themselves, so they are set again before the
    // captions and the preview are refreshed.
    ShowSettings();
    SettingsChanged();
}

void TAdjustForm::CopyVuxBtnClick(TObject*) {
    Clipboard()->SetAsText(VuxEdit->Text());
}
