// The private drag format of the structure tree: a dragged node travels as the window handle of
// the tree it left and its Index in that tree's node collection, so a drop can tell our own
// nodes from anything else and refuse drags between two running instances.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "platform/Win32Types.h"

inline constexpr const char* kDragFormatName = "ZVTreeNode";
inline constexpr std::size_t kDragPayloadSize = 8;

using DragPayload = std::array<std::uint8_t, kDragPayloadSize>;

// The number the session gave "ZVTreeNode"; 0 before RegisterDragFormat.
extern platform::UINT DragFormatId;

// Registers "ZVTreeNode" and keeps its number in DragFormatId.
void RegisterDragFormat();

// The 16-bit form of a format number that drag sources and data objects carry: numbers from
// 32768 on read as negative, the same 16 bits taken as signed.
std::int16_t ShortFormatId(platform::UINT format);
inline std::int16_t DragFormatShortId() { return ShortFormatId(DragFormatId); }

// Little-endian window handle, then the node's Index.
DragPayload BuildDragPayload(platform::HWND window, std::int32_t index);

// Reads the first 8 bytes of a payload; false for anything shorter, which is foreign data.
bool GetDragData(std::span<const std::uint8_t> bytes, platform::HWND& window, std::int32_t& index);
