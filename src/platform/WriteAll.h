// Writing a whole buffer to a descriptor: write() may take less than it is given (pipes, signals).
#pragma once

#include <cstddef>

namespace platform {

// True once every byte is written; false on an error other than an interrupted call.
bool WriteAll(int fd, const char* bytes, std::size_t size);

} // namespace platform
