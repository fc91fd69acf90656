// Password managers mark what they copy as secret; a clipboard manager keeps such content out of
// its clips unless the user asks for it.
#pragma once

#include "platform/Win32Types.h"

// The name of the format (the desktop's target) that carries the mark.
inline constexpr const char* kPasswordManagerHintName = "x-kde-passwordManagerHint";

// True when the clipboard's content carries the password managers' mark "secret". Only the
// mark's own bytes are asked for, never the content itself. Opens and closes the clipboard
// for `window`; false when the clipboard cannot be opened.
bool ClipboardHoldsSecret(platform::HWND window);
