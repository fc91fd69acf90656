// The clipboard content of the serving process: the MIME types of the program's last clip, each
// read from its source (the clip file, kept open, or the copy of what the file does not hold)
// when a reader asks for it, and converted the way the program converted it. Nothing is held
// between two requests.
#pragma once

#include <QMimeData>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/qt/serving/ServedFormats.h"
#include "platform/qt/transfer/ChunkedBytes.h"

namespace platform
{

class ServedMimeData final : public QMimeData
{
public:
    // The descriptors stay open for the life of the object; they are not closed by it.
    ServedMimeData(int clipFile, int copy, std::vector<ServedFormat> formats);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

    // The bytes the selection server answers with itself: those of a type that goes out
    // unchanged and is larger than limit (a transfer in chunks, read from the source piece by
    // piece as the reader asks), and those of the text targets Qt would answer from its
    // text/plain; nothing for any other type (Qt serves those through retrieveData).
    std::optional<ChunkedBytes> BytesPastQt(const QString& mimeType, std::size_t limit) const;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    const ServedFormat* find(const QString& mimeType) const;
    QByteArray read(const ServedFormat& format) const; // null when the source cannot give them

    int clipFile;
    int copy;
    std::vector<ServedFormat> served;
};

} // namespace platform
