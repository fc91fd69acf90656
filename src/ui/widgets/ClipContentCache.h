// What clips hold, read for the rows on screen: the start of a clip's text, or the size and a
// thumbnail of its picture. Files are read on a few threads of the cache's own, never on the
// window's, newest request first, and the results are kept in a cache bounded by count and by
// bytes (least recently used go first), so that the memory the list needs does not grow with the
// size of the clips.
#pragma once

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <deque>
#include <functional>
#include <list>

// A clip file and a stamp that changes when another clip takes its number (the node's tag).
struct ClipRef {
    QString file;
    QString stamp;

    bool isNull() const { return file.isEmpty(); }
    QString key() const { return file + QChar(u'\n') + stamp; }
};

struct ClipGlance {
    QString firstLine;  // the first line that is not blank, shortened
    QString lines;      // the first few lines, each shortened
    QSize pictureSize;  // invalid when the clip shows no picture
    QImage thumbnail;   // at most kThumbnailSide on either side; null when it was not decoded
    mutable QIcon icon; // the thumbnail as an icon, made on first use on the window's thread
    bool linesRead = true; // false when only the first line was read: `lines` may be short

    bool isEmpty() const { return firstLine.isEmpty() && lines.isEmpty() && !pictureSize.isValid(); }
    qint64 bytes() const;
};

class ClipContentCache final : public QObject {
    Q_OBJECT

public:
    static constexpr int kThumbnailSide = 128;
    static constexpr int kToolTipLines = 8;
    static constexpr int kLineChars = 100;
    static constexpr int kDefaultEntries = 2000;
    static constexpr qint64 kDefaultBytes = 16 * 1024 * 1024;
    // Files read at the same time: enough to fill a page of rows at once, few enough for a disk.
    static constexpr int kReaders = 3;

    // What a request needs: the first line (a list's column) or every line a tool tip shows.
    // Pictures are read the same for both.
    enum class Need { Line, Lines };
    // Asked on the window's thread just before a waiting request is read; false drops it (a row
    // scrolled away is not read).
    using Wanted = std::function<bool()>;
    // Reads one clip file on a reading thread; Read unless a test puts another in between.
    using Reader = std::function<ClipGlance(const QString& file, Need need)>;

    explicit ClipContentCache(QObject* parent = nullptr, int maxEntries = kDefaultEntries,
                              qint64 maxBytes = kDefaultBytes);
    ~ClipContentCache() override;

    // The clip's content when it has been read (it becomes the most recently used); nullptr else.
    const ClipGlance* Find(const ClipRef& clip);
    // Has the clip read in the background unless what it needs is known; ready() follows. True
    // while it is not known yet (waiting or being read).
    bool Request(const ClipRef& clip, Need need = Need::Lines, Wanted wanted = {});
    void SetReader(Reader read) { reader = std::move(read); }

    int Count() const { return static_cast<int>(order.size()); }
    qint64 Bytes() const { return bytes; }
    bool Busy() const { return reading > 0 || !waiting.empty(); }

    // Reads one clip file; runs on any thread. A damaged or missing file gives an empty result.
    static ClipGlance Read(const QString& file, Need need = Need::Lines);
    // The text of the list's "Inhalt" column.
    static QString ContentText(const ClipGlance& glance);

signals:
    void ready(const QString& key);

private:
    struct Entry {
        ClipGlance glance;
        std::list<QString>::iterator place;
    };

    struct Waiting {
        ClipRef clip;
        Need need;
        Wanted wanted;
    };

    void startNext();
    void store(const QString& key, ClipGlance glance);

    const int maxEntries;
    const qint64 maxBytes;
    QHash<QString, Entry> entries;
    std::list<QString> order; // most recently used first
    qint64 bytes = 0;
    // Newest requests are read first: after a quick scroll the rows now on screen come first, and
    // requests of rows long gone fall off the end.
    std::deque<Waiting> waiting;
    QHash<QString, Need> queued; // waiting or being read
    int reading = 0;
    Reader reader = [](const QString& file, Need need) { return Read(file, need); };
    QThreadPool pool;
};
