// The clip files' handles: opened for one operation, closed at its end.
#pragma once

#include <cstdint>
#include <string>

#include "platform/FileHandle.h"

using platform::FILEHANDLE;

FILEHANDLE OpenClipFile(const std::string& path, bool forWriting, bool mustExist);
FILEHANDLE CreateFileHandle(const std::string& path, bool forWriting);
void CloseClipFile(FILEHANDLE& file);
void CloseFileHandle(FILEHANDLE file);
std::int32_t GetFilePos(FILEHANDLE file);
std::int32_t SetFilePos(FILEHANDLE file, std::int32_t position);
