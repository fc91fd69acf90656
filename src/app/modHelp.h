// Opening the help topics, keyed by the context numbers of the dialogs.
#pragma once

#include <cstdint>

#include "platform/Win32Types.h"

void ShowHelpContext(platform::HWND owner, std::uint32_t context);
void ShowHelpIndex(platform::HWND owner, bool search);
