// Long work that can be given up: readers and conversions look at a stop
// token between slices of their work and raise EAbort once it is requested.
#pragma once

#include <cstddef>
#include <stop_token>

namespace vcl {

// The most bytes a reader takes from a file between two looks at its stop
// token: a few milliseconds of work.
inline constexpr std::size_t kStopSliceBytes = std::size_t{4} << 20;

// Raises EAbort "Operation aborted" when stop has been requested.
void ThrowIfStopped(const std::stop_token& stop);

}  // namespace vcl
