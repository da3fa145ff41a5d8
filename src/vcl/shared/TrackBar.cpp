// The parts of vcl/ComCtrls.h's TTrackBar that no toolkit touches: its range,
// steps and position as recorded, when OnChange runs and its form-description
// properties.
#include <algorithm>

#include "vcl/ComCtrls.h"
#include "vcl/core/FormDescriptionValues.h"
#include "vcl/shared/AccessibleNames.h"

namespace vcl {

// A maximum below the minimum is raised to it, so SetRange(10, 5) records 10 to 10. This also
// keeps min_ <= max_, which std::clamp requires here and in the position methods.
void TTrackBar::SetRange(int AMin, int AMax) {
    min_ = AMin;
    max_ = std::max(AMin, AMax);
    const int previous = position_;
    position_ = std::clamp(position_, min_, max_);
    ApplySettings();
    // OnChange runs only if the new range moved the position: 8 becomes 5 when the range shrinks
    // to 0 to 5, while 3 stays and nothing is reported.
    if (position_ != previous && OnChange) {
        OnChange(this);
    }
}

void TTrackBar::SetPosition(int value) {
    value = std::clamp(value, min_, max_);
    // The comparison follows the clamp, so a value beyond the end where the bar already stands
    // changes nothing. It also stops a handler that sets the same position again from recursing.
    if (value == position_) {
        return;
    }
    position_ = value;
    ApplySettings();
    if (OnChange) {
        OnChange(this);
    }
}

// Records and reports like SetPosition, but without calling ApplySettings.
void TTrackBar::UserMoved(int position) {
    position = std::clamp(position, min_, max_);
    if (position == position_) {
        return;
    }
    position_ = position;
    if (OnChange) {
        OnChange(this);
    }
}

void TTrackBar::SetFrequency(int value) {
    // Zero and negative values become 1, as for the two sizes below.
    frequency_ = std::max(1, value);
    ApplySettings();
}

void TTrackBar::SetPageSize(int value) {
    pageSize_ = std::max(1, value);
    ApplySettings();
}

void TTrackBar::SetLineSize(int value) {
    lineSize_ = std::max(1, value);
    ApplySettings();
}

void TTrackBar::UpdateToolTip() {
    TWinControl::UpdateToolTip();
    UpdateAccessibleName(*this);
}

bool TTrackBar::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "Min") {
        SetMin(ToInt(value));
    } else if (name == "Max") {
        SetMax(ToInt(value));
    } else if (name == "Position") {
        // The position is clamped to the range in force at this moment: with a maximum of 10, a
        // Position of 50 is recorded as 10, and raising Max afterwards does not bring 50 back.
        SetPosition(ToInt(value));
    } else if (name == "Frequency") {
        SetFrequency(ToInt(value));
    } else if (name == "PageSize") {
        SetPageSize(ToInt(value));
    } else if (name == "LineSize") {
        SetLineSize(ToInt(value));
    } else if (name == "Orientation") {
        // Only the horizontal bar is offered.
        ToEnum(value, {{"trHorizontal", 0}});
    } else {
        return TWinControl::SetProperty(name, value);
    }
    return true;
}

bool TTrackBar::SetEvent(const std::string& name, const std::any& handler) {
    if (name == "OnChange") {
        BindHandler(OnChange, handler);
        return true;
    }
    return TWinControl::SetEvent(name, handler);
}

}  // namespace vcl
