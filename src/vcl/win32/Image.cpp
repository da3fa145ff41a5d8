// Implements vcl/ExtCtrls.h: TImage on a child window of its own class,
// painted with GDI one screen pixel per bitmap pixel.
#include <algorithm>

#include "vcl/ExtCtrls.h"
#include "vcl/SysUtils.h"
#include "vcl/forms/Guard.h"
#include "vcl/win32/Colours.h"
#include "vcl/win32/GraphicImage.h"
#include "vcl/win32/WidgetRef.h"

namespace vcl {

namespace {

const char* const kImageClass = "VuxWriterImage";

// The bitmap from the top-left corner, clipped to the control; where it does
// not reach, the parent's background.
void Paint(TImage& image, ::HWND window) {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window, &paint);
    RECT area{};
    GetClientRect(window, &area);
    const TColor background = image.Parent() != nullptr ? image.Parent()->Color() : image.Color();
    HBRUSH brush = CreateSolidBrush(ColorRefOf(background));
    FillRect(dc, &area, brush);
    DeleteObject(brush);
    // Only a bitmap is drawn: asking the picture for its bitmap would replace
    // an icon or metafile, and painting must change nothing.
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(image.Picture()->Graphic())) {
        const int columns = std::min(bitmap->Width(), static_cast<int>(area.right));
        const int rows = std::min(bitmap->Height(), static_cast<int>(area.bottom));
        DrawBitmap(dc, *bitmap, columns, rows);
    }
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
        throw EOutOfResources("Out of system resources");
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

TImage::~TImage() {
    // The window paints from the picture: it goes first.
    TWidgetRef::Destroy(*this);
}

}  // namespace vcl
