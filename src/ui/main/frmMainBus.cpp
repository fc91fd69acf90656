// The session bus's commands on the window: what a script or the program's command line asks of
// the running program, done as the window's own commands do it.
#include <QString>

#include "app/modMain.h"
#include "options/modOption.h"
#include "platform/Window.h"
#include "platform/qt/shell/BusService.h"
#include "platform/qt/shell/Translations.h"
#include "tree/ClipTextIndex.h"
#include "ui/Version.h"
#include "ui/main/BusAnswers.h"
#include "ui/main/frmMain.h"

void frmMain::StartBusService()
{
    platform::BusCommands commands;
    const auto clipFile = [this](const TreeNodePtr& clip) { return GetClipFileName(clip); };
    const auto profileFacts = [this](const TreeNodePtr& profile) {
        const LeaseStatus lease = LeaseOf(profile);
        return ProfileFacts{lease.readOnly, QString::fromStdString(lease.holder)};
    };
    commands.list = [this, clipFile, profileFacts](bool json) {
        return DescribeClips(AllClips(nodes), json, clipFile, profileFacts);
    };
    commands.search = [this, clipFile, profileFacts](const QString& text, bool json) {
        UnindexGoneClips();
        clipIndex->RefreshNames();
        std::vector<TreeNodePtr> found;
        for (const ClipIndexEntry* entry : clipIndex->Find(text.toStdString()))
            if (TreeNodePtr node = entry->node.lock(); node && node->InTree()) found.push_back(node);
        return DescribeClips(found, json, clipFile, profileFacts);
    };
    commands.copy = [this](const QString& reference) {
        const TreeNodePtr clip = FindClipByReference(nodes, reference, activeContainer);
        if (!clip) throw platform::BusCommandError{Tr("frmMain", "Kein Clip ") + reference};
        if (!PrepareClipboardFor(clip))
            throw platform::BusCommandError{Tr("frmMain", "Der Clip ") + reference +
                                            Tr("frmMain", " konnte nicht in die Zwischenablage gelegt werden.")};
    };
    commands.capture = [this] {
        // The command's own message box would wait for a user who is not looking.
        if (!activeContainer)
            throw platform::BusCommandError{Tr("frmMain", "Aktivieren Sie bitte erst ein Profil oder einen Ordner.")};
        if (ReadOnlyAt(activeContainer)) throw platform::BusCommandError{ReadOnlyNotice(activeContainer)};
        CaptureClip(false);
    };
    commands.setAutoCapture = [this](const QString& mode) {
        if (mode == QLatin1String("on"))
            SetAutoDetect(true);
        else if (mode == QLatin1String("off"))
            SetAutoDetect(false);
        else if (mode == QLatin1String("toggle"))
            SetAutoDetect(!AutoDetectOn);
        else
            throw platform::BusCommandError{Tr("frmMain", "Unbekannter Schalter ") + mode +
                                            Tr("frmMain", " (on, off oder toggle)")};
        return AutoDetectOn;
    };
    commands.show = [this] { ShowFromTray(); };
    commands.pick = [this] {
        // As the hotkey: the window in front is the one the chosen clip is pasted into.
        gPrevForeground = platform::GetForegroundWindow();
        ShowQuickPick();
    };
    commands.version = QString::fromLatin1(kVersionNumber);
    platform::BusService::Start(std::move(commands), this);
}
