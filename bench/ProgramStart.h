// The program's start-up for the off-screen benchmarks of the main window: its globals as a run
// begins, with the writable files in `appPath`, up to the profiles (the window itself is the
// benchmark's).
#pragma once

#include <string>

#include "app/modMain.h"
#include "clipboard/modFormatDesc.h"
#include "formatsets/modFormatSet.h"
#include "options/modOption.h"
#include "platform/Clipboard.h"
#include "platform/qt/shell/WindowHandles.h"
#include "tree/CProfiles.h"
#include "tree/modDragDrop.h"

namespace bench {

inline void StartProgram(const std::string& appPath, const std::string& productTitle)
{
    platform::InstallWindowHandles();
    platform::StartNewLogon();
    gAppPath = appPath;
    gFormatSetFile = gAppPath + "Zorvex.zvf";
    gProductTitle = productTitle;
    gDebugMode = gDialogOpen = gFirstStart = gTraceFormatQueries = false;
    ClearFormatSets();
    InitFormatDescs();
    RegisterDragFormat();
    RegisterClipFormat();
    SetDefaultOptions();
    SetDefaultSearchOptions();
}

} // namespace bench
