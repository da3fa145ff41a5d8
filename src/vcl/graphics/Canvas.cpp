#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "vcl/Graphics.h"

namespace vcl {

namespace {

TRect Intersection(const TRect& a, const TRect& b) {
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
    if (r.Left >= r.Right || r.Top >= r.Bottom) {
        return {};
    }
    return r;
}

bool IsEmpty(const TRect& r) {
    return r.Left >= r.Right || r.Top >= r.Bottom;
}

// 0xFFRRGGBB as a screen row holds it, back to 0x00BBGGRR.
TColor FromArgb(std::uint32_t argb) {
    return RGB(static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
               static_cast<std::uint8_t>(argb));
}

// The source position that destination offset d (0 <= d < span) takes its
// pixel from, for a source of size pixels drawn over span pixels.
int SourceOf(std::int64_t d, std::int64_t size, std::int64_t span) {
    return static_cast<int>(d * size / span);
}

}  // namespace

TRect TCanvas::ClipRect() const {
    const TRect whole{0, 0, bitmap_.Width(), bitmap_.Height()};
    return IsEmpty(clip_) ? whole : Intersection(clip_, whole);
}

void TCanvas::SetClipRect(const TRect& rect) {
    clip_ = IsEmpty(rect) ? TRect{} : rect;
}

TRect TCanvas::Clipped(const TRect& rect) const {
    return Intersection(rect, ClipRect());
}

void TCanvas::FillRect(const TRect& rect) {
    const TRect area = Clipped(rect);
    if (!IsEmpty(area)) {
        bitmap_.Fill(area, brush_.Color());
    }
}

void TCanvas::FrameRect(const TRect& rect) {
    if (IsEmpty(rect)) {
        return;
    }
    const TColor saved = brush_.Color();
    FillRect({rect.Left, rect.Top, rect.Right, rect.Top + 1});
    FillRect({rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom});
    FillRect({rect.Left, rect.Top + 1, rect.Left + 1, rect.Bottom - 1});
    FillRect({rect.Right - 1, rect.Top + 1, rect.Right, rect.Bottom - 1});
    brush_.SetColor(saved);
}

void TCanvas::MoveTo(int X, int Y) {
    penX_ = X;
    penY_ = Y;
}

// Bresenham's line: every pixel touches the one before it, none is drawn twice.
void TCanvas::LineTo(int X, int Y) {
    const std::int64_t dx = std::llabs(static_cast<std::int64_t>(X) - penX_);
    const std::int64_t dy = -std::llabs(static_cast<std::int64_t>(Y) - penY_);
    const int sx = penX_ < X ? 1 : -1;
    const int sy = penY_ < Y ? 1 : -1;
    std::int64_t error = dx + dy;
    int x = penX_;
    int y = penY_;
    while (x != X || y != Y) {
        SetPixels(x, y, pen_.Color());
        const std::int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
    MoveTo(X, Y);
}

// Each run of destination rows that shows one source row is filled at once,
// and along it each run of pixels of one colour: a screen at a whole-number
// zoom takes one fill per source pixel at most.
void TCanvas::StretchDraw(const TRect& Dest, const TGraphic* Graphic) {
    const auto* source = dynamic_cast<const TBitmap*>(Graphic);
    if (source == nullptr || source->Empty() || IsEmpty(Dest)) {
        return;
    }
    const TRect area = Clipped(Dest);
    if (IsEmpty(area)) {
        return;
    }
    const std::int64_t width = Dest.Width();
    const std::int64_t height = Dest.Height();
    const int lastColumn = SourceOf(area.Right - 1 - Dest.Left, source->Width(), width);
    std::vector<std::uint32_t> row(static_cast<std::size_t>(lastColumn) + 1);
    int y = area.Top;
    while (y < area.Bottom) {
        const int sourceRow = SourceOf(y - Dest.Top, source->Height(), height);
        int end = y + 1;
        while (end < area.Bottom &&
               SourceOf(end - Dest.Top, source->Height(), height) == sourceRow) {
            ++end;
        }
        source->ReadRowArgb(sourceRow, row.data(), lastColumn + 1);
        int x = area.Left;
        while (x < area.Right) {
            const std::uint32_t pixel =
                row[static_cast<std::size_t>(SourceOf(x - Dest.Left, source->Width(), width))];
            int runEnd = x + 1;
            while (runEnd < area.Right &&
                   row[static_cast<std::size_t>(
                       SourceOf(runEnd - Dest.Left, source->Width(), width))] == pixel) {
                ++runEnd;
            }
            bitmap_.Fill({x, y, runEnd, end}, FromArgb(pixel));
            x = runEnd;
        }
        y = end;
    }
}

TColor TCanvas::Pixels(int X, int Y) const {
    return bitmap_.GetPixel(X, Y);
}

void TCanvas::SetPixels(int X, int Y, TColor Color) {
    const TRect clip = ClipRect();
    if (X >= clip.Left && X < clip.Right && Y >= clip.Top && Y < clip.Bottom) {
        bitmap_.SetPixel(X, Y, Color);
    }
}

}  // namespace vcl
