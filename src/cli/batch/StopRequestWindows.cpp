// Implements the platform's part of cli/batch/StopRequest.h on Windows: a
// console's Ctrl+C and Ctrl+Break, the closing of its window, and the end of
// the user's session are caught for the run.
#include <windows.h>

#include "cli/batch/StopRequest.h"

namespace cli {

namespace {

// The exit statuses of the POSIX signals that mean the same.
constexpr int kInterrupted = 130;  // Ctrl+C, Ctrl+Break: SIGINT
constexpr int kEnded = 143;        // the window closed, the session ending: SIGTERM

// How long a closing console waits for the run to take its staged files
// away; Windows ends the program some five seconds after the event anyway.
constexpr DWORD kUnwindMilliseconds = 4000;

// Set once the run is over; never closed, as a handler may still wait on it.
HANDLE runOver = nullptr;

// Called on a thread of its own. After a close, logoff or shutdown event the
// system ends the program as soon as this returns, so it waits for the run
// to unwind first.
BOOL WINAPI RecordStopEvent(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            RequestStop(kInterrupted);
            return TRUE;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            RequestStop(kEnded);
            WaitForSingleObject(runOver, kUnwindMilliseconds);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

StopOnRequest::StopOnRequest() {
    ForgetStopRequest();
    if (runOver == nullptr) {
        runOver = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    }
    ResetEvent(runOver);
    SetConsoleCtrlHandler(RecordStopEvent, TRUE);
}

StopOnRequest::~StopOnRequest() {
    SetConsoleCtrlHandler(RecordStopEvent, FALSE);
    ForgetStopRequest();
    SetEvent(runOver);
}

}  // namespace cli
