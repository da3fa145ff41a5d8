// The message guard of vcl/Forms.h: failures go to the application object.
#include "vcl/shared/Guard.h"

#include <exception>
#include <new>

#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "vcl/shared/MessageBoxes.h"

namespace vcl {

// Guarded catches whatever call throws and HandleCurrentException passes it to Application or,
// without one, shows the text from CurrentExceptionMessage in an error box. The latter two work on
// the exception being handled, so they belong inside an active catch block.
void Guarded(TObject* Sender, const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        HandleCurrentException(Sender);
    }
}

void HandleCurrentException(TObject* Sender) {
    if (Application != nullptr) {
        Application->HandleException(Sender);
        return;
    }
    try {
        bool silent = false;
        const std::string message = CurrentExceptionMessage(silent);
        if (!silent) {
            ShowErrorBox("", message);
        }
    } catch (...) {
        // Nothing more can be done; the toolkit's code must not see it.
    }
}

std::string CurrentExceptionMessage(bool& silent) {
    silent = false;
    const std::exception_ptr current = std::current_exception();
    if (!current) {
        silent = true;
        return {};
    }
    // Rethrowing lets the catch clauses sort the exception by type. The first match wins, so
    // std::bad_alloc has to stand before its base std::exception.
    try {
        std::rethrow_exception(current);
    } catch (const EAbort&) {
        silent = true;
        return {};
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::bad_alloc&) {
        return "Out of memory";
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown exception";
    }
}

}  // namespace vcl
