// Implements vcl/ExtCtrls.h: TImage on a child window of its own class,
// painted with GDI one screen pixel per bitmap pixel.
#include <algorithm>

#include "vcl/ExtCtrls.h"
#include "vcl/SysUtils.h"
#include "vcl/graphics/ReaderFaults.h"
#include "vcl/shared/Guard.h"
#include "vcl/win32/Colours.h"
#include "vcl/win32/GraphicImage.h"
#include "vcl/win32/WidgetRef.h"

namespace vcl {

namespace {

const char* const kImageClass = "VuxWriterImage";

// Whole device pixels per pixel of the window: the program is not DPI
// aware, so Windows reports 96 dots per inch to it, and this is 1, unless a
// manifest says otherwise one day.
int DesktopScale(::HWND window) {
    using DpiForWindow = UINT(WINAPI*)(::HWND);
    static const auto dpiForWindow = reinterpret_cast<DpiForWindow>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    const UINT dpi = dpiForWindow != nullptr ? dpiForWindow(window) : 96;
    return std::max(1, static_cast<int>(dpi / 96));
}

// The bitmap from the top-left corner, clipped to the control, each pixel a
// square of zoom x the desktop's scale; where it does not reach, the
// parent's background.
void Paint(TImage& image, ::HWND window) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    RECT area{};
    GetClientRect(window, &area);
    const TColor background = image.Parent() != nullptr ? image.Parent()->Color() : image.Color();
    // Only a bitmap is drawn: asking the picture for its bitmap would replace
    // an icon or metafile, and painting must change nothing.
    DrawImageArea(dc, dynamic_cast<const TBitmap*>(image.Picture()->Graphic()), area.right,
                  area.bottom, image.Zoom() * DesktopScale(window), ColorRefOf(background));
    EndPaint(window, &paint);
}

LRESULT CALLBACK ImageProcedure(::HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_NCDESTROY:
            TWidgetRef::Unbind(window);
            break;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            if (auto* image = dynamic_cast<TImage*>(TWidgetRef::ControlOf(window))) {
                Guarded(image, [&] { Paint(*image, window); });
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcA(window, msg, wParam, lParam);
}

void RegisterImageClass() {
    static const bool registered = [] {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = ImageProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
        windowClass.lpszClassName = kImageClass;
        return RegisterClassExA(&windowClass) != 0;
    }();
    if (!registered) {
        Raise(ReaderFault::OutOfResources);
    }
}

}  // namespace

TImage::TImage(TComponent* AOwner) : TControl(AOwner), picture_(std::make_unique<TPicture>()) {
    RegisterImageClass();
    // Takes no focus and is no tab stop.
    TWidgetRef::Attach(*this, [this](::HWND parent) {
        return CreateWindowExA(0, kImageClass, "", WS_CHILD | WS_VISIBLE, Left(), Top(), Width(),
                               Height(), parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    });
    picture_->OnChange = [this] {
        if (::HWND window = TWidgetRef::Of(*this)) {
            InvalidateRect(window, nullptr, FALSE);
        }
    };
}

void TImage::Repaint() {
    if (::HWND window = TWidgetRef::Of(*this)) {
        InvalidateRect(window, nullptr, FALSE);
    }
}

TImage::~TImage() {
    // The window paints from the picture: it goes first.
    TWidgetRef::Destroy(*this);
}

}  // namespace vcl
