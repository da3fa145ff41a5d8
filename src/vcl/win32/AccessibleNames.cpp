// Implements vcl/shared/AccessibleNames.h on Win32. Screen readers name a
// control by its window text or, for edit and combo boxes (whose text is
// their content), by the label before it; track bars and paint boxes get
// their name as their window text, which they do not show.
#include "vcl/shared/AccessibleNames.h"

#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/win32/WidgetRef.h"

namespace vcl {

void UpdateAccessibleName(TWinControl& control) {
    if (dynamic_cast<TTrackBar*>(&control) == nullptr &&
        dynamic_cast<TPaintBox*>(&control) == nullptr) {
        return;
    }
    if (::HWND window = TWidgetRef::Of(control)) {
        SetWindowTextA(window, AccessibleNameOf(control).c_str());
    }
}

}  // namespace vcl
