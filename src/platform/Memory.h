// Global memory blocks, as the clipboard accepts them. A block handed to the clipboard with
// SetClipboardData belongs to the clipboard: GlobalFree refuses it, EmptyClipboard frees it.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Win32Types.h"

namespace platform {

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes); // 0 on failure
// A block over `bytes` bytes at `data` that `owner` keeps alive, without copying them: large data
// arriving from the desktop becomes a block as it is. The block holds `owner` until it is freed.
HGLOBAL GlobalAllocOver(std::shared_ptr<const void> owner, void* data, std::size_t bytes); // 0 on failure
// The block's bytes for a reader that may outlive the block (a transfer to another program that
// runs while the clipboard is emptied): they stay until the reader lets go. nullptr when no block.
std::shared_ptr<const std::uint8_t> GlobalShare(HGLOBAL block);
void* GlobalLock(HGLOBAL block);                    // nullptr when not a live block; counts locks
bool GlobalUnlock(HGLOBAL block);                   // true while still locked afterwards (as Windows)
UINT GlobalLockCount(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);              // 0 for handles that are not memory blocks
HGLOBAL GlobalFree(HGLOBAL block);                  // 0 on success, the handle itself on failure
bool IsGlobalBlock(HANDLE handle);
void RtlMoveMemory(void* destination, const void* source, std::size_t bytes);

} // namespace platform
