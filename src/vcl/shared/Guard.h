// The message guard and the entry guard of vcl/Forms.h: no exception ever
// unwinds through the toolkit's code. Each windowing half runs its entries
// from the toolkit (event handlers, window procedures) through Guarded.
#pragma once

#include <functional>
#include <string>

namespace vcl {

class TObject;

// Runs call under the message guard: a failure goes to the application
// object's HandleException with Sender (the error box), and the caller goes on.
void Guarded(TObject* Sender, const std::function<void()>& call);

// Hands the exception being handled to the application object; without one,
// shows it in the error box. Call it inside a catch block.
void HandleCurrentException(TObject* Sender);

// The message of the exception being handled (inside a catch block); silent
// is set for EAbort, which is never shown.
std::string CurrentExceptionMessage(bool& silent);

// Runs body with a fresh application object under the entry guard; the one
// that was there before (a test's) comes back afterwards.
void RunWithApplicationObject(const std::function<void()>& body);

}  // namespace vcl
