#include "platform/qt/pictures/PngChunkCheck.h"

#include <algorithm>
#include <zlib.h>

namespace platform
{

namespace
{
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kIend = 0x49454E44;
// No PNG chunk is longer than 2^31 - 1 bytes.
constexpr std::uint32_t kMaxLength = 0x7FFFFFFF;
} // namespace

PngChunkCheck::State PngChunkCheck::Feed(const unsigned char* bytes, std::size_t size)
{
    while (size > 0 && state == State::Open) {
        if (part == Part::Data) {
            // The bulk of the file: checked a run at a time.
            const auto run = static_cast<uInt>(std::min<std::size_t>({size, dataLeft, 1u << 30}));
            crc = crc32(crc, bytes, run);
            dataLeft -= run;
            bytes += run;
            size -= run;
            if (dataLeft == 0) part = Part::Crc;
            continue;
        }
        if (!take(*bytes)) state = State::Damaged;
        ++bytes;
        --size;
    }
    return state;
}

bool PngChunkCheck::take(unsigned char byte)
{
    if (part == Part::Signature) {
        if (byte != kSignature[fieldBytes]) return false;
        if (++fieldBytes == sizeof kSignature) {
            part = Part::Length;
            fieldBytes = 0;
        }
        return true;
    }
    if (part == Part::Type) crc = crc32(crc, &byte, 1);
    field = field << 8 | byte;
    if (++fieldBytes < 4) return true;
    fieldBytes = 0;
    switch (part) {
    case Part::Length:
        if (field > kMaxLength) return false;
        dataLeft = field;
        crc = crc32(0, nullptr, 0);
        part = Part::Type;
        break;
    case Part::Type:
        type = field;
        part = dataLeft > 0 ? Part::Data : Part::Crc;
        break;
    case Part::Crc:
        if (field != static_cast<std::uint32_t>(crc)) return false;
        if (type == kIend) state = State::Sound;
        part = Part::Length;
        break;
    default:
        break;
    }
    field = 0;
    return true;
}

} // namespace platform
