// The main window's quick pick: the index of every clip (read in the background once the
// profiles are loaded, kept current by capture, delete, copy and move), the popup on its hotkey
// ALT+CTRL+"KeyQuickPick" or, with "TrayQuickPick", the tray icon's left click; and the paste
// into the window that had the focus, for the popup and, with "PasteAfterChoice", for every
// other way of choosing a clip.
#include <QCursor>

#include "app/modMain.h"
#include "clipboard/ClipWindowProc.h"
#include "options/ModHotKey.h"
#include "options/modOption.h"
#include "platform/Paste.h"
#include "platform/Window.h"
#include "tree/modProfile.h"
#include "ui/dialogs/frmQuickPick.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/ClipContentCache.h"

namespace {
// The popup shows nine rows at a time: a few screens of thumbnails are worth keeping.
constexpr int kThumbnailEntries = 256;
constexpr qint64 kThumbnailBytes = 8 * 1024 * 1024;
} // namespace

void frmMain::QuickPickPressed()
{
    ShowQuickPick();
}

void frmMain::ShowQuickPick()
{
    if (Unloaded() || quickPick) return; // one popup at a time: a second press leaves it open
    if (!quickPickThumbnails) quickPickThumbnails = new ClipContentCache(this, kThumbnailEntries, kThumbnailBytes);
    // Renames and unlinked profiles do not go through the index.
    UnindexGoneClips();
    clipIndex->RefreshNames();
    // The window in front when the key was pressed (or the icon clicked): the one pasted into.
    const platform::HWND target = gPrevForeground;
    auto* popup = new frmQuickPick(*clipIndex, quickPickThumbnails);
    quickPick = popup;
    QPointer<frmMain> self(this);
    popup->onClosed = [self, target](const TreeNodePtr& chosen) {
        if (!self || self->Unloaded()) return;
        if (!chosen || !chosen->InTree()) {
            // Nothing chosen: the focus goes back where it was.
            gPrevForeground = target;
            RestorePrevForeground();
            return;
        }
        if (self->PrepareClipboardFor(chosen)) self->PasteIntoWindow(target);
    };
    connect(clipIndexReader.get(), &ClipIndexReader::progressed, popup, [popup] { popup->IndexChanged(); });
    popup->ShowNear(QCursor::pos());
}

bool frmMain::PasteIntoWindow(platform::HWND target)
{
    if (target == 0 || target == Hwnd()) return false;
    platform::PasteRequest request;
    request.target = target;
    request.key = gOptions.PasteKey == 1 ? platform::PasteKey::ShiftInsert : platform::PasteKey::ControlV;
    request.terminalClasses = platform::SplitWindowClasses(gOptions.PasteTerminals);
    const bool pasted = platform::PasteInto(request);
    if (pasted && gPrevForeground == target) gPrevForeground = 0; // given back once, as RestorePrevForeground does
    return pasted;
}

void frmMain::RestoreChosenClip(const TreeNodePtr& node, platform::HWND target)
{
    if (PrepareClipboardFor(node) && IsClipNode(node) && gOptions.PasteAfterChoice) PasteIntoWindow(target);
}

void frmMain::IndexClips(const TreeNodePtr& node)
{
    clipIndex->PutTree(node);
    clipIndexReader->Start();
}

void frmMain::UnindexGoneClips()
{
    clipIndex->Prune();
}
