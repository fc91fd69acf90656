// What clips hold, read for the rows on screen: the start of a clip's text, or the size and a
// thumbnail of its picture. Files are read on a thread of the cache's own, never on the window's,
// and the results are kept in a cache bounded by count and by bytes (least recently used go
// first), so that the memory the list needs does not grow with the size of the clips.
#pragma once

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <deque>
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

    explicit ClipContentCache(QObject* parent = nullptr, int maxEntries = kDefaultEntries,
                              qint64 maxBytes = kDefaultBytes);
    ~ClipContentCache() override;

    // The clip's content when it has been read (it becomes the most recently used); nullptr else.
    const ClipGlance* Find(const ClipRef& clip);
    // Has the clip read in the background unless it is known or already waiting; ready() follows.
    void Request(const ClipRef& clip);

    int Count() const { return static_cast<int>(order.size()); }
    qint64 Bytes() const { return bytes; }
    bool Busy() const { return running || !waiting.empty(); }

    // Reads one clip file; runs on any thread. A damaged or missing file gives an empty result.
    static ClipGlance Read(const QString& file);
    // The text of the list's "Inhalt" column.
    static QString ContentText(const ClipGlance& glance);

signals:
    void ready(const QString& key);

private:
    struct Entry {
        ClipGlance glance;
        std::list<QString>::iterator place;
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
    std::deque<ClipRef> waiting;
    QHash<QString, bool> queued; // waiting or being read
    bool running = false;
    QThreadPool pool;
};
