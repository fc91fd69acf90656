#include "formatsets/FormatSaveDecision.h"

#include "clipboard/CFormat.h"
#include "clipboard/CFormats.h"
#include "clipboard/modClipboard.h"
#include "formatsets/modFormatSet.h"
#include "platform/Clipboard.h"
#include "platform/Memory.h"
#include "platform/TextCodec.h"

namespace {

bool KeepsText(const CFormats& snapshot, int set)
{
    for (const CFormat& format : snapshot) {
        if (format.ID == platform::CF_TEXT && IsFormatSaved(set, format.Name))
            return true;
    }
    return false;
}

// Without readable Unicode text there is nothing "Text" could lose.
bool ClipboardTextFitsWindows1252()
{
    const platform::HANDLE block = platform::GetClipboardData(platform::CF_UNICODETEXT);
    if (block == 0)
        return true;
    const void* units = platform::GlobalLock(block);
    if (units == nullptr)
        return true;
    const std::string text =
        GetUnicodeTextFromMemory(units, static_cast<std::int64_t>(platform::GlobalSize(block)), 0);
    platform::GlobalUnlock(block);
    return platform::Windows1252HoldsExactly(text);
}

} // namespace

bool IsFormatSaved(int set, const std::string& formatName)
{
    return set >= 1 ? GetFormatSaveFlag(set, formatName) : IsUnknownFormatSaved(formatName);
}

bool IsRecordSaved(const CFormats& snapshot, int set, const CFormat& record)
{
    if (IsFormatSaved(set, record.Name))
        return true;
    if (record.ID != platform::CF_UNICODETEXT || !KeepsText(snapshot, set))
        return false;
    try {
        return !ClipboardTextFitsWindows1252();
    } catch (...) {
        return false; // unreadable now: the record's own write would fail the same way
    }
}
