// Implements vcl/ComCtrls.h: TTrackBar on a horizontal QSlider with ticks below.
#include <QSignalBlocker>
#include <QSlider>

#include "vcl/ComCtrls.h"
#include "vcl/qt/GuardedApplication.h"
#include "vcl/qt/WidgetRef.h"

namespace vcl {

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner) {
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(slider, &QSlider::valueChanged,
                     [this](int value) { Guarded(this, [this, value] { UserMoved(value); }); });
    TWidgetRef::Attach(*this, slider);
    ApplySettings();
}

void TTrackBar::ApplySettings() {
    if (auto* slider = qobject_cast<QSlider*>(ControlWidget(*this))) {
        // Keeps the program's own changes from coming back through valueChanged as moves by the
        // user.
        const QSignalBlocker quiet(slider);
        // The range goes first because the slider clamps its value to the current one: position
        // 150 of 200 would be cut to 99 by a new QSlider's default range of 0 to 99.
        slider->setRange(min_, max_);
        slider->setValue(position_);
        slider->setTickInterval(frequency_);
        slider->setPageStep(pageSize_);
        slider->setSingleStep(lineSize_);
    }
}

}  // namespace vcl
