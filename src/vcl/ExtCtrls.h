// The image control, the paint box and the timer.
#pragma once

#include <memory>

#include "vcl/Controls.h"
#include "vcl/Graphics.h"

namespace vcl {

// Shows its picture's bitmap from its top-left corner, clipped to its size in
// bitmap pixels, each pixel a square of as many whole device pixels as the
// desktop's scale allows, times Zoom; repaints when the picture changes;
// takes no focus.
class TImage : public TControl {
  public:
    explicit TImage(TComponent* AOwner);
    ~TImage() override;
    std::string ClassName() const override { return "TImage"; }

    TPicture* Picture() const { return picture_.get(); }
    // The canvas of the picture's bitmap.
    TCanvas* Canvas();

    // How many times larger than at 1 each bitmap pixel is drawn, 1 to 4; the
    // control keeps its size, so make it that much larger to show as much.
    int Zoom() const { return zoom_; }
    // Out of 1 to 4 raises EInvalidOperation.
    void SetZoom(int value);

    bool SetProperty(const std::string& name, const TFormValue& value) override;

  private:
    // Each windowing half defines this one, and the constructor and the destructor.
    //
    // Draws the control again.
    void Repaint();

    // Reads the picture from the program's resource of that name.
    void LoadPictureResource(const std::string& path);

    std::unique_ptr<TPicture> picture_;
    int zoom_ = 1;
};

// A control that the program draws itself, in OnPaint, and that takes the
// mouse, the wheel and the keyboard. It takes the focus on a click and from
// Tab, and keeps the pointer while a button is held.
//
// The canvas has the control's size in device pixels: at a desktop scale of
// DevicePixelRatio, the control's point (x, y) is the canvas's pixel
// (x * ratio, y * ratio). Drawing each picture pixel as a square of whole
// device pixels keeps it crisp at any scale. What was drawn stays until the
// next paint, which redraws only the area invalidated (the canvas's ClipRect).
class TPaintBox : public TWinControl {
  public:
    explicit TPaintBox(TComponent* AOwner);
    ~TPaintBox() override;
    std::string ClassName() const override { return "TPaintBox"; }

    // The canvas to draw on in OnPaint; its ClipRect is the area to redraw.
    TCanvas* Canvas();
    // Device pixels per control pixel on the screen the control is on (2 at
    // 200 %); 1 where the program is not told of the desktop's scale.
    double DevicePixelRatio() const;

    // Asks for the whole control (or rect, in control pixels) to be painted
    // again when events are next served.
    void Invalidate();
    void InvalidateRect(const TRect& rect);

    TNotifyEvent OnPaint;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TMouseWheelEvent OnMouseWheel;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    bool SetEvent(const std::string& name, const std::any& handler) override;

  protected:
    void UpdateToolTip() override;

  private:
    // Each windowing half defines the constructor, the destructor,
    // DevicePixelRatio, Invalidate and InvalidateRect, and calls PaintArea.

    // A paint: makes the canvas's bitmap width x height device pixels
    // (keeping what it held when the size is the same, otherwise drawing all
    // of it), limits drawing to clip and runs OnPaint. The windowing half
    // shows the bitmap's clipped area afterwards.
    TBitmap& PaintArea(int width, int height, const TRect& clip);

    std::unique_ptr<TBitmap> surface_;
};

// Runs OnTimer every Interval milliseconds while Enabled, from the
// program's message loop (a modal dialog's included), under the message
// guard. A non-visual component.
class TTimer : public TComponent {
  public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;
    std::string ClassName() const override { return "TTimer"; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // At least 1.
    unsigned Interval() const { return interval_; }
    void SetInterval(unsigned value);

    TNotifyEvent OnTimer;

    bool SetProperty(const std::string& name, const TFormValue& value) override;
    bool SetEvent(const std::string& name, const std::any& handler) override;

    // What each windowing half keeps of its timer.
    struct Running;

  private:
    friend struct TimerTicks;  // the Win32 half's timer procedure

    // Each windowing half defines this one, and the constructor and the
    // destructor: starts or stops the toolkit's timer as Enabled and
    // Interval say, and calls Tick from it.
    void ApplyTimer();
    // The toolkit's timer has fired.
    void Tick();

    bool enabled_ = true;
    unsigned interval_ = 1000;
    std::unique_ptr<Running> running_;
};

}  // namespace vcl
