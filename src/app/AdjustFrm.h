// The Adjust Picture dialog: a live preview of the screen a picture gives
// with the placement, position, crop, tone, auto levels, threshold,
// sharpening, dithering (its Bayer size, linear light, serpentine rows) and
// invert the user sets, and the vux convert options that give the same
// bytes. The work is done by app::PictureAdjuster; this form shows it and
// takes the input.
#pragma once

#include <memory>

#include "app/model/PictureAdjuster.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

class TAdjustForm : public vcl::TForm {
  public:
    // Published members, in the order the form description creates them.
    vcl::TPaintBox* PreviewBox = nullptr;
    vcl::TLabel* PlacementLabel = nullptr;
    vcl::TComboBox* PlacementBox = nullptr;
    vcl::TLabel* DitherLabel = nullptr;
    vcl::TComboBox* DitherBox = nullptr;
    vcl::TLabel* BayerSizeLabel = nullptr;
    vcl::TComboBox* BayerSizeBox = nullptr;
    vcl::TCheckBox* LinearBox = nullptr;
    vcl::TCheckBox* SerpentineBox = nullptr;
    vcl::TCheckBox* InvertBox = nullptr;
    vcl::TCheckBox* AutoLevelsBox = nullptr;
    vcl::TCheckBox* CropBox = nullptr;
    vcl::TButton* ResetBtn = nullptr;
    vcl::TLabel* BrightnessLabel = nullptr;
    vcl::TTrackBar* BrightnessBar = nullptr;
    vcl::TLabel* BrightnessValue = nullptr;
    vcl::TLabel* ContrastLabel = nullptr;
    vcl::TTrackBar* ContrastBar = nullptr;
    vcl::TLabel* ContrastValue = nullptr;
    vcl::TLabel* GammaLabel = nullptr;
    vcl::TTrackBar* GammaBar = nullptr;
    vcl::TLabel* GammaValue = nullptr;
    vcl::TLabel* ThresholdLabel = nullptr;
    vcl::TTrackBar* ThresholdBar = nullptr;
    vcl::TLabel* ThresholdValue = nullptr;
    vcl::TLabel* SharpenLabel = nullptr;
    vcl::TTrackBar* SharpenBar = nullptr;
    vcl::TLabel* SharpenValue = nullptr;
    vcl::TLabel* VuxLabel = nullptr;
    vcl::TEdit* VuxEdit = nullptr;
    vcl::TButton* CopyVuxBtn = nullptr;
    vcl::TButton* OkBtn = nullptr;
    vcl::TButton* CancelBtn = nullptr;

    // Published handlers.
    void PreviewBoxPaint(vcl::TObject* Sender);
    void PreviewBoxMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift,
                             int X, int Y);
    void PreviewBoxMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void PreviewBoxMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift,
                           int X, int Y);
    void PreviewBoxKeyDown(vcl::TObject* Sender, vcl::WORD& Key, vcl::TShiftState Shift);
    void PlacementBoxChange(vcl::TObject* Sender);
    void DitherBoxChange(vcl::TObject* Sender);
    void InvertBoxClick(vcl::TObject* Sender);
    void CropBoxClick(vcl::TObject* Sender);
    void OptionChange(vcl::TObject* Sender);
    void ToneChange(vcl::TObject* Sender);
    void ResetBtnClick(vcl::TObject* Sender);
    void CopyVuxBtnClick(vcl::TObject* Sender);

    // Opens on settings; Reset goes back to opening.
    TAdjustForm(vcl::TComponent* Owner, std::shared_ptr<const vcl::TBitmap> picture,
                const app::AdjustSettings& settings, const app::AdjustSettings& opening = {});
    std::string ClassName() const override { return "TAdjustForm"; }
    void DefinePublished(vcl::TPublished& published) override;

    app::PictureAdjuster& Adjuster() { return *adjuster_; }

    // Screen pixels a press of an arrow key moves the picture; with Shift, a
    // page's height.
    static constexpr int kStep = 1;
    static constexpr int kShiftStep = 8;

  private:
    // Sets every control to the adjuster's settings.
    void ShowSettings();
    // The settings the tone controls, dithering and check boxes show.
    void TakeSettings();
    // Brings the preview, the sliders' values and the vux options up to
    // date. The Bayer size, linear light and serpentine rows are kept for
    // the dithers they do not apply to, and left out of the options.
    void SettingsChanged();
    // The screen pixel under a point of the box, as far off it as the point is.
    render::Offset ScreenPixelAt(int X, int Y) const;
    // Device pixels per screen pixel in the preview: the largest whole
    // number the box holds at its device pixel ratio.
    int PreviewScale() const;
    // The preview box in device pixels and the screen centred in it.
    struct PreviewLayout {
        int width;
        int height;
        int scale;  // PreviewScale
        int left;   // of the screen's top left corner
        int top;
    };
    PreviewLayout LayoutOfPreview() const;

    std::unique_ptr<app::PictureAdjuster> adjuster_;
    bool showing_ = false;  // ShowSettings is setting the controls
    bool dragging_ = false;
    // A drag with Crop checked draws the rectangle to crop to, from corner
    // to the pixel under the pointer, in screen pixels.
    bool cropping_ = false;
    render::Offset cropCorner_;
    render::Offset cropEnd_;
    int dragX_ = 0;  // where the drag started, in the box's pixels
    int dragY_ = 0;
    int draggedX_ = 0;  // screen pixels the drag has moved the picture so far
    int draggedY_ = 0;
};
