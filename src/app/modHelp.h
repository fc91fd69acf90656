// Opening the help topics, keyed by the context numbers of the dialogs.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Win32Types.h"

// The help file of the build (kHelpFile); empty means the program has none.
extern std::string gHelpFile;

void ShowHelpContext(platform::HWND owner, std::uint32_t context);
void ShowHelpIndex(platform::HWND owner, bool search);
