// The parts of vcl/ExtCtrls.h's TPaintBox that no toolkit touches: the
// surface it paints on and its form-description events.
#include <algorithm>

#include "vcl/ExtCtrls.h"
#include "vcl/core/FormDescriptionValues.h"
#include "vcl/shared/AccessibleNames.h"

namespace vcl {

// This is the canvas that PaintArea clips before it runs OnPaint, so a handler that draws through
// it is held to the area being repainted.
TCanvas* TPaintBox::Canvas() {
    return surface_->Canvas();
}

TBitmap& TPaintBox::PaintArea(int width, int height, const TRect& clip) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    TRect area = clip;
    // A new size makes the whole surface the area, whatever clip says: going from 100 x 50 to 120
    // x 50 with a clip of 10 x 10 repaints all 120 x 50.
    if (surface_->Width() != width || surface_->Height() != height) {
        surface_->SetSize(width, height);
        area = TRect{0, 0, width, height};
    }
    // With nothing to repaint, OnPaint does not run and the surface keeps its earlier pixels.
    if (area.Left >= area.Right || area.Top >= area.Bottom) {
        return *surface_;
    }
    TCanvas* canvas = surface_->Canvas();
    canvas->SetClipRect(area);
    if (OnPaint) {
        OnPaint(this);
    }
    canvas->SetClipRect({});
    return *surface_;
}

void TPaintBox::UpdateToolTip() {
    TWinControl::UpdateToolTip();
    UpdateAccessibleName(*this);
}

// A name not listed here goes to TWinControl, whose answer is returned as it is.
bool TPaintBox::SetEvent(const std::string& name, const std::any& handler) {
    if (name == "OnPaint") {
        BindHandler(OnPaint, handler);
    } else if (name == "OnMouseDown") {
        BindHandler(OnMouseDown, handler);
    } else if (name == "OnMouseMove") {
        BindHandler(OnMouseMove, handler);
    } else if (name == "OnMouseUp") {
        BindHandler(OnMouseUp, handler);
    } else if (name == "OnMouseWheel") {
        BindHandler(OnMouseWheel, handler);
    } else if (name == "OnKeyDown") {
        BindHandler(OnKeyDown, handler);
    } else if (name == "OnKeyUp") {
        BindHandler(OnKeyUp, handler);
    } else if (name == "OnKeyPress") {
        BindHandler(OnKeyPress, handler);
    } else {
        return TWinControl::SetEvent(name, handler);
    }
    return true;
}

}  // namespace vcl
