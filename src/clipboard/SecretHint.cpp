#include "clipboard/SecretHint.h"

#include <string_view>

#include "platform/Clipboard.h"
#include "platform/Memory.h"

namespace {

// The mark's bytes as text: owners end it with a zero or a line break now and then.
bool MarksSecret(std::string_view bytes)
{
    while (!bytes.empty()) {
        const char last = bytes.back();
        if (last != '\0' && last != ' ' && last != '\t' && last != '\r' && last != '\n')
            break;
        bytes.remove_suffix(1);
    }
    return bytes == "secret";
}

} // namespace

bool ClipboardHoldsSecret(platform::HWND window)
{
    const platform::UINT hint = platform::RegisterClipboardFormat(kPasswordManagerHintName);
    if (hint == 0 || !platform::IsClipboardFormatAvailable(hint))
        return false;
    if (!platform::OpenClipboard(window))
        return false;
    bool secret = false;
    if (const platform::HANDLE block = platform::GetClipboardData(hint)) {
        if (const void* data = platform::GlobalLock(block)) {
            secret = MarksSecret(std::string_view(static_cast<const char*>(data), platform::GlobalSize(block)));
            platform::GlobalUnlock(block);
        }
    }
    platform::CloseClipboard();
    return secret;
}
