// Names another program can give a format, a window, a clip or a file, and what Qt makes of a
// text it is handed. Nothing here draws or lays out a text: markup is parsed, never rendered, so
// a fault makes a test fail instead of opening the paths it names. A FIFO stands for such a path
// where a widget is drawn: opening it is noted and answered with an end of file at once.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "support/TempDir.h"

namespace testing_support
{

class HostileTexts
{
public:
    HostileTexts() : fifo(dir.file("fifo"))
    {
        if (::mkfifo(fifo.c_str(), 0600) != 0) return;
        made = true;
        watcher = std::thread([this] {
            while (!stop) {
                // A writer that comes and goes: a reader blocked in open() returns, then reads
                // the end of the file.
                if (const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) {
                    opened = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~HostileTexts()
    {
        stop = true;
        if (watcher.joinable()) watcher.join();
    }
    HostileTexts(const HostileTexts&) = delete;
    HostileTexts& operator=(const HostileTexts&) = delete;

    bool Ready() const { return made; }
    // Whether anything opened the FIFO for reading.
    bool FifoOpened() const { return opened; }

    // Names a test may let a widget draw.
    QStringList Drawable() const
    {
        return {QStringLiteral("<img src=\"%1\">").arg(QString::fromStdString(fifo)), QStringLiteral("<b>fett</b>"),
                QStringLiteral("a&b"), QStringLiteral("a &lt; b"),
                QStringLiteral("<i>zwei</i>  Leerzeichen\nneue Zeile")};
    }
    // Every name; the first would read without end if drawn, so only its text form is looked at.
    QStringList All() const { return QStringList{QStringLiteral("<img src=\"/dev/zero\">")} + Drawable(); }

private:
    TempDir dir;
    std::string fifo;
    bool made = false;
    std::atomic<bool> opened{false};
    std::atomic<bool> stop{false};
    std::thread watcher;
};

// What Qt shows for a text in the given format (a tool tip and a label of Qt::AutoText are rich
// text when Qt::mightBeRichText says so), and the resources its markup names.
struct ShownText {
    QString text;
    QStringList resources;
};

namespace hostile_detail
{
class ResourceProbe final : public QTextDocument
{
public:
    QStringList asked;

protected:
    QVariant loadResource(int, const QUrl& name) override
    {
        asked << name.toString();
        return {};
    }
};
} // namespace hostile_detail

inline ShownText Shown(const QString& text, Qt::TextFormat format = Qt::AutoText)
{
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text))) return {text, {}};
    hostile_detail::ResourceProbe document;
    document.setHtml(text);
    ShownText shown{document.toPlainText(), document.asked};
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QTextCharFormat format = it.fragment().charFormat(); format.isImageFormat())
                shown.resources << format.toImageFormat().name();
    return shown;
}

// What a menu shows for an action's text: "&&" is an "&", a single "&" marks the mnemonic, a tab
// starts the shortcut column (shown here after " | ").
inline QString ShownInMenu(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        if (text[i] == u'\t') {
            shown += QStringLiteral(" | ");
            continue;
        }
        shown += text[i];
    }
    return shown;
}

} // namespace testing_support
