// Implements vcl/ExtCtrls.h: TTimer on a thread timer (SetTimer without a
// window), whose WM_TIMER the program's message loops dispatch to TimerProc.
#include <map>

#include "vcl/ExtCtrls.h"
#include "vcl/shared/Guard.h"
#include "vcl/win32/Win32.h"

namespace vcl {

struct TTimer::Running {
    UINT_PTR id = 0;
};

namespace {

// The timers running, by the system's identifiers.
std::map<UINT_PTR, TTimer*>& Timers() {
    static std::map<UINT_PTR, TTimer*> timers;
    return timers;
}

}  // namespace

// The timers' procedure reaches Tick through this friend of the class.
struct TimerTicks {
    static void CALLBACK Procedure(::HWND, UINT, UINT_PTR id, DWORD) {
        const auto found = Timers().find(id);
        if (found != Timers().end()) {
            TTimer* timer = found->second;
            Guarded(timer, [timer] { timer->Tick(); });
        }
    }
};

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), running_(std::make_unique<Running>()) {
    ApplyTimer();
}

TTimer::~TTimer() {
    if (running_->id != 0) {
        KillTimer(nullptr, running_->id);
        Timers().erase(running_->id);
    }
}

void TTimer::ApplyTimer() {
    if (running_->id != 0) {
        KillTimer(nullptr, running_->id);
        Timers().erase(running_->id);
        running_->id = 0;
    }
    if (enabled_) {
        running_->id = SetTimer(nullptr, 0, interval_, TimerTicks::Procedure);
        if (running_->id != 0) {
            Timers()[running_->id] = this;
        }
    }
}

}  // namespace vcl
