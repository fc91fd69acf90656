#include "platform/qt/serving/ServedMimeData.h"

#include <cerrno>
#include <limits>
#include <new>
#include <unistd.h>

#include "platform/qt/transfer/DesktopText.h"

namespace platform
{

ServedMimeData::ServedMimeData(int clipFile, int copy, std::vector<ServedFormat> formats)
    : clipFile(clipFile), copy(copy), served(std::move(formats))
{
}

QStringList ServedMimeData::formats() const
{
    QStringList types;
    for (const ServedFormat& format : served)
        types << format.mimeType;
    return types;
}

bool ServedMimeData::hasFormat(const QString& mimeType) const
{
    return find(mimeType) != nullptr;
}

const ServedFormat* ServedMimeData::find(const QString& mimeType) const
{
    for (const ServedFormat& format : served)
        if (format.mimeType == mimeType) return &format;
    return nullptr;
}

QByteArray ServedMimeData::read(const ServedFormat& format) const
{
    const int fd = format.source == ServedSource::Copy ? copy : clipFile;
    if (fd < 0 || format.size > std::numeric_limits<qsizetype>::max()) return {};
    try {
        QByteArray bytes(static_cast<qsizetype>(format.size), Qt::Uninitialized);
        qsizetype done = 0;
        while (done < bytes.size()) {
            // pread: several transfers may run at once, none moves another's position.
            const ssize_t got = ::pread(fd, bytes.data() + done, static_cast<std::size_t>(bytes.size() - done),
                                        static_cast<off_t>(format.offset + done));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return {}; // the source lost bytes: better nothing than a part
            done += got;
        }
        return bytes;
    } catch (const std::bad_alloc&) {
        return {};
    }
}

std::optional<ChunkedBytes> ServedMimeData::BytesPastQt(const QString& mimeType, std::size_t limit) const
{
    const ServedFormat* format = find(mimeType);
    if (!format) return std::nullopt;
    if (format->conversion == Conversion::Bytes && static_cast<std::uint64_t>(format->size) > limit) {
        const int fd = format->source == ServedSource::Copy ? copy : clipFile;
        std::shared_ptr<const FileSpan> span = FileSpan::Over(fd, format->offset, static_cast<std::size_t>(format->size));
        if (!span) return std::nullopt;
        return ChunkedBytes::Of(std::move(span));
    }
    if (!IsRederivedByQt(mimeType)) return std::nullopt;
    QByteArray bytes = read(*format);
    if (bytes.isEmpty()) return std::nullopt;
    if (format->conversion != Conversion::Bytes) bytes = ClipboardBridge::Convert(bytes, format->conversion, mimeType);
    if (bytes.isEmpty()) return std::nullopt;
    return ChunkedBytes::Of(SharedBytes::Of(std::move(bytes)));
}

QVariant ServedMimeData::retrieveData(const QString& mimeType, QMetaType) const
{
    const ServedFormat* format = find(mimeType);
    if (!format) return {};
    const QByteArray bytes = read(*format);
    if (bytes.isEmpty()) return {};
    return ClipboardBridge::Convert(bytes, format->conversion, mimeType);
}

} // namespace platform
