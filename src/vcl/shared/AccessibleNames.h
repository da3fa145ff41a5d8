// The names screen readers give the controls that have no caption of their
// own (edit boxes, combo boxes, track bars, paint boxes).
#pragma once

#include <string>

namespace vcl {

class TWinControl;

// The caption of the label whose FocusControl the control is, without its
// '&' marks; failing that, the control's hint.
std::string AccessibleNameOf(const TWinControl& control);

// A caption without its '&' marks ("&&" stands for one '&').
std::string StripAccelerators(const std::string& caption);

// Defined by each windowing half: gives a control without a caption of its
// own the name AccessibleNameOf finds; controls with a caption keep theirs.
void UpdateAccessibleName(TWinControl& control);

}  // namespace vcl
