// Global memory blocks, as the clipboard accepts them. A block handed to the clipboard with
// SetClipboardData belongs to the clipboard: GlobalFree refuses it, EmptyClipboard frees it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/FileSpan.h"
#include "platform/Win32Types.h"

namespace platform {

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes); // 0 on failure
// A block over `bytes` bytes at `data` that `owner` keeps alive, without copying them: large data
// arriving from the desktop becomes a block as it is. The block holds `owner` until it is freed.
HGLOBAL GlobalAllocOver(std::shared_ptr<const void> owner, void* data, std::size_t bytes); // 0 on failure
// The block's bytes for a reader that may outlive the block (a transfer to another program that
// runs while the clipboard is emptied): they stay until the reader lets go. nullptr when no block.
std::shared_ptr<const std::uint8_t> GlobalShare(HGLOBAL block);
// A block over `bytes` bytes of a file, read from it only when the block is first locked: a large
// restored format that goes out in pieces (GlobalFileSpan) never lies in memory whole. 0 when the
// file cannot be opened or is too short.
HGLOBAL GlobalAllocOverFile(const std::string& path, std::int64_t offset, std::size_t bytes);
// The file stretch a block still lies over; nullptr once it was locked (its bytes are in memory
// then, and may have been changed) or when it never had one.
std::shared_ptr<const FileSpan> GlobalFileSpan(HGLOBAL block);
void* GlobalLock(HGLOBAL block);                    // nullptr when not a live block; counts locks
bool GlobalUnlock(HGLOBAL block);                   // true while still locked afterwards (as Windows)
UINT GlobalLockCount(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);              // 0 for handles that are not memory blocks
HGLOBAL GlobalFree(HGLOBAL block);                  // 0 on success, the handle itself on failure
bool IsGlobalBlock(HANDLE handle);
void RtlMoveMemory(void* destination, const void* source, std::size_t bytes);

} // namespace platform
