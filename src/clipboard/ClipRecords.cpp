#include "clipboard/ClipRecords.h"

#include <filesystem>

#include "clipboard/CFormat.h"
#include "platform/FileHandle.h"

std::vector<ClipRecord> ReadClipRecords(const std::string& file)
{
    std::vector<ClipRecord> records;
    int error = 0;
    const platform::FILEHANDLE handle =
        file.empty() ? platform::INVALID_FILE : platform::CreateFile(file, false, error);
    if (handle == platform::INVALID_FILE) return records;
    const std::int64_t size = platform::GetFileSize(handle);
    while (platform::SetFilePointer(handle, 0, true) < size) {
        CFormat record;
        if (!record.LoadFromFile(handle)) break;
        records.push_back(ClipRecord{record.ID, record.Name, record.FileOffset, record.Size});
    }
    platform::CloseHandle(handle);
    return records;
}

std::vector<ClipRecord> ReadCompleteClipRecords(const std::string& file)
{
    std::vector<ClipRecord> records = ReadClipRecords(file);
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || records.empty() || static_cast<std::uintmax_t>(records.back().offset + records.back().size) != size)
        records.clear();
    return records;
}
