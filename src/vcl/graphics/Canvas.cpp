#include "vcl/Graphics.h"

namespace vcl {

TRect TCanvas::ClipRect() const {
    return TRect{0, 0, bitmap_.Width(), bitmap_.Height()};
}

void TCanvas::FillRect(const TRect& rect) {
    bitmap_.Fill(rect, brush_.Color());
}

TColor TCanvas::Pixels(int X, int Y) const {
    return bitmap_.GetPixel(X, Y);
}

void TCanvas::SetPixels(int X, int Y, TColor Color) {
    bitmap_.SetPixel(X, Y, Color);
}

}  // namespace vcl
