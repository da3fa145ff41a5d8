// Implements vcl/ExtCtrls.h: TTimer on a QTimer.
#include <QTimer>

#include "vcl/ExtCtrls.h"
#include "vcl/qt/GuardedApplication.h"

namespace vcl {

// Turns a QTimer's timeouts into Tick calls: the constructor connects the signal once, and
// ApplyTimer then brings the timer in line with interval_ and enabled_.
struct TTimer::Running {
    QTimer timer;
};

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), running_(std::make_unique<Running>()) {
    QObject::connect(&running_->timer, &QTimer::timeout,
                     [this] { Guarded(this, [this] { Tick(); }); });
    ApplyTimer();
}

TTimer::~TTimer() {
    running_->timer.stop();
}

void TTimer::ApplyTimer() {
    running_->timer.setInterval(static_cast<int>(interval_));
    if (enabled_) {
        // Starting a timer that already runs restarts its interval from now.
        running_->timer.start();
    } else {
        running_->timer.stop();
    }
}

}  // namespace vcl
