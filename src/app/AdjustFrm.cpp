#include "app/AdjustFrm.h"

#include <algorithm>
#include <cmath>

#include "app/model/ScreenImage.h"
#include "screen/ScreenFile.h"
#include "vcl/Clipbrd.h"

using namespace vcl;

namespace {

// The gaps round the preview, grey so that white screen pixels show where
// the screen ends.
const TColor kSurround = RGB(128, 128, 128);

// The combo boxes' items, in the order the form description lists them.
constexpr app::Placement kPlacements[] = {app::Placement::AsLoaded, app::Placement::Fit,
                                          app::Placement::Fill, app::Placement::Stretch};
constexpr render::Dither kDithers[] = {render::Dither::None, render::Dither::FloydSteinberg,
                                       render::Dither::Atkinson, render::Dither::Bayer};

template <class T, std::size_t N>
int IndexOf(const T (&values)[N], T value) {
    return static_cast<int>(std::find(values, values + N, value) - values);
}

template <class T, std::size_t N>
T ValueAt(const T (&values)[N], int index) {
    return values[std::clamp(index, 0, static_cast<int>(N) - 1)];
}

}  // namespace

TAdjustForm::TAdjustForm(TComponent* Owner, std::shared_ptr<const TBitmap> picture,
                         const app::AdjustSettings& settings)
    : TForm(Owner),
      adjuster_(std::make_unique<app::PictureAdjuster>(std::move(picture), settings)) {
    ReadFormDescription("AdjustFrm.dfm");
    ShowSettings();
    SettingsChanged();
}

void TAdjustForm::DefinePublished(TPublished& published) {
    published.Member("PreviewBox", PreviewBox);
    published.Member("PlacementLabel", PlacementLabel);
    published.Member("PlacementBox", PlacementBox);
    published.Member("DitherLabel", DitherLabel);
    published.Member("DitherBox", DitherBox);
    published.Member("InvertBox", InvertBox);
    published.Member("ResetBtn", ResetBtn);
    published.Member("BrightnessLabel", BrightnessLabel);
    published.Member("BrightnessBar", BrightnessBar);
    published.Member("ContrastLabel", ContrastLabel);
    published.Member("ContrastBar", ContrastBar);
    published.Member("GammaLabel", GammaLabel);
    published.Member("GammaBar", GammaBar);
    published.Member("ThresholdLabel", ThresholdLabel);
    published.Member("ThresholdBar", ThresholdBar);
    published.Member("VuxLabel", VuxLabel);
    published.Member("VuxEdit", VuxEdit);
    published.Member("CopyVuxBtn", CopyVuxBtn);
    published.Member("OkBtn", OkBtn);
    published.Member("CancelBtn", CancelBtn);
    published.Handler("PreviewBoxPaint", this, &TAdjustForm::PreviewBoxPaint);
    published.Handler("PlacementBoxChange", this, &TAdjustForm::PlacementBoxChange);
    published.Handler("DitherBoxChange", this, &TAdjustForm::DitherBoxChange);
    published.Handler("InvertBoxClick", this, &TAdjustForm::InvertBoxClick);
    published.Handler("ToneChange", this, &TAdjustForm::ToneChange);
    published.Handler("ResetBtnClick", this, &TAdjustForm::ResetBtnClick);
    published.Handler("CopyVuxBtnClick", this, &TAdjustForm::CopyVuxBtnClick);
    published.Handler("PreviewBoxMouseDown", this, &TAdjustForm::PreviewBoxMouseDown);
    published.Handler("PreviewBoxMouseUp", this, &TAdjustForm::PreviewBoxMouseUp);
    published.Handler("PreviewBoxMouseMove", this, &TAdjustForm::PreviewBoxMouseMove);
    published.Handler("PreviewBoxKeyDown", this, &TAdjustForm::PreviewBoxKeyDown);
}

void TAdjustForm::ShowSettings() {
    showing_ = true;
    const app::AdjustSettings& s = adjuster_->Settings();
    PlacementBox->SetItemIndex(IndexOf(kPlacements, s.placement));
    DitherBox->SetItemIndex(IndexOf(kDithers, s.dither));
    InvertBox->SetChecked(s.invert);
    BrightnessBar->SetPosition(s.brightness);
    ContrastBar->SetPosition(s.contrast);
    GammaBar->SetPosition(s.gammaHundredths);
    ThresholdBar->SetPosition(s.threshold);
    showing_ = false;
}

void TAdjustForm::TakeSettings() {
    if (showing_) {
        return;
    }
    app::AdjustSettings s = adjuster_->Settings();
    s.dither = ValueAt(kDithers, DitherBox->ItemIndex());
    s.invert = InvertBox->Checked();
    s.brightness = BrightnessBar->Position();
    s.contrast = ContrastBar->Position();
    s.gammaHundredths = GammaBar->Position();
    s.threshold = ThresholdBar->Position();
    adjuster_->SetSettings(s);
    SettingsChanged();
}

void TAdjustForm::SettingsChanged() {
    VuxEdit->SetText(adjuster_->VuxOptions());
    PreviewBox->Invalidate();
}

int TAdjustForm::PreviewScale() const {
    const double ratio = PreviewBox->DevicePixelRatio();
    const int across = static_cast<int>(std::floor(PreviewBox->Width() * ratio)) / screen::kWidth;
    const int down = static_cast<int>(std::floor(PreviewBox->Height() * ratio)) / screen::kHeight;
    return std::max(1, std::min(across, down));
}

void TAdjustForm::PreviewBoxPaint(TObject*) {
    TCanvas* canvas = PreviewBox->Canvas();
    const double ratio = PreviewBox->DevicePixelRatio();
    const int width = static_cast<int>(std::ceil(PreviewBox->Width() * ratio));
    const int height = static_cast<int>(std::ceil(PreviewBox->Height() * ratio));
    const int scale = PreviewScale();
    const int left = (width - screen::kWidth * scale) / 2;
    const int top = (height - screen::kHeight * scale) / 2;
    canvas->Brush()->SetColor(kSurround);
    canvas->FillRect({0, 0, width, height});
    const std::unique_ptr<TBitmap> preview = app::BitmapOf(adjuster_->Preview());
    canvas->StretchDraw({left, top, left + screen::kWidth * scale, top + screen::kHeight * scale},
                        preview.get());
}

void TAdjustForm::PreviewBoxMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
    if (Button != mbLeft) {
        return;
    }
    dragging_ = true;
    dragX_ = X;
    dragY_ = Y;
    draggedX_ = 0;
    draggedY_ = 0;
}

void TAdjustForm::PreviewBoxMouseMove(TObject*, TShiftState, int X, int Y) {
    if (!dragging_) {
        return;
    }
    // Box pixels to screen pixels: the preview draws each screen pixel as
    // PreviewScale device pixels.
    const double boxPixelsPerScreenPixel = PreviewScale() / PreviewBox->DevicePixelRatio();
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

void TAdjustForm::PreviewBoxMouseUp(TObject*, TMouseButton Button, TShiftState, int, int) {
    if (Button == mbLeft) {
        dragging_ = false;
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
    Key = 0;
    adjuster_->MoveBy(dx, dy);
    SettingsChanged();
}

void TAdjustForm::PlacementBoxChange(TObject*) {
    if (showing_) {
        return;
    }
    adjuster_->SetPlacement(ValueAt(kPlacements, PlacementBox->ItemIndex()));
    SettingsChanged();
}

void TAdjustForm::DitherBoxChange(TObject*) {
    TakeSettings();
}

void TAdjustForm::InvertBoxClick(TObject*) {
    TakeSettings();
}

void TAdjustForm::ToneChange(TObject*) {
    TakeSettings();
}

void TAdjustForm::ResetBtnClick(TObject*) {
    adjuster_->Reset();
    ShowSettings();
    SettingsChanged();
}

void TAdjustForm::CopyVuxBtnClick(TObject*) {
    Clipboard()->SetAsText(VuxEdit->Text());
}
