#include "tree/modDragDrop.h"

#include "app/modMain.h"
#include "app/modProt.h"
#include "platform/Clipboard.h"

platform::UINT DragFormatId = 0;

void RegisterDragFormat()
{
    if (gDebugMode)
        WriteProtocol("RegisterOleData ...");
    DragFormatId = platform::RegisterClipboardFormat(kDragFormatName);
}

std::int16_t ShortFormatId(platform::UINT format)
{
    // C++20 converts modulo 2^16, which is exactly "minus 65536 from 32768 on".
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(format));
}

namespace {

void putLittleEndian(DragPayload& payload, std::size_t offset, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        payload[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t getLittleEndian(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

} // namespace

DragPayload BuildDragPayload(platform::HWND window, std::int32_t index)
{
    DragPayload payload{};
    putLittleEndian(payload, 0, window);
    putLittleEndian(payload, 4, static_cast<std::uint32_t>(index));
    return payload;
}

bool GetDragData(std::span<const std::uint8_t> bytes, platform::HWND& window, std::int32_t& index)
{
    if (bytes.size() < kDragPayloadSize)
        return false;
    window = getLittleEndian(bytes, 0);
    index = static_cast<std::int32_t>(getLittleEndian(bytes, 4));
    return true;
}
