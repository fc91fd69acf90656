// Files through handles, as the clip files are read and written. A file open for writing is
// locked against other writers (and against readers that lock): others may read it, not write it.
// New files are readable by their owner only.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

using FILEHANDLE = std::int32_t; // 0: no open file
constexpr FILEHANDLE INVALID_FILE = 0;

// Opens for writing (created anew, truncated) or reading (must exist). 0 on failure; lastError
// then holds the system's error number.
FILEHANDLE CreateFile(const std::string& path, bool forWriting, int& lastError);
bool CloseHandle(FILEHANDLE file);
// Reads up to bytes; bytesRead tells how many arrived (fewer at the end of the file).
bool ReadFile(FILEHANDLE file, void* buffer, std::uint32_t bytes, std::uint32_t& bytesRead);
bool WriteFile(FILEHANDLE file, const void* buffer, std::uint32_t bytes, std::uint32_t& bytesWritten);
// Moves to an absolute position (fromCurrent: relative); returns the new position, -1 on failure.
std::int64_t SetFilePointer(FILEHANDLE file, std::int64_t distance, bool fromCurrent = false);
std::int64_t GetFileSize(FILEHANDLE file);
bool SetEndOfFile(FILEHANDLE file); // cuts the file at the current position
int GetLastError();

} // namespace platform
