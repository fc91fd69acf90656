// The saves of the profile trees that captures change: a burst of captures into a profile ends
// in one save of its tree, a moment after the first of them, instead of one save (and a wait for
// the disk) within every capture.
#include "ui/main/CaptureProgress.h"
#include "ui/main/frmMain.h"

namespace {

// How long the captures of a burst wait for their save: a crash then loses at most this much of
// the tree (the clip files are there, and their numbers are not given out again), while the
// copies of a burst come faster.
constexpr int kSaveDelayMilliseconds = 1000;

} // namespace

void frmMain::SetUpProfileSaves()
{
    profileSaveTimer.setSingleShot(true);
    profileSaveTimer.setInterval(kSaveDelayMilliseconds);
    connect(&profileSaveTimer, &QTimer::timeout, this, [this] {
        // Not from the events a capture handles while it reads: its clip is not in the tree yet.
        if (CaptureProgress::Running())
            profileSaveTimer.start();
        else
            SaveAllProfiles(true);
    });
}

void frmMain::SaveProfilesSoon()
{
    if (!profileSaveTimer.isActive()) // the save already due takes this change as well
        profileSaveTimer.start();
}

void frmMain::SaveWaitingProfiles()
{
    if (profileSaveTimer.isActive())
        SaveAllProfiles(true);
}
