// The request itself, the same on every platform.
#include "cli/batch/StopRequest.h"

#include <atomic>
#include <ostream>

namespace cli {

namespace {

// A plain lock-free atomic is all a signal handler may touch.
std::atomic<int> requestedStatus{0};
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

void RequestStop(int exitStatus) noexcept {
    int none = 0;
    requestedStatus.compare_exchange_strong(none, exitStatus);
}

bool StopRequested() noexcept {
    return requestedStatus.load() != 0;
}

int StopStatus() noexcept {
    return requestedStatus.load();
}

int ReportStopped(std::ostream& err, std::size_t placed) {
    err << "vux: interrupted; " << placed << (placed == 1 ? " output" : " outputs")
        << " written, every other one left as it was\n";
    return StopStatus();
}

void ForgetStopRequest() noexcept {
    requestedStatus.store(0);
}

}  // namespace cli
