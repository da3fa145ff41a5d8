// Implements vcl/shared/AccessibleNames.h: the label that names a control.
#include "vcl/shared/AccessibleNames.h"

#include "vcl/StdCtrls.h"

namespace vcl {

// Finds a control's spoken name among its siblings: the first label in the parent's order that
// points at the control wins, even with an empty caption.
std::string StripAccelerators(const std::string& caption) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // The character after a mark is copied unread, and a final '&' stays: "A&&B&" gives
        // "A&B&".
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
        }
        text += caption[i];
    }
    return text;
}

std::string AccessibleNameOf(const TWinControl& control) {
    if (const TWinControl* parent = control.Parent()) {
        for (const TControl* sibling : parent->Controls()) {
            const auto* label = dynamic_cast<const TLabel*>(sibling);
            if (label != nullptr && label->FocusControl() == &control) {
                return StripAccelerators(label->Caption());
            }
        }
    }
    return control.Hint();
}

}  // namespace vcl
