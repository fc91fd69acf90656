// The record's memory block, its ids and its way onto the clipboard. The clip file readers and
// writers are in ClipFile.cpp.
#include "clipboard/CFormat.h"

#include <algorithm>
#include <cstring>

#include "app/modFileIO.h"
#include "clipboard/modClipboard.h"
#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/Memory.h"
#include "platform/Metafile.h"

CFormat::~CFormat()
{
    ReleaseGlobalData();
}

void CFormat::Clear()
{
    ReleaseGlobalData();
    ID = 0;
    Name.clear();
    Size = 0;
    FileOffset = 0;
    MemoPtr = nullptr;
    MemoSize = 0;
    ClipOwned = false;
    Text.clear();
    std::fill(std::begin(MetaPict), std::end(MetaPict), 0);
}

void CFormat::ReleaseGlobalData()
{
    if (Handle != 0) {
        UnlockMemo();
        // A block handed to the clipboard is the clipboard's; only forget it.
        if (!ClipOwned)
            platform::GlobalFree(Handle);
    }
    MemoPtr = nullptr;
    Handle = 0;
    ClipOwned = false;
}

void* CFormat::LockMemo()
{
    if (Handle == 0)
        return nullptr;
    if (MemoPtr == nullptr)
        MemoPtr = platform::GlobalLock(Handle);
    return MemoPtr;
}

void CFormat::UnlockMemo()
{
    if (MemoPtr != nullptr && Handle != 0) {
        platform::GlobalUnlock(Handle);
        MemoPtr = nullptr;
    }
}

bool CFormat::Get_ID_Name(std::uint32_t id)
{
    ID = id;
    Name = GetFormatName(id);
    return true;
}

std::uint32_t CFormat::Register() const
{
    if (ID == 0 || IsStandardFormat(ID))
        return ID;
    if (!Name.empty() && Name != kUnknownFormatName) {
        // Exact: a stored name came from a registration under exactly that spelling, and two
        // desktop targets may differ only in letter case.
        const std::uint32_t current = platform::RegisterExactClipboardFormat(Name);
        if (current != 0)
            return current;
    }
    return ID;
}

void CFormat::PrepareClipboard() const
{
    platform::SetClipboardData(Register(), 0);
}

bool CFormat::SetToClipboard()
{
    try {
        const std::uint32_t id = Register();
        if (Handle == 0)
            return false;

        if (id == platform::CF_METAFILEPICT) {
            const auto* bytes = static_cast<const std::uint8_t*>(LockMemo());
            const std::size_t blockSize = platform::GlobalSize(Handle);
            const std::size_t metaSize = Size > 16 ? static_cast<std::size_t>(Size) - 16 : 0;
            platform::HMETAFILE metafile = 0;
            if (bytes != nullptr && metaSize > 0 && metaSize <= blockSize)
                metafile = platform::SetMetaFileBitsEx(static_cast<platform::UINT>(metaSize), bytes);
            if (metafile == 0) {
                UnlockMemo();
                platform::MessageBox("SetToClipboard: SetMetaFileBitsEx2 fehlgeschlagen");
                return false;
            }
            MetaPict[3] = static_cast<std::int32_t>(metafile);
            UnlockMemo();
            const platform::HGLOBAL picture = platform::GlobalAlloc(platform::GHND, sizeof MetaPict);
            void* target = picture != 0 ? platform::GlobalLock(picture) : nullptr;
            if (target == nullptr) {
                if (picture != 0)
                    platform::GlobalFree(picture);
                platform::DeleteMetaFile(metafile);
                return false;
            }
            std::memcpy(target, MetaPict, sizeof MetaPict);
            platform::GlobalUnlock(picture);
            platform::SetClipboardData(id, picture);
            return true;
        }

        if (id == platform::CF_ENHMETAFILE) {
            const auto* bytes = static_cast<const std::uint8_t*>(LockMemo());
            const std::size_t size = std::min<std::size_t>(static_cast<std::size_t>(std::max(MemoSize, 0)),
                                                           platform::GlobalSize(Handle));
            platform::HENHMETAFILE metafile = 0;
            if (bytes != nullptr && size > 0)
                metafile = platform::SetEnhMetaFileBits(static_cast<platform::UINT>(size), bytes);
            UnlockMemo();
            // A null handle would announce the format again instead of placing it.
            if (metafile == 0)
                return false;
            platform::SetClipboardData(id, metafile);
            return true;
        }

        UnlockMemo();
        platform::SetClipboardData(id, Handle);
        ClipOwned = true;
        return true;
    } catch (...) {
        return false;
    }
}

bool CFormat::SetClipboardFromFile(const std::string& clipFile)
{
    // A large format stays in its file: the desktop reads it from there in pieces, every time.
    if (Size >= kFileBackedSize && ID != platform::CF_METAFILEPICT && ID != platform::CF_ENHMETAFILE) {
        NoteClipDataLoad();
        ReleaseGlobalData();
        Handle = platform::GlobalAllocOverFile(clipFile, FileOffset, static_cast<std::size_t>(Size));
        if (Handle != 0) {
            MemoSize = Size;
            const bool ok = SetToClipboard();
            ReleaseGlobalData();
            return ok;
        }
    }
    FILEHANDLE file = OpenClipFile(clipFile, false, true);
    if (file == 0)
        return false;
    bool ok = false;
    if (LoadDataFromFile(file, true)) {
        ok = SetToClipboard();
        ReleaseGlobalData();
    }
    CloseClipFile(file);
    return ok;
}

std::string CFormat::ConvertHandleToString(std::int32_t maxLength) const
{
    if (MemoPtr == nullptr || Handle == 0)
        return "";
    // Never past the block, whatever Size claims (a metafile picture's block is shorter).
    const std::int64_t size = std::min<std::int64_t>(Size, static_cast<std::int64_t>(platform::GlobalSize(Handle)));
    return GetTextFromMemory(MemoPtr, size, maxLength);
}
