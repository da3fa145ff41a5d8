/*
 * Turns a pending stop request into an exception that unwinds the caller.
 */
#include "vcl/graphics/Cancellation.h"

#include "vcl/SysUtils.h"

namespace vcl {

void ThrowIfStopped(const std::stop_token& stop) {
    if (stop.stop_requested()) {
        throw EAbort("Operation aborted");
    }
}

}  // namespace vcl
