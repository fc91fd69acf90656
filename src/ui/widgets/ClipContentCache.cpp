#include "ui/widgets/ClipContentCache.h"

#include <QBuffer>
#include <QImageReader>
#include <QStringList>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "clipboard/ClipGlance.h"
#include "platform/qt/pictures/PictureLimits.h"
#include "platform/qt/shell/Translations.h"
#include "ui/preview/modGDI.h"

namespace {

// Enough text for the tool tip's lines; the rest of a clip's text is never read for a glance.
constexpr std::size_t kTextChars = 4096;
// A larger picture shows its size only: its thumbnail is not worth reading that much.
constexpr std::size_t kMaxPictureBytes = 32 * 1024 * 1024;
// Requests beyond these are forgotten, oldest first: more than a screen shows rows, since a row
// whose request is forgotten is repainted, and so asks again, only when it is scrolled to again.
// The list's rows scrolled away are dropped before their turn anyway.
constexpr std::size_t kMaxWaiting = 512;
// What an entry costs beyond its texts and picture.
constexpr qint64 kEntryOverhead = 160;

QString Shortened(QString line, int chars)
{
    line.replace(QChar(u'\t'), QChar(u' '));
    while (line.endsWith(QChar(u' ')))
        line.chop(1);
    if (line.size() > chars)
        line = line.left(chars - 1) + QChar(0x2026);
    return line;
}

// The lines of a text from the first one that is not blank; the last one may be cut short.
QStringList LinesFromFirst(const QString& text)
{
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(QChar(u'\r'), QChar(u'\n'));
    QStringList lines = unified.split(QChar(u'\n'));
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    return lines;
}

// Whether the text read so far decides the first line as the whole text would: it has ended, or
// it runs past the bound with more than spaces.
bool FirstLineKnown(const std::string& text)
{
    const QStringList lines = LinesFromFirst(QString::fromStdString(text));
    if (lines.size() > 1)
        return true;
    return !lines.isEmpty() && Shortened(lines.first(), 2 * ClipContentCache::kLineChars) != Shortened(lines.first(), INT_MAX);
}

// Whether the text read so far decides every line of a tool tip, and whether more follow.
bool ToolTipLinesKnown(const std::string& text)
{
    return LinesFromFirst(QString::fromStdString(text)).size() > ClipContentCache::kToolTipLines + 1;
}

void TakeLines(const QString& text, bool cut, ClipGlance& glance)
{
    const QStringList lines = LinesFromFirst(text);
    if (lines.isEmpty())
        return;
    glance.firstLine = Shortened(lines.first(), 2 * ClipContentCache::kLineChars);
    QStringList shown;
    for (int i = 0; i < lines.size() && i < ClipContentCache::kToolTipLines; ++i)
        shown << Shortened(lines.at(i), ClipContentCache::kLineChars);
    if (lines.size() > ClipContentCache::kToolTipLines || cut)
        shown << QString(QChar(0x2026));
    glance.lines = shown.join(QChar(u'\n'));
}

std::int32_t LittleInt32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(value);
}

QSize ThumbnailSize(QSize picture)
{
    const QSize bound(ClipContentCache::kThumbnailSide, ClipContentCache::kThumbnailSide);
    return picture.width() > bound.width() || picture.height() > bound.height()
               ? picture.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1))
               : picture;
}

void TakeDib(const ClipGlanceData& data, ClipGlance& glance)
{
    if (data.picture.size() < sizeof(BITMAPINFOHEADER))
        return;
    const std::int64_t width = LittleInt32(data.picture, 4);
    const std::int64_t height = std::llabs(static_cast<std::int64_t>(LittleInt32(data.picture, 8)));
    if (width <= 0 || height <= 0)
        return;
    glance.pictureSize = QSize(static_cast<int>(width), static_cast<int>(height));
    if (!data.pictureComplete)
        return;
    // Decodes only what fits the program's picture limit.
    const QImage image = DibImage(reinterpret_cast<const std::uint8_t*>(data.picture.data()), data.picture.size());
    if (!image.isNull())
        glance.thumbnail = image.scaled(ThumbnailSize(image.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void TakeCompressedPicture(const ClipGlanceData& data, ClipGlance& glance)
{
    QByteArray bytes = QByteArray::fromRawData(data.picture.data(), static_cast<qsizetype>(data.picture.size()));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return;
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return;
    glance.pictureSize = size;
    if (!data.pictureComplete || !platform::PictureFits(size.width(), size.height()))
        return;
    // The reader decodes straight to the small size where its format can.
    reader.setScaledSize(ThumbnailSize(size));
    glance.thumbnail = reader.read();
}

} // namespace

qint64 ClipGlance::bytes() const
{
    // The thumbnail counts twice: once shown among the icons, its pixmap holds as much again.
    return kEntryOverhead + 2 * (firstLine.size() + lines.size()) + 2 * thumbnail.sizeInBytes();
}

ClipContentCache::ClipContentCache(QObject* parent, int maxEntries, qint64 maxBytes)
    : QObject(parent), maxEntries(std::max(1, maxEntries)), maxBytes(maxBytes)
{
    pool.setMaxThreadCount(kReaders);
}

ClipContentCache::~ClipContentCache()
{
    waiting.clear();
    pool.clear();
    pool.waitForDone();
}

const ClipGlance* ClipContentCache::Find(const ClipRef& clip)
{
    if (clip.isNull())
        return nullptr;
    const auto it = entries.find(clip.key());
    if (it == entries.end())
        return nullptr;
    order.splice(order.begin(), order, it->place);
    return &it->glance;
}

bool ClipContentCache::Request(const ClipRef& clip, Need need, Wanted wanted)
{
    if (clip.isNull())
        return false;
    const QString key = clip.key();
    if (const auto it = entries.constFind(key); it != entries.constEnd() && (need == Need::Line || it->glance.linesRead))
        return false;
    if (const auto it = queued.find(key); it != queued.end()) {
        // A read still waiting reads every line when a tool tip wants them; one already running
        // is asked again by the tool tip when it has arrived.
        if (need == Need::Lines && *it == Need::Line)
            for (Waiting& w : waiting)
                if (w.clip.key() == key) {
                    w.need = *it = Need::Lines;
                    w.wanted = std::move(wanted);
                    break;
                }
        return true;
    }
    waiting.push_back({clip, need, std::move(wanted)});
    queued.insert(key, need);
    if (waiting.size() > kMaxWaiting) {
        queued.remove(waiting.front().clip.key());
        waiting.pop_front();
    }
    startNext();
    return true;
}

void ClipContentCache::startNext()
{
    while (reading < kReaders && !waiting.empty()) {
        Waiting next = std::move(waiting.back());
        waiting.pop_back();
        if (next.wanted && !next.wanted()) {
            queued.remove(next.clip.key());
            continue;
        }
        ++reading;
        pool.start([this, clip = std::move(next.clip), need = next.need, read = reader] {
            ClipGlance glance = read(clip.file, need);
            QMetaObject::invokeMethod(
                this,
                [this, key = clip.key(), glance = std::move(glance)]() mutable {
                    --reading;
                    queued.remove(key);
                    store(key, std::move(glance));
                    emit ready(key);
                    startNext();
                },
                Qt::QueuedConnection);
        });
    }
}

void ClipContentCache::store(const QString& key, ClipGlance glance)
{
    if (const auto it = entries.find(key); it != entries.end()) {
        bytes -= it->glance.bytes();
        order.erase(it->place);
        entries.erase(it);
    }
    bytes += glance.bytes();
    order.push_front(key);
    entries.insert(key, Entry{std::move(glance), order.begin()});
    // The entry just read stays, whatever it costs: a row on screen would only ask for it again.
    while (order.size() > 1 && (static_cast<int>(order.size()) > maxEntries || bytes > maxBytes)) {
        const auto last = entries.find(order.back());
        bytes -= last->glance.bytes();
        entries.erase(last);
        order.pop_back();
    }
}

ClipGlance ClipContentCache::Read(const QString& file, Need need)
{
    ClipGlance glance;
    try {
        const GlanceTextEnough enough = need == Need::Line ? GlanceTextEnough(FirstLineKnown) : GlanceTextEnough(ToolTipLinesKnown);
        const ClipGlanceData data = ReadClipGlance(file.toStdString(), kTextChars, kMaxPictureBytes, enough);
        if (!data.readable)
            return glance;
        if (data.hasText) {
            TakeLines(QString::fromStdString(data.text), data.textCut, glance);
            // A read stopped at its first line knows no more lines; one stopped beyond the tool
            // tip's lines knows all it shows.
            glance.linesRead = need == Need::Lines || !data.textCut;
        } else if (data.pictureFormat == "DIB" || data.pictureFormat == "Bitmap") {
            TakeDib(data, glance);
        } else if (!data.pictureFormat.empty()) {
            TakeCompressedPicture(data, glance);
        }
    } catch (...) {
        return ClipGlance{};
    }
    return glance;
}

QString ClipContentCache::ContentText(const ClipGlance& glance)
{
    if (glance.pictureSize.isValid())
        return Tr("ClipContentCache", "Bild, %1 × %2 Pixel").arg(glance.pictureSize.width()).arg(glance.pictureSize.height());
    return glance.firstLine;
}
