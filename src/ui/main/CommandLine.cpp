#include "ui/main/CommandLine.h"

#include <QVariantList>
#include <QtGlobal>
#include <cstdio>
#include <cstring>

#include "platform/Translate.h"
#include "platform/qt/shell/BusClient.h"
#include "platform/qt/shell/Translations.h"
#include "ui/Version.h"

namespace {

constexpr const char* kUsage =
    QT_TRANSLATE_NOOP("CommandLine", "Aufruf: korbalo [BEFEHL]\n"
    "Ohne Befehl startet Korbalo (mit --tray verborgen im Infobereich). Ein Befehl geht an das\n"
    "laufende Programm, das dazu im Infobereich gestartet wird, wenn es nicht läuft.\n"
    "\n"
    "  --list [--json]          alle Clips: Verweis, Name, Zeit, Ordner, Formate mit Größen\n"
    "  --search TEXT [--json]   die Clips, deren Name oder Text TEXT enthält, neueste zuerst\n"
    "  --copy CLIP              den Clip in die Zwischenablage legen (PROFIL/NUMMER oder NUMMER)\n"
    "  --capture                die Zwischenablage jetzt als Clip erfassen\n"
    "  --auto on|off|toggle     das automatische Erfassen schalten\n"
    "  --show                   das Fenster zeigen\n"
    "  --pick                   die Schnellauswahl öffnen\n"
    "  --version                die Version ausgeben\n"
    "  --help                   diese Hilfe\n"
    "\n"
    "Rückgabewert 0 bei Erfolg, sonst 1 mit einer Meldung auf stderr.\n");

int Fail(const QString& message)
{
    std::fprintf(stderr, "korbalo: %s\n", message.toLocal8Bit().constData());
    return 1;
}

int Print(const QString& text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) std::fputc('\n', stdout);
    return 0;
}

} // namespace

bool IsCommandLine(int argc, char** argv)
{
    // Qt's own options have one dash, the start's "DEBUG" none; "--tray" is a way to start.
    for (int i = 1; i < argc; ++i)
        if ((std::strncmp(argv[i], "--", 2) == 0 && std::strcmp(argv[i], "--tray") != 0) ||
            std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}

std::optional<int> RunCommandLine(const QStringList& arguments, const QString& program)
{
    // stderr carries the command's one line; Qt's own notes (its D-Bus thread complains about
    // signals still queued at the end) are no concern of the caller.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QStringList rest = arguments;
    const bool json = rest.removeAll(QStringLiteral("--json")) > 0;
    if (rest.isEmpty()) {
        if (json) return Fail(Tr("CommandLine", "--json gehört zu --list oder --search"));
        return std::nullopt;
    }
    const QString command = rest.takeFirst();
    const auto wants = [&](int count) { return rest.size() == count; };
    const auto call = [&](const QString& method, const QVariantList& values) -> std::optional<int> {
        const platform::BusReply reply = platform::CallRunningProgram(method, values, program);
        if (!reply.ok) return Fail(reply.error);
        if (reply.value.typeId() == QMetaType::QString) return Print(reply.value.toString());
        if (reply.value.typeId() == QMetaType::Bool) return Print(reply.value.toBool() ? QStringLiteral("on") : QStringLiteral("off"));
        return 0;
    };
    if ((command == QLatin1String("--help") || command == QLatin1String("-h")) && wants(0))
        return Print(Tr("CommandLine", kUsage));
    if (command == QLatin1String("--version") && wants(0)) return Print(QString::fromLatin1(kVersionNumber));
    if (command == QLatin1String("--list") && wants(0)) return call(QStringLiteral("List"), {json});
    if (command == QLatin1String("--search") && wants(1)) return call(QStringLiteral("Search"), {rest.front(), json});
    if (json) return Fail(Tr("CommandLine", "--json gehört zu --list oder --search"));
    if (command == QLatin1String("--copy") && wants(1)) return call(QStringLiteral("Copy"), {rest.front()});
    if (command == QLatin1String("--capture") && wants(0)) return call(QStringLiteral("Capture"), {});
    if (command == QLatin1String("--auto") && wants(1)) return call(QStringLiteral("SetAutoCapture"), {rest.front()});
    if (command == QLatin1String("--show") && wants(0)) return call(QStringLiteral("Show"), {});
    if (command == QLatin1String("--pick") && wants(0)) return call(QStringLiteral("Pick"), {});
    return Fail(Tr("CommandLine", "unbekannter Aufruf: ") + arguments.join(QLatin1Char(' ')) +
                Tr("CommandLine", " (korbalo --help)"));
}
