// Stopping a run that writes files when the user asks (Ctrl+C) or the system
// asks the program to end, without leaving anything behind.
//
// A platform's part only records the request, from whatever context the
// platform calls it in (a signal handler, a console control thread); the run
// asks StopRequested() before each new input and before each output it puts
// in place, stops taking inputs, and unwinds: every staged output is a
// ReplacingFile whose temporary file goes when it is destroyed, so an output
// is left either as it was or complete. The program then exits with
// StopStatus().
#pragma once

#include <cstddef>
#include <iosfwd>

namespace cli {

// While one lives, the platform's requests to end the program are recorded
// instead of ending it (POSIX: SIGINT, SIGTERM and SIGHUP, each unless it was
// ignored when the run began). Creating or destroying one forgets any
// request, so one is only ever seen while the run it stops is under way;
// destroying it also gives the requests back to whatever took them before.
// A run destroys it only after its staged files are gone, so a platform that
// must hold the program until then (a console window being closed) can wait
// for the destructor.
class StopOnRequest {
  public:
    StopOnRequest();
    ~StopOnRequest();
    StopOnRequest(const StopOnRequest&) = delete;
    StopOnRequest& operator=(const StopOnRequest&) = delete;
};

// Records a request to stop with the given exit status; only the first one
// counts. Safe in a signal handler: it only stores to a lock-free atomic.
void RequestStop(int exitStatus) noexcept;

// True once a stop was requested.
bool StopRequested() noexcept;

// The exit status of the request (128 plus the signal's number on POSIX:
// 130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP), 0 without one.
int StopStatus() noexcept;

// Tells the user that the run stopped on request with placed outputs in
// place, and returns the exit status to end with.
int ReportStopped(std::ostream& err, std::size_t placed);

// Forgets any request. For the platform's part, as a StopOnRequest begins
// and ends.
void ForgetStopRequest() noexcept;

}  // namespace cli
