// The clip file records of CFormat: id (4), name length (2), Windows-1252 name, data size (4),
// data; little-endian, back to back, no header. Every length from the file is checked against
// the bytes that remain before anything is allocated or read.
#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>

#include "clipboard/CFormat.h"
#include "clipboard/modClipboard.h"
#include "options/modOption.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardStream.h"
#include "platform/Desktop.h"
#include "platform/Memory.h"
#include "platform/Metafile.h"
#include "platform/TextCodec.h"
#include "platform/Translate.h"
#include "platform/WholeFile.h"

namespace {

constexpr std::int64_t kMaxFilePosition = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMetaPictSize = 16;

bool ReadExact(platform::FILEHANDLE file, void* buffer, std::uint32_t bytes)
{
    std::uint32_t got = 0;
    return platform::ReadFile(file, buffer, bytes, got) && got == bytes;
}

// A failed write (full disk, I/O error) is a run-time error of the record: LoadAndSaveFormat
// cuts the file back and shows the system's text for it.
bool WriteExact(platform::FILEHANDLE file, const void* buffer, std::uint32_t bytes)
{
    std::uint32_t written = 0;
    if (!platform::WriteFile(file, buffer, bytes, written))
        throw std::runtime_error(platform::DescribeFileError(platform::GetLastError()));
    return written == bytes;
}

std::uint32_t GetU32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

void PutU32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}

std::int64_t Position(platform::FILEHANDLE file)
{
    return platform::SetFilePointer(file, 0, true);
}

// Unlocks a clipboard block on every way out of a writer.
class BlockLock {
public:
    explicit BlockLock(platform::HGLOBAL block) : block_(block), address_(platform::GlobalLock(block)) {}
    ~BlockLock()
    {
        if (address_ != nullptr)
            platform::GlobalUnlock(block_);
    }
    BlockLock(const BlockLock&) = delete;
    BlockLock& operator=(const BlockLock&) = delete;
    std::uint8_t* get() const { return static_cast<std::uint8_t*>(address_); }

private:
    platform::HGLOBAL block_;
    void* address_;
};

// Puts the file back to the end of the last complete record.
void CutBack(platform::FILEHANDLE file, std::int64_t recordStart)
{
    if (recordStart < 0 || Position(file) == recordStart)
        return;
    if (platform::SetFilePointer(file, recordStart) == recordStart)
        platform::SetEndOfFile(file);
}

} // namespace

bool CFormat::WriteFormatHeader(platform::FILEHANDLE file, std::int32_t dataSize)
{
    const std::string name = platform::Utf8ToWindows1252(Name);
    if (name.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()) || dataSize < 0)
        return false;
    const std::int64_t position = Position(file);
    const std::int64_t recordSize = 10 + static_cast<std::int64_t>(name.size()) + dataSize;
    if (position < 0 || position + recordSize > kMaxFilePosition)
        return false;

    std::string header(10 + name.size(), '\0');
    auto* p = reinterpret_cast<std::uint8_t*>(header.data());
    PutU32(p, ID);
    p[4] = std::uint8_t(name.size());
    p[5] = std::uint8_t(name.size() >> 8);
    std::memcpy(p + 6, name.data(), name.size());
    PutU32(p + 6 + name.size(), static_cast<std::uint32_t>(dataSize));
    return WriteExact(file, header.data(), static_cast<std::uint32_t>(header.size()));
}

bool CFormat::WriteMetafilePict(platform::FILEHANDLE file, platform::HANDLE clipHandle)
{
    if (file == 0 || clipHandle == 0 || platform::GlobalSize(clipHandle) != kMetaPictSize)
        return false;
    BlockLock block(clipHandle);
    if (block.get() == nullptr)
        return false;
    std::memcpy(MetaPict, block.get(), kMetaPictSize);

    const auto metafile = static_cast<platform::HMETAFILE>(MetaPict[3]);
    const platform::UINT size = platform::GetMetaFileBitsEx(metafile, 0, nullptr);
    if (!IsClipSizeAllowed(size) || size > kMaxFilePosition - kMetaPictSize)
        return false;
    std::unique_ptr<std::uint8_t[]> bytes(new (std::nothrow) std::uint8_t[size]);
    if (!bytes || platform::GetMetaFileBitsEx(metafile, size, bytes.get()) != size)
        return false;
    return WriteFormatHeader(file, static_cast<std::int32_t>(size) + kMetaPictSize) &&
           WriteExact(file, block.get(), kMetaPictSize) && WriteExact(file, bytes.get(), size);
}

bool CFormat::WriteEnhMetafile(platform::FILEHANDLE file, platform::HANDLE clipHandle)
{
    if (file == 0 || clipHandle == 0)
        return false;
    const platform::UINT size = platform::GetEnhMetaFileBits(clipHandle, 0, nullptr);
    if (!IsClipSizeAllowed(size) || size > kMaxFilePosition)
        return false;
    std::unique_ptr<std::uint8_t[]> bytes(new (std::nothrow) std::uint8_t[size]);
    if (!bytes || platform::GetEnhMetaFileBits(clipHandle, size, bytes.get()) != size)
        return false;
    return WriteFormatHeader(file, static_cast<std::int32_t>(size)) && WriteExact(file, bytes.get(), size);
}

bool CFormat::WriteGlobalFormat(platform::FILEHANDLE file, platform::HANDLE clipHandle)
{
    if (file == 0 || clipHandle == 0)
        return false;
    const std::size_t blockSize = platform::GlobalSize(clipHandle);
    if (!IsDecodedPictureSizeAllowed(ID, static_cast<std::int64_t>(blockSize))) {
        PictureTooLarge = true;
        return false;
    }
    if (blockSize > static_cast<std::size_t>(kMaxFilePosition) || !IsClipSizeAllowed(static_cast<std::int64_t>(blockSize)))
        return false;
    BlockLock block(clipHandle);
    if (block.get() == nullptr)
        return false;

    auto size = static_cast<std::int32_t>(blockSize);
    if (ID == platform::CF_TEXT) {
        // Up to and including the first zero byte; the whole block when it has none.
        if (const void* zero = std::memchr(block.get(), 0, blockSize))
            size = static_cast<std::int32_t>(static_cast<const std::uint8_t*>(zero) - block.get()) + 1;
        if (gOptions.NewTextMode == 1)
            Text = GetTextFromMemory(block.get(), size, gOptions.NewMaxLen);
    } else if (ID == platform::CF_UNICODETEXT && gOptions.NewTextMode == 1) {
        Text = GetUnicodeTextFromMemory(block.get(), size, gOptions.NewMaxLen);
    }
    // Straight from the clipboard's block into the file.
    return WriteFormatHeader(file, size) && WriteExact(file, block.get(), static_cast<std::uint32_t>(size));
}

platform::StreamResult CFormat::WriteStreamedFormat(platform::FILEHANDLE file)
{
    std::int64_t sizeField = -1;
    std::int64_t total = 0;
    const std::int64_t limit = gOptions.MaxClipSize > 0 ? std::min<std::int64_t>(gOptions.MaxClipSize, kMaxFilePosition)
                                                        : kMaxFilePosition;
    // Thrown again once the desktop's transfer has been left cleanly.
    std::exception_ptr failure;
    const auto sink = [&](const char* bytes, std::size_t size) {
        try {
            if (sizeField < 0) {
                if (!WriteFormatHeader(file, 0))
                    return false;
                sizeField = Position(file) - 4;
            }
            const auto length = static_cast<std::int64_t>(size);
            if (length > limit - total || sizeField + 4 + total + length > kMaxFilePosition)
                return false; // larger than a clip may be, or than the file can address
            if (!WriteExact(file, bytes, static_cast<std::uint32_t>(size)))
                return false;
            total += length;
            return true;
        } catch (...) {
            failure = std::current_exception();
            return false;
        }
    };
    const platform::StreamResult result = platform::StreamClipboardData(ID, sink);
    if (failure)
        std::rethrow_exception(failure);
    if (result != platform::StreamResult::Complete)
        return result;
    if (sizeField < 0 || !IsClipSizeAllowed(total))
        return platform::StreamResult::Failed;
    std::uint8_t field[4];
    PutU32(field, static_cast<std::uint32_t>(total));
    const std::int64_t end = Position(file);
    if (end < 0 || platform::SetFilePointer(file, sizeField) != sizeField || !WriteExact(file, field, sizeof field) ||
        platform::SetFilePointer(file, end) != end)
        return platform::StreamResult::Failed;
    return platform::StreamResult::Complete;
}

bool CFormat::LoadAndSaveFormat(platform::FILEHANDLE file)
{
    std::string error;
    const bool written = LoadAndSaveFormat(file, error);
    if (!error.empty())
        platform::MessageBox(error);
    return written;
}

bool CFormat::LoadAndSaveFormat(platform::FILEHANDLE file, std::string& error)
{
    error.clear();
    PictureTooLarge = false;
    const std::int64_t recordStart = file != 0 ? Position(file) : -1;
    try {
        // A foreign format nothing here needs whole goes into its record as it arrives.
        if (file != 0 && !IsStandardFormat(ID)) {
            const platform::StreamResult streamed = WriteStreamedFormat(file);
            if (streamed == platform::StreamResult::Failed)
                CutBack(file, recordStart);
            if (streamed != platform::StreamResult::NotStreamed)
                return streamed == platform::StreamResult::Complete;
        }
        const platform::HANDLE clipHandle = platform::GetClipboardData(ID);
        if (clipHandle == 0)
            return false;
        bool written = false;
        if (ID == platform::CF_METAFILEPICT)
            written = WriteMetafilePict(file, clipHandle);
        else if (ID == platform::CF_ENHMETAFILE)
            written = WriteEnhMetafile(file, clipHandle);
        else
            written = WriteGlobalFormat(file, clipHandle);
        if (!written)
            CutBack(file, recordStart);
        return written;
    } catch (const std::exception& failure) {
        CutBack(file, recordStart);
        error = *failure.what() ? failure.what() : TrText("ClipFile", "Unbekannter Fehler");
    } catch (...) {
        CutBack(file, recordStart);
        error = TrText("ClipFile", "Unbekannter Fehler");
    }
    Clear();
    return false;
}

bool CFormat::LoadFromFile(platform::FILEHANDLE file)
{
    if (file == 0)
        return false;
    try {
        ReleaseGlobalData();
        const std::int64_t fileSize = platform::GetFileSize(file);
        const std::int64_t start = Position(file);
        if (fileSize < 0 || start < 0)
            return false;
        if (start >= fileSize) {
            // Past the last record: an empty record, as a count larger than the file yields.
            ID = 0;
            Name.clear();
            Size = 0;
            FileOffset = static_cast<std::int32_t>(std::min(start, kMaxFilePosition));
            return true;
        }

        std::uint8_t fixed[6];
        if (!ReadExact(file, fixed, sizeof fixed))
            return false;
        const std::uint32_t id = GetU32(fixed);
        const auto nameLength = static_cast<std::int16_t>(std::uint16_t(fixed[4]) | std::uint16_t(fixed[5]) << 8);
        if (nameLength < 0 || nameLength > fileSize - (start + 6))
            return false;
        std::string name(static_cast<std::size_t>(nameLength), '\0');
        if (nameLength > 0 && !ReadExact(file, name.data(), static_cast<std::uint32_t>(nameLength)))
            return false;
        std::uint8_t sizeField[4];
        if (!ReadExact(file, sizeField, sizeof sizeField))
            return false;
        const auto size = static_cast<std::int32_t>(GetU32(sizeField));
        const std::int64_t dataStart = start + 10 + nameLength;
        if (size < 0 || size > fileSize - dataStart || dataStart + size > kMaxFilePosition)
            return false;

        ID = id;
        Name = platform::Windows1252ToUtf8(name);
        Size = size;
        FileOffset = static_cast<std::int32_t>(dataStart);
        return platform::SetFilePointer(file, dataStart + size) == dataStart + size;
    } catch (...) {
        return false;
    }
}

bool CFormat::LoadDataFromFile(platform::FILEHANDLE file, bool unlockAfter)
{
    if (file == 0)
        return false;
    NoteClipDataLoad();
    try {
        ReleaseGlobalData();
        const std::int64_t fileSize = platform::GetFileSize(file);
        if (fileSize < 0 || FileOffset < 0 || Size < 0 || FileOffset > fileSize || Size > fileSize - FileOffset)
            return false;
        if (Position(file) != FileOffset && platform::SetFilePointer(file, FileOffset) != FileOffset)
            return false;

        std::int32_t headerSize = 0;
        if (ID == platform::CF_METAFILEPICT) {
            headerSize = kMetaPictSize;
            if (Size < kMetaPictSize + 1 || !ReadExact(file, MetaPict, kMetaPictSize))
                return false;
        }
        const auto dataSize = static_cast<std::uint32_t>(Size - headerSize);
        // Not zeroed: the read fills every byte, and a short read gives the block back.
        Handle = platform::GlobalAlloc(platform::GMEM_MOVEABLE, dataSize);
        if (Handle == 0)
            return false;
        if (LockMemo() == nullptr) {
            ReleaseGlobalData();
            return false;
        }
        ClipOwned = false;
        // Straight into the block that may later go to the clipboard.
        if (!ReadExact(file, MemoPtr, dataSize)) {
            ReleaseGlobalData();
            return false;
        }
        if (unlockAfter)
            UnlockMemo();
        MemoSize = static_cast<std::int32_t>(dataSize);
        return true;
    } catch (...) {
        ReleaseGlobalData();
        return false;
    }
}
