// Snapshot of the open clipboard and reader of the records of a clip file.
#pragma once

#include <cstdint>
#include <memory>

#include "clipboard/CFormats.h"
#include "platform/FileHandle.h"

class CClipBoard {
public:
    // Every format on the open clipboard, id and name only, in enumeration order.
    std::shared_ptr<CFormats> GetClipboardFormats();
    // count records from the current position of file; nullptr when file < 1. Records that cannot
    // be read are reported and left out.
    std::shared_ptr<CFormats> LoadFormatsByHandle(platform::FILEHANDLE file, std::int16_t count);
    // The collection produced last.
    std::shared_ptr<CFormats> Formats() const { return formats; }

private:
    std::shared_ptr<CFormats> formats;
};

// The snapshot object of the program; the main window creates it when it initialises and drops
// it when it terminates.
extern std::unique_ptr<CClipBoard> gClipBoard;
