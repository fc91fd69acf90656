#include "ui/widgets/ClipContentCache.h"

#include <QBuffer>
#include <QImageReader>
#include <QStringList>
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
// Requests beyond these are forgotten, oldest first; a row still on screen asks again when painted.
constexpr std::size_t kMaxWaiting = 64;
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

void TakeLines(const QString& text, bool cut, ClipGlance& glance)
{
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(QChar(u'\r'), QChar(u'\n'));
    QStringList lines = unified.split(QChar(u'\n'));
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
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
    pool.setMaxThreadCount(1);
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

void ClipContentCache::Request(const ClipRef& clip)
{
    if (clip.isNull())
        return;
    const QString key = clip.key();
    if (entries.contains(key) || queued.contains(key))
        return;
    waiting.push_back(clip);
    queued.insert(key, true);
    if (waiting.size() > kMaxWaiting) {
        queued.remove(waiting.front().key());
        waiting.pop_front();
    }
    startNext();
}

void ClipContentCache::startNext()
{
    if (running || waiting.empty())
        return;
    const ClipRef clip = waiting.back();
    waiting.pop_back();
    running = true;
    pool.start([this, clip] {
        ClipGlance glance = Read(clip.file);
        QMetaObject::invokeMethod(
            this,
            [this, key = clip.key(), glance = std::move(glance)]() mutable {
                running = false;
                queued.remove(key);
                store(key, std::move(glance));
                emit ready(key);
                startNext();
            },
            Qt::QueuedConnection);
    });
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

ClipGlance ClipContentCache::Read(const QString& file)
{
    ClipGlance glance;
    try {
        const ClipGlanceData data = ReadClipGlance(file.toStdString(), kTextChars, kMaxPictureBytes);
        if (!data.readable)
            return glance;
        if (data.hasText)
            TakeLines(QString::fromStdString(data.text), data.textCut, glance);
        else if (data.pictureFormat == "DIB" || data.pictureFormat == "Bitmap")
            TakeDib(data, glance);
        else if (!data.pictureFormat.empty())
            TakeCompressedPicture(data, glance);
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
