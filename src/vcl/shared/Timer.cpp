// The parts of vcl/ExtCtrls.h's TTimer that no toolkit touches: its
// settings, when OnTimer runs and its form-description properties and events.
#include <algorithm>

#include "vcl/ExtCtrls.h"
#include "vcl/core/FormDescriptionValues.h"

namespace vcl {

void TTimer::SetEnabled(bool value) {
    if (value != enabled_) {
        enabled_ = value;
        ApplyTimer();
    }
}

void TTimer::SetInterval(unsigned value) {
    value = std::max(value, 1u);
    if (value != interval_) {
        interval_ = value;
        ApplyTimer();
    }
}

void TTimer::Tick() {
    if (enabled_ && OnTimer) {
        OnTimer(this);
    }
}

bool TTimer::SetProperty(const std::string& name, const TFormValue& value) {
    if (name == "Enabled") {
        SetEnabled(ToBool(value));
    } else if (name == "Interval") {
        SetInterval(static_cast<unsigned>(std::max(ToInt(value), 1)));
    } else {
        return TComponent::SetProperty(name, value);
    }
    return true;
}

bool TTimer::SetEvent(const std::string& name, const std::any& handler) {
    if (name == "OnTimer") {
        BindHandler(OnTimer, handler);
        return true;
    }
    return TComponent::SetEvent(name, handler);
}

}  // namespace vcl
