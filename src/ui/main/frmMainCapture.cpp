// Capture and restore: the clipboard into a new clip, a clip back onto the clipboard, the
// automatic capture and hotkey the window procedure hands over, and the options that change the
// running window.
#include <QAction>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <string_view>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/modFileIO.h"
#include "app/modMain.h"
#include "clipboard/CClipBoard.h"
#include "clipboard/CFormats.h"
#include "clipboard/ClipWindowProc.h"
#include "clipboard/SecretHint.h"
#include "clipboard/modClipboard.h"
#include "formatsets/FormatSaveDecision.h"
#include "formatsets/modFormatSet.h"
#include "options/modOption.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardReadsVerdict.h"
#include "platform/ClipboardStream.h"
#include "platform/Desktop.h"
#include "platform/Memory.h"
#include "platform/Translate.h"
#include "platform/Window.h"
#include "platform/qt/pictures/PictureLimits.h"
#include "platform/qt/pictures/PictureTypeNames.h"
#include "platform/qt/shell/Translations.h"
#include "tree/modProfile.h"
#include "ui/main/CaptureNaming.h"
#include "ui/main/CaptureProgress.h"
#include "ui/dialogs/DialogOpenFlag.h"
#include "ui/main/CaptureProgress.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/TreeViewWidget.h"

namespace {

// "DIB und Bitmap nicht gesichert: Bild größer als 256 MB" for the decoded pictures a capture
// left out.
QString PicturesLeftOutText(const std::vector<std::string>& names)
{
    QString text;
    for (const std::string& name : names)
        text += (text.isEmpty() ? QString() : Tr("frmMain", " und ")) + QString::fromStdString(name);
    return text + Tr("frmMain", " nicht gesichert: Bild größer als ") +
           QString::number((kMaxDecodedPictureSize - 40) >> 20) + QStringLiteral(" MB");
}

// Whether the picture of record is saved already under another name of its format: the owner
// would encode it once more for each name, and the clip serves the other names from the one.
bool AliasSaved(const CFormats& snapshot, const std::vector<bool>& saves, const CFormat& record)
{
    const std::vector<std::string_view> aliases = platform::PictureTypeAliases(record.Name);
    std::size_t index = 0;
    for (const CFormat& earlier : snapshot) {
        if (index >= saves.size())
            break;
        if (saves[index++] && std::find(aliases.begin(), aliases.end(), earlier.Name) != aliases.end())
            return true;
    }
    return false;
}

// "Erfassen abgebrochen, 2 Format(e) gesichert": how a cut capture ended and what it kept.
QString CaptureCutText(const CaptureProgress& progress, int written)
{
    return (progress.PastDeadline() ? Tr("frmMain", "Erfassen nach Zeitablauf beendet, ")
                                    : Tr("frmMain", "Erfassen abgebrochen, ")) +
           (written == 0 ? Tr("frmMain", "kein Format gesichert")
                         : QString::number(written) + Tr("frmMain", " Format(e) gesichert"));
}

} // namespace

void frmMain::CaptureClip(bool automatic)
{
    // The windows stay alive while a capture reads; one capture at a time.
    if (IsLocked() || CaptureProgress::Running())
        return;
    if (!activeContainer) {
        if (automatic)
            TellNoActiveContainer();
        else
            platform::MessageBox(TrText("frmMain", "Aktivieren Sie bitte erst ein Profil oder einen Ordner."));
        return;
    }
    if (gClipFormat != 0 && platform::IsClipboardFormatAvailable(gClipFormat))
        return; // our own restored content
    const TreeNodePtr container = CaptureContainer(automatic);
    if (!container)
        return;

    // Every read of the other program's data from here on — the password mark and the check of
    // the text as well as the formats — waits with the windows alive, shown and cancellable.
    std::optional<CaptureProgress> progress(std::in_place, this);
    const bool secret = ClipboardHoldsSecret(Hwnd());
    if (progress->Stopped()) {
        SetStatusText(1, CaptureCutText(*progress, 0));
        return;
    }
    if (secret && !automatic)
        progress.reset(); // the question waits for the user, not for the other program
    if (!AcceptSecretContent(automatic, secret))
        return; // before the clip number: a skipped password leaves no trace
    if (!progress)
        progress.emplace(this);

    // The profile's counter is used up from here on, whatever happens below.
    std::int32_t clipNumber = 0;
    const std::string file = GetNewClipFileName(container, true, clipNumber);
    if (file.empty())
        return;

    platform::BusyCursor busy;

    missedChange.reset(); // whatever a dialog kept back, this capture reads what is there now

    // Another program holding the clipboard open leaves nothing to capture. The empty file that
    // took the number goes on every way out before the clip is written; the number stays used.
    if (!platform::OpenClipboard(Hwnd())) {
        lastSnapshot = std::make_shared<CFormats>();
        std::remove(file.c_str());
        return;
    }

    lastSnapshot = gClipBoard ? gClipBoard->GetClipboardFormats() : std::make_shared<CFormats>();
    if (!lastSnapshot || lastSnapshot->Count() < 1) {
        platform::CloseClipboard();
        std::remove(file.c_str());
        return;
    }

    const int set = FindFormatSet(gFormatSetTable, lastSnapshot.get());
    if (!IsKnownFormatSet(set) && gOptions.ActionUnknownSet != 1) {
        platform::CloseClipboard();
        std::remove(file.c_str());
        return;
    }
    std::string name = FormatSetClipName(set);

    ClipFileHandle = OpenClipFile(file, true, false);
    if (ClipFileHandle == 0) {
        std::remove(file.c_str());
        SetStatusText(1, Tr("frmMain", "Öffnen der Clipdatei ") + QString::fromStdString(file) +
                             Tr("frmMain", " fehlgeschlagen!!!"));
        platform::CloseClipboard();
        return;
    }

    ValidateActiveContainer();
    if (!container->InTree()) {
        // The container went while the capture ran: no parent for the clip, and no empty file
        // left behind for a clip that does not exist.
        platform::CloseClipboard();
        CloseClipFile(ClipFileHandle);
        std::remove(file.c_str());
        SetActiveContainer(activeContainer);
        return;
    }

    platform::TakeOversizedPicture(); // only what this capture meets is told
    std::vector<bool> saves; // the format choice, record by record
    std::vector<platform::UINT> reads; // what the owner may prepare for this capture, and nothing else
    for (const CFormat& record : *lastSnapshot) {
        saves.push_back(IsRecordSaved(*lastSnapshot, set, record) && !AliasSaved(*lastSnapshot, saves, record));
        if (saves.back())
            reads.push_back(record.ID);
    }
    platform::AnnounceClipboardReads(std::move(reads));
    std::int16_t written = 0;
    std::string textName, unicodeName; // the exact form names the clip when it was written
    std::string writeError; // the first one: a full disk fails every record after it as well
    std::vector<std::string> picturesLeftOut; // decoded pictures too large for a clip
    bool dropped = false;
    int wanted = 0; // records the format choice asks for
    std::size_t index = 0;
    for (CFormat& record : *lastSnapshot) {
        if (progress->Stopped()) {
            dropped = true; // what is written stays; the formats not yet read are not asked for
            break;
        }
        if (!saves[index++])
            continue;
        ++wanted;
        SetStatusText(1, Tr("frmMain", "Sichern Format '") + QString::fromStdString(record.Name) +
                             QStringLiteral("'"));
        std::string error;
        const bool saved = record.LoadAndSaveFormat(ClipFileHandle, error);
        if (writeError.empty())
            writeError = error;
        if (record.PictureTooLarge)
            picturesLeftOut.push_back(record.Name);
        if (saved)
            ++written;
        if (saved && gOptions.NewTextMode == 1 && !secret) { // a password never names a clip
            if (record.ID == platform::CF_TEXT)
                textName = TextBeforeZero(record.Text);
            else if (record.ID == platform::CF_UNICODETEXT)
                unicodeName = record.Text;
        }
    }
    name = CaptureClipName(name, unicodeName, textName);

    // Formats of two copies are no clip, whatever was written; nor is a copy the desktop handed
    // over again without anyone copying, when the change brought the capture (by hand, the user
    // asks for this content once more). The copy that tore it comes as a change of its own.
    const platform::ReadsVerdict verdict = platform::JudgeClipboardReads();
    const bool discarded =
        verdict == platform::ReadsVerdict::Torn || (automatic && verdict == platform::ReadsVerdict::Repeat);

    platform::CloseClipboard();
    CloseClipFile(ClipFileHandle);
    const bool cut = dropped || progress->Interrupted();
    const bool closeAfter = progress->CloseRequested();
    const QString cutText = CaptureCutText(*progress, written);
    progress.reset();
    if (closeAfter)
        QTimer::singleShot(0, this, &QWidget::close);
    if (discarded) {
        std::remove(file.c_str());
        return;
    }
    // A capture that kept no record leaves no clip: neither its file nor a node. The clip's
    // number stays used up. A write error is told once, after the clip is settled. The formats
    // an owner listed but never sent (it vanished) are no clip either; a clip of no formats is
    // one the format choice asked for.
    if (written == 0 && (cut || !writeError.empty() || wanted > 0)) {
        std::remove(file.c_str());
        if (cut)
            SetStatusText(1, cutText);
        else if (!picturesLeftOut.empty())
            SetStatusText(1, PicturesLeftOutText(picturesLeftOut));
        else if (writeError.empty())
            SetStatusText(1, Tr("frmMain", "Erfassen beendet, kein Format gesichert"));
        if (!writeError.empty())
            platform::MessageBox(writeError);
        return;
    }
    const TreeNodePtr node = nodes.Add(container, TreeRelation::Child, name, kImageClip);
    if (!node) {
        std::remove(file.c_str());
        if (!writeError.empty())
            platform::MessageBox(writeError);
        return;
    }
    if (TreeView* view = cTV.View() ? cTV.View() : static_cast<TreeView*>(tvTreeView))
        view->EnsureVisible(*node);

    node->Tag = BuildClipTag(clipNumber, written, ClipFileTimeText(file), "");
    pendingClipFiles.Written(file);
    if (ApplyClipRules(node))
        UnindexGoneClips(); // what the profile's limit removed: a walk over every clip indexed
    IndexClips(node);

    SetProfileChanged(node);
    SaveProfilesSoon();

    nodes.SetSelectedItem(node);
    UpdateMenuState(); // the commands follow the new selection, as after a click on it
    UpdateListview(false);
    if (const std::optional<QSize> picture = platform::TakeOversizedPicture())
        SetStatusText(1, platform::PictureTooLargeForDib(*picture));
    if (!picturesLeftOut.empty())
        SetStatusText(1, PicturesLeftOutText(picturesLeftOut));
    if (cut)
        SetStatusText(1, cutText);
    if (!writeError.empty())
        platform::MessageBox(writeError);
    if (closeAfter)
        return; // the window closes: no dialog or minimising after the capture

    if (gOptions.SnapSound)
        platform::desktop().beep();
    if (automatic) {
        // The user works in another program: the window neither comes forward nor opens the
        // dialog, which would take the typing and block the captures of further copies.
        if (gOptions.IconAfterSnap && platform::GetForegroundWindow() != Hwnd())
            platform::ShowWindow(Hwnd(), platform::SW_MINIMIZE);
        gPrevForeground = 0; // the focus never left it: nothing to give back
        return;
    }
    if (gOptions.EditPropAfterSnap) {
        ShowWindowInFront(this);
        EditClipProperties();
    }
    if (gOptions.IconAfterSnap) {
        platform::ShowWindow(Hwnd(), platform::SW_MINIMIZE);
        RestorePrevForeground();
    }
}

bool frmMain::AcceptSecretContent(bool automatic, bool secret)
{
    if (!secret)
        return true;
    if (automatic) {
        SetStatusText(1, Tr("frmMain", "Geschützter Inhalt (Passwort) wurde nicht erfasst"));
        return false;
    }
    // A clipboard change while the question waits must not start a capture inside this one.
    const bool dialogWasOpen = gDialogOpen;
    gDialogOpen = true;
    const platform::UINT asked = platform::GetClipboardSequenceNumber();
    const int answer = platform::MessageBox(
        TrText("frmMain", "Die Zwischenablage enthält geschützten Inhalt (ein Passwort).\r\nTrotzdem erfassen?"),
        platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2);
    // The password manager may have cleared the clipboard meanwhile (or another copy replaced
    // it): "Ja" was said to the content asked about, not to what is there now.
    const bool gone = answer == platform::IDYES && platform::GetClipboardSequenceNumber() != asked;
    if (gone)
        SetStatusText(1, Tr("frmMain", "Geschützter Inhalt (Passwort) ist nicht mehr in der Zwischenablage, nichts erfasst"));
    if (!dialogWasOpen)
        ClearDialogOpen(); // a change missed meanwhile is taken up as after any dialog
    return answer == platform::IDYES && !gone;
}

void frmMain::ValidateActiveContainer()
{
    if (activeContainer && !activeContainer->InTree())
        activeContainer = nullptr;
}

bool frmMain::PrepareClipboard()
{
    return PrepareClipboardFor(nodes.SelectedItem());
}

bool frmMain::PrepareClipboardFor(const TreeNodePtr& node)
{
    if (!node)
        return false;
    if (!IsClipNode(node))
        return true;

    std::int32_t clipNumber = 0;
    std::int16_t formatCount = 0;
    std::string captureTime, info;
    ParseClipTag(node->Tag, clipNumber, formatCount, captureTime, info);

    const std::string file = GetClipFileName(node);
    if (file.empty())
        return false;
    if (ClipFileAwaited(node)) {
        SetStatusText(1, Tr("frmMain", "Datei noch nicht da"));
        return false;
    }
    ClipFileHandle = OpenClipFile(file, false, true);
    if (ClipFileHandle == 0)
        return false;

    // While another program holds the clipboard nothing can be placed: that is no success, and
    // the clip put there before stays served.
    if (!platform::OpenClipboard(Hwnd())) {
        CloseClipFile(ClipFileHandle);
        return false;
    }
    platform::EmptyClipboard();

    gRenderFormats = nullptr;
    gRenderFile = file;
    gRenderFormats = gClipBoard ? gClipBoard->LoadFormatsByHandle(ClipFileHandle, formatCount) : nullptr;

    if (!gRenderFormats) {
        platform::MessageBox(TrText("frmMain", "Keine Formate ermittelt"));
    } else {
        for (CFormat& record : *gRenderFormats) {
            record.PrepareClipboard();
            record.ReleaseGlobalData();
        }
        MarkClipboardAsOwn();
        SetStatusText(1, Tr("frmMain", "Clipboard erfolgreich gesetzt ..."));
    }

    platform::CloseClipboard();
    CloseClipFile(ClipFileHandle);

    if (gOptions.SetBeep)
        platform::desktop().beep();
    if (gOptions.IconAfterSetClip) {
        platform::ShowWindow(Hwnd(), platform::SW_MINIMIZE);
        RestorePrevForeground();
    }
    return true;
}

void frmMain::CopyClipToClipboard()
{
    PrepareClipboard();
}

void frmMain::MarkClipboardAsOwn()
{
    const platform::HGLOBAL block = platform::GlobalAlloc(platform::GHND, 4);
    if (block == 0)
        return;
    auto* bytes = static_cast<unsigned char*>(platform::GlobalLock(block));
    if (bytes == nullptr) {
        platform::GlobalFree(block);
        return;
    }
    const unsigned char one[4] = {1, 0, 0, 0}; // the integer 1, little-endian
    std::memcpy(bytes, one, sizeof one);
    platform::GlobalUnlock(block);
    if (platform::SetClipboardData(gClipFormat, block) == 0)
        platform::GlobalFree(block); // refused: the block is still ours
}

void frmMain::UpdateClipBoard()
{
    if (!gClipBoard)
        return;
    if (!gDialogOpen) {
        CaptureAutomatically();
        return;
    }
    // Not now, with the dialog holding the keyboard; the latest such change, once it has closed.
    missedChange = platform::GetClipboardSequenceNumber();
    SetDialogsClosedHandler([window = QPointer<frmMain>(this)] {
        if (window)
            window->CaptureMissedChange();
    });
}

void frmMain::CaptureAutomatically()
{
    CaptureClip(true);
}

void frmMain::CaptureMissedChange()
{
    SetDialogsClosedHandler(nullptr);
    const std::optional<platform::UINT> missed = missedChange;
    missedChange.reset();
    // Only the content that was missed, still there: not what came after it (ours, or a change
    // captured already) and not when automatic capture was switched off meanwhile.
    if (!missed || Unloaded() || !gClipBoard || !AutoDetectOn || platform::GetClipboardSequenceNumber() != *missed ||
        platform::GetClipboardOwner() == Hwnd())
        return;
    gPrevForeground = platform::GetForegroundWindow();
    CaptureAutomatically();
}

void frmMain::HotkeyPressed()
{
    ShowWindowInFront(this);
}

void frmMain::UpdateAutoDetect()
{
    const QAction* button = ToolButton("AutoDetect");
    AutoDetectOn = button != nullptr && button->isChecked();
}

void frmMain::SetOptions()
{
    if (QAction* button = ToolButton("AutoDetect"))
        button->setChecked(AutoDetectOn);
    UpdateAutoDetect();
    if (QAction* button = ToolButton("Lock"))
        button->setChecked(gOptions.LockEdit);
    ShowTrayIcon(gOptions.ShowInTray);
    UnregisterHotkeyForWindow(); // so that a changed KeyActivate takes effect
    RegisterHotkeyForWindow();
    UpdateMenuState(); // the commands follow the Lock button now, not at the next click
}
