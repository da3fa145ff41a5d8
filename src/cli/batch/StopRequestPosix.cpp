// Implements the platform's part of cli/batch/StopRequest.h on POSIX: the
// terminating signals a user or the system sends are caught for the run.
#include <signal.h>

#include <array>

#include "cli/batch/StopRequest.h"

namespace cli {

namespace {

constexpr std::array kStopSignals = {SIGINT, SIGTERM, SIGHUP};

// The dispositions before the run, given back at its end. One run at a time
// catches the signals.
std::array<struct sigaction, kStopSignals.size()> previous{};
std::array<bool, kStopSignals.size()> caught{};

extern "C" void RecordStopSignal(int signal) {
    RequestStop(128 + signal);
}

}  // namespace

StopOnRequest::StopOnRequest() {
    ForgetStopRequest();
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
        caught[i] = false;
        if (::sigaction(kStopSignals[i], nullptr, &previous[i]) != 0 ||
            previous[i].sa_handler == SIG_IGN) {
            continue;  // ignored by choice (nohup, a background job): it stays so
        }
        struct sigaction action {};
        action.sa_handler = RecordStopSignal;
        ::sigemptyset(&action.sa_mask);
        // Calls under way carry on, so no read or write fails half-way
        // because of the request; the run notices it between steps.
        action.sa_flags = SA_RESTART;
        caught[i] = ::sigaction(kStopSignals[i], &action, nullptr) == 0;
    }
}

StopOnRequest::~StopOnRequest() {
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
        if (caught[i]) {
            ::sigaction(kStopSignals[i], &previous[i], nullptr);
        }
    }
    ForgetStopRequest();
}

}  // namespace cli
