// Implements vcl/Controls.h: the keyboard focus of windowed controls on Win32.
#include "vcl/Controls.h"
#include "vcl/win32/WidgetRef.h"

namespace vcl {

void TWinControl::SetFocus() {
    if (::HWND window = TWidgetRef::Of(*this)) {
        ::SetFocus(window);
    }
}

bool TWinControl::Focused() const {
    ::HWND window = TWidgetRef::Of(*this);
    return window != nullptr && GetFocus() == window;
}

}  // namespace vcl
