// The parts of vcl/Controls.h that no toolkit touches: bounds, hints, colour
// and font as recorded, parents and their children, the tab order's numbers
// and the controls' form-description properties.
#include "vcl/Controls.h"

#include <algorithm>

#include "vcl/core/FormDescriptionValues.h"

namespace vcl {

// Records a control's bounds, hint, colour, font and parent, storing each value before it calls
// the hook that applies it. SetParent leaves the old parent's list, switches parent_, has the
// widget reparented and joins the new list; bounds and tool tip are then applied again, as a
// hint's visibility can come from the parent. SetProperty leads form-description names to the same
// setters.
void TControl::SetParent(TWinControl* AParent) {
    if (AParent == parent_) {
        return;
    }
    if (parent_ != nullptr) {
        parent_->RemoveControl(this);
    }
    parent_ = AParent;
    ReparentWidget();
    if (parent_ != nullptr) {
        parent_->InsertControl(this);
    }
    BoundsChanged();
    UpdateToolTip();
}

// A component that is not a windowed control, or null, leaves the present parent in place.
void TControl::SetParentComponent(TComponent* Value) {
    if (auto* windowed = dynamic_cast<TWinControl*>(Value)) {
        SetParent(windowed);
    }
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    left_ = ALeft;
    top_ = ATop;
    // Negative sizes become 0, while negative positions are kept.
    width_ = std::max(0, AWidth);
    height_ = std::max(0, AHeight);
    BoundsChanged();
}

void TControl::SetHint(const std::string& hint) {
    hint_ = hint;
    UpdateToolTip();
}

void TControl::SetShowHint(bool value) {
    showHint_ = value;
    // An explicit choice ends the inheritance; without this HintShown would go on asking the
    // parent.
    parentShowHint_ = false;
    UpdateToolTip();
}

void TControl::SetParentShowHint(bool value) {
    parentShowHint_ = value;
    UpdateToolTip();
}

bool TControl::HintShown() const {
    // Climbs until a control has its own setting or no parent; showHint_ counts only there.
    if (parentShowHint_ && parent_ != nullptr) {
        return parent_->HintShown();
    }
    return showHint_;
}

void TControl::SetColor(TColor color) {
    color_ = color;
    colorSet_ = true;
    ApplyColor();
}

void TControl::SetFont(const TFont& font) {
    font_ = font;
    fontSet_ = true;
    ApplyFont();
}

bool TControl::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "Left") {
        SetBounds(ToInt(value), top_, width_, height_);
    } else if (name == "Top") {
        SetBounds(left_, ToInt(value), width_, height_);
    } else if (name == "Width") {
        SetBounds(left_, top_, ToInt(value), height_);
    } else if (name == "Height") {
        SetBounds(left_, top_, width_, ToInt(value));
    } else if (name == "Hint") {
        SetHint(ToString(value));
    } else if (name == "ShowHint") {
        SetShowHint(ToBool(value));
    } else if (name == "ParentShowHint") {
        SetParentShowHint(ToBool(value));
    } else if (name == "Color") {
        SetColor(ToColor(value));
    } else if (name.rfind("Font.", 0) == 0) {
        // Changes one part of a copy, so the font's other parts survive. An unknown part returns
        // before SetFont and changes nothing.
        TFont font = font_;
        const std::string part = name.substr(5);
        if (part == "Name") {
            font.Name = ToString(value);
        } else if (part == "Height") {
            font.Height = ToInt(value);
        } else if (part == "Charset") {
            font.Charset = ToCharset(value);
        } else if (part == "Color") {
            font.Color = ToColor(value);
        } else if (part == "Style") {
            font.Style = ToFontStyle(value);
        } else {
            return false;
        }
        SetFont(font);
    } else {
        return TComponent::SetProperty(name, value);
    }
    return true;
}

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    // Children are not deleted here, only detached, so none keeps a pointer to a destroyed parent.
    // Calling SetParent instead would change controls_ during the loop.
    for (TControl* control : controls_) {
        control->parent_ = nullptr;
    }
    DestroyHandle();
}

void TWinControl::SetTabOrder(int value) {
    tabOrder_ = value;
    // The order is a matter among siblings, so the parent has to work it out anew.
    if (Parent() != nullptr) {
        Parent()->UpdateTabOrder();
    }
}

void TWinControl::InsertControl(TControl* control) {
    controls_.push_back(control);
    UpdateTabOrder();
}

void TWinControl::RemoveControl(TControl* control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

void TWinControl::UpdateToolTip() {
    TControl::UpdateToolTip();
    // Children may inherit ShowHint, so a change here has to reach them; windowed children pass it
    // further down.
    for (TControl* control : controls_) {
        control->UpdateToolTip();
    }
}

bool TWinControl::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "TabOrder") {
        SetTabOrder(ToInt(value));
        return true;
    }
    if (name == "TabStop") {
        // Handed straight to the hook; no field is set here.
        ApplyTabStop(ToBool(value));
        return true;
    }
    return TControl::SetProperty(name, value);
}

}  // namespace vcl
