// One clipboard format of a clip or of a clipboard snapshot: its id and name, the place of its
// data in the clip file and, while loaded, the memory block that holds the data.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ClipboardStream.h"
#include "platform/FileHandle.h"
#include "platform/Win32Types.h"

class CFormat {
public:
    std::uint32_t ID = 0;     // format id at the time of capture
    std::string Name;         // format name at the time of capture; matches formats across log-ons
    std::int32_t Size = 0;    // data bytes in the clip file (id 3: picture header included)
    std::int32_t FileOffset = 0;
    platform::HGLOBAL Handle = 0;
    void* MemoPtr = nullptr;  // address while the block is locked
    std::int32_t MemoSize = 0; // bytes in the block (id 3: Size - 16)
    bool ClipOwned = false;   // the block went to the clipboard: never freed by the record
    std::string Text;         // start of the text of a captured "Text" or "Unicode" format
    bool PictureTooLarge = false; // the last LoadAndSaveFormat wrote no record: a decoded picture
                                  // beyond kMaxDecodedPictureSize

    // From this size on a restored format is placed as a block over its clip file.
    static constexpr std::int32_t kFileBackedSize = 1 << 20;

    CFormat() = default;
    ~CFormat();
    CFormat(const CFormat&) = delete;
    CFormat& operator=(const CFormat&) = delete;

    // Memory block.
    void ReleaseGlobalData();
    void* LockMemo();
    void UnlockMemo();

    // Clip file: reading (the record at the current position; its data on request).
    bool LoadFromFile(platform::FILEHANDLE file);
    bool LoadDataFromFile(platform::FILEHANDLE file, bool unlockAfter);
    // Clip file: writing this format of the open clipboard as one record at the end of the file.
    // A run-time error (full disk, I/O error) cuts the file back to the record's start and is
    // shown; given `error`, its text goes there instead, for a caller that tells it once.
    bool LoadAndSaveFormat(platform::FILEHANDLE file);
    bool LoadAndSaveFormat(platform::FILEHANDLE file, std::string& error);

    // Ids and names.
    bool Get_ID_Name(std::uint32_t id);
    std::uint32_t Register() const;

    // Clipboard.
    void PrepareClipboard() const;             // announces the format for delayed rendering
    bool SetToClipboard();                     // places the loaded data
    bool SetClipboardFromFile(const std::string& clipFile);

    // The loaded, locked data as text; maxLength 0 or less means all of it.
    std::string ConvertHandleToString(std::int32_t maxLength) const;

    // Picture header of a metafile picture (id 3): mapping mode, width, height, metafile handle.
    const std::int32_t* GetMetaPict() const { return MetaPict; }

private:
    std::int32_t MetaPict[4] = {0, 0, 0, 0};

    void Clear();
    bool WriteFormatHeader(platform::FILEHANDLE file, std::int32_t dataSize);
    bool WriteMetafilePict(platform::FILEHANDLE file, platform::HANDLE clipHandle);
    bool WriteEnhMetafile(platform::FILEHANDLE file, platform::HANDLE clipHandle);
    bool WriteGlobalFormat(platform::FILEHANDLE file, platform::HANDLE clipHandle);
    // The record of a format its owner streams, written as the pieces arrive.
    platform::StreamResult WriteStreamedFormat(platform::FILEHANDLE file);
};
