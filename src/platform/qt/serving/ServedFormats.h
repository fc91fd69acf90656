// What the serving process offers on the desktop clipboard once the program has ended: one line
// per MIME type, saying where its bytes lie (the clip file or the copy of what is not in it) and
// how they go out. The program writes the description, the serving process reads it.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/qt/bridge/ClipboardBridge.h"

namespace platform
{

// The descriptors the serving process finds its sources under.
inline constexpr int kServedClipFileDescriptor = 3;
inline constexpr int kServedCopyDescriptor = 4;

enum class ServedSource {
    ClipFile, // the clip file the program restored the clip from
    Copy,     // bytes the clip file does not hold (the program's marker, say)
};

struct ServedFormat {
    QString mimeType;
    ServedSource source = ServedSource::ClipFile;
    std::int64_t offset = 0;
    std::int64_t size = 0;
    Conversion conversion = Conversion::Bytes;

    bool operator==(const ServedFormat&) const = default;
};

QByteArray DescribeServedFormats(const std::vector<ServedFormat>& formats);
// Nothing when a line is malformed: the serving process then serves nothing rather than guesses.
std::optional<std::vector<ServedFormat>> ParseServedFormats(const QByteArray& description);

} // namespace platform
