// How large the pipes of the Wayland clipboard's transfers are made: a pipe of the usual size
// (64 kB) wakes its reader and its writer sixteen times for what one such pipe moves at once.
#pragma once

#include <cstddef>
#include <fcntl.h>

namespace platform
{

inline constexpr std::size_t kPipeBytes = 1u << 20;

// Refused for a descriptor that is no pipe, or beyond the system's limits on pipes: the pipe
// then stays as it is.
inline void EnlargePipe(int descriptor)
{
    ::fcntl(descriptor, F_SETPIPE_SZ, static_cast<int>(kPipeBytes));
}

} // namespace platform
