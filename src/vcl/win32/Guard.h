// Implements the message guard of vcl/Forms.h: no exception ever unwinds
// through the system's code. Every window procedure of this half runs its
// handling through Guarded, which hands a failure to the application object.
#pragma once

#include <functional>
#include <string>

namespace vcl {

class TObject;

// Runs call; a failure goes to the application object's HandleException
// with Sender (the error box), and the caller goes on.
void Guarded(TObject* Sender, const std::function<void()>& call);

// Hands the exception being handled to the application object; without one,
// shows it in the error box. Call it inside a catch block.
void HandleCurrentException(TObject* Sender);

// The message of the exception being handled (inside a catch block); silent
// is set for EAbort, which is never shown.
std::string CurrentExceptionMessage(bool& silent);

}  // namespace vcl
