#include "app/modFileIO.h"

#include <exception>
#include <limits>

#include "app/modMain.h"
#include "platform/Desktop.h"
#include "platform/Translate.h"

FILEHANDLE OpenClipFile(const std::string& path, bool forWriting, bool mustExist)
{
    if (mustExist && !FileExists(path)) return platform::INVALID_FILE;
    return CreateFileHandle(path, forWriting);
}

FILEHANDLE CreateFileHandle(const std::string& path, bool forWriting)
{
    int lastError = 0;
    FILEHANDLE file = platform::INVALID_FILE;
    try {
        file = platform::CreateFile(path, forWriting, lastError);
    } catch (const std::exception&) {
        file = platform::INVALID_FILE;
    }
    if (file == platform::INVALID_FILE)
        platform::MessageBox(TrText("modFileIO", "CreateFile fehlgeschlagen mit Fehlercode: ") + std::to_string(lastError));
    return file;
}

void CloseClipFile(FILEHANDLE& file)
{
    if (file != platform::INVALID_FILE) platform::CloseHandle(file);
    file = platform::INVALID_FILE;
}

void CloseFileHandle(FILEHANDLE file)
{
    platform::CloseHandle(file);
}

std::int32_t GetFilePos(FILEHANDLE file)
{
    const std::int64_t position = platform::SetFilePointer(file, 0, true);
    if (position < 0 || position > std::numeric_limits<std::int32_t>::max()) return -1;
    return static_cast<std::int32_t>(position);
}

std::int32_t SetFilePos(FILEHANDLE file, std::int32_t position)
{
    if (position < 0) return -1;
    return static_cast<std::int32_t>(platform::SetFilePointer(file, position, false));
}
