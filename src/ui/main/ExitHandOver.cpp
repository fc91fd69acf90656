#include "ui/main/ExitHandOver.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cstdint>
#include <string>
#include <vector>

#include "app/modMain.h"
#include "app/modProt.h"
#include "clipboard/ClipRecords.h"
#include "clipboard/modClipboard.h"
#include "platform/Translate.h"
#include "platform/qt/bridge/ClipboardBridge.h"
#include "platform/qt/serving/ServingHandOver.h"
#include "platform/qt/session/DesktopSession.h"
#include "platform/qt/x11/X11Desktop.h"

namespace
{

// The serving process is a small Qt program; on a busy machine its start takes a while. The
// exit waits no longer than this for it to own the clipboard.
constexpr int kServingStartMs = 5000;
// A clipboard manager answers a request at once; one that keeps silent this long would leave the
// exit waiting for its hand-over in vain, and the serving process keeps the clip instead.
constexpr int kManagerAnswerMs = 150;
// Qt hears of the serving process's ownership from an event already under way; on a busy
// machine that can take a while. Until then Qt's own exit would offer the clip to the silent
// manager and wait as long for its answer, so a longer bound costs nothing.
constexpr int kOwnershipNoticeMs = 5000;

void Protocol(const std::string& line)
{
    if (gDebugMode) WriteProtocol(line);
}

} // namespace

bool HandOverToServingProcess(platform::ClipboardBridge& bridge)
{
    if (!bridge.ShowsOwnContent() || !platform::X11Connection()) return false;
    const platform::ClipboardManagerState manager = platform::ClipboardManagerMayKeep()
                                                        ? platform::ProbeClipboardManager(kManagerAnswerMs)
                                                        : platform::ClipboardManagerState::Absent;
    if (manager == platform::ClipboardManagerState::Answers) {
        Protocol("Zwischenablage: an die Zwischenablage-Verwaltung des Desktops übergeben");
        return false;
    }
    if (manager == platform::ClipboardManagerState::Silent)
        Protocol("Zwischenablage: die Zwischenablage-Verwaltung des Desktops antwortet nicht");
    // The clip last put on the clipboard: the serving process reads its records from the file.
    const std::vector<ClipRecord> records = ReadClipRecords(gRenderFile);
    platform::ServingHandOver handOver(gRenderFile);
    const bool opened = bridge.VisitOutgoingData(
        [&](const platform::OutgoingFormat& out, const char* bytes, std::size_t size) {
            // The record the format was rendered from, found by name as the rendering finds it.
            const std::string name = GetFormatName(out.format);
            std::int64_t offset = -1;
            for (const ClipRecord& record : records)
                if (record.name == name) {
                    if (record.size == static_cast<std::int64_t>(size)) offset = record.offset;
                    break;
                }
            handOver.Add(out, bytes, size, offset);
        });
    if (!opened) return false;
    if (handOver.Formats().empty()) return false;

    const bool served = handOver.Start(platform::ServingProgramPath(), kServingStartMs);
    if (served) {
        // Qt's exit offers what it still owns to a clipboard manager and waits for its answer:
        // it must know first that the serving process owns the clipboard now, whatever the probe
        // found (a manager may start or stay silent after it).
        platform::NoticeClipboardTaken(kOwnershipNoticeMs);
        if (QClipboard* clipboard = QGuiApplication::clipboard(); clipboard->ownsSelection())
            clipboard->clear(QClipboard::Selection);
    }
    Protocol(served ? "Zwischenablage: an korbalo-serve übergeben"
                    : TrText("ExitHandOver", "Zwischenablage: korbalo-serve hat die Zwischenablage nicht übernommen"));
    return served;
}
