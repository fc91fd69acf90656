#include "platform/qt/serving/ServedFormats.h"

#include <QList>
#include <array>
#include <limits>
#include <utility>

namespace platform
{

namespace
{

constexpr std::array<std::pair<Conversion, const char*>, 9> kConversionNames{{
    {Conversion::Bytes, "bytes"},
    {Conversion::TextUtf16, "utf16"},
    {Conversion::TextWindows1252, "cp1252"},
    {Conversion::TextCp850, "cp850"},
    {Conversion::Locale, "locale"},
    {Conversion::PackedDib, "dib"},
    {Conversion::Png, "png"},
    {Conversion::Bmp, "bmp"},
    {Conversion::PngOfBitmapFile, "bmppng"},
}};

const char* NameOf(Conversion conversion)
{
    for (const auto& [value, name] : kConversionNames)
        if (value == conversion) return name;
    return "bytes";
}

std::optional<Conversion> ConversionNamed(const QByteArray& name)
{
    for (const auto& [value, text] : kConversionNames)
        if (name == text) return value;
    return std::nullopt;
}

std::optional<std::int64_t> Number(const QByteArray& text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < 0 || text.startsWith('+')) return std::nullopt;
    return value;
}

} // namespace

QByteArray DescribeServedFormats(const std::vector<ServedFormat>& formats)
{
    QByteArray description;
    for (const ServedFormat& format : formats) {
        description += format.source == ServedSource::Copy ? "copy " : "clip ";
        description += QByteArray::number(static_cast<qlonglong>(format.offset)) + ' ';
        description += QByteArray::number(static_cast<qlonglong>(format.size)) + ' ';
        description += QByteArray(NameOf(format.conversion)) + ' ';
        // A format name may hold blanks, line ends, anything: it goes last and percent-encoded.
        description += format.mimeType.toUtf8().toPercentEncoding() + '\n';
    }
    return description;
}

std::optional<std::vector<ServedFormat>> ParseServedFormats(const QByteArray& description)
{
    std::vector<ServedFormat> formats;
    if (!description.isEmpty() && !description.endsWith('\n')) return std::nullopt;
    const QList<QByteArray> lines = description.split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        if (fields.size() != 5) return std::nullopt;
        ServedFormat format;
        if (fields[0] == "clip")
            format.source = ServedSource::ClipFile;
        else if (fields[0] == "copy")
            format.source = ServedSource::Copy;
        else
            return std::nullopt;
        const auto offset = Number(fields[1]);
        const auto size = Number(fields[2]);
        const auto conversion = ConversionNamed(fields[3]);
        if (!offset || !size || !conversion || *offset > std::numeric_limits<std::int64_t>::max() - *size)
            return std::nullopt;
        format.offset = *offset;
        format.size = *size;
        format.conversion = *conversion;
        format.mimeType = QString::fromUtf8(QByteArray::fromPercentEncoding(fields[4]));
        if (format.mimeType.isEmpty()) return std::nullopt;
        formats.push_back(std::move(format));
    }
    return formats;
}

} // namespace platform
