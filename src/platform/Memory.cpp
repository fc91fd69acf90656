#include "platform/Memory.h"

#include <cstring>
#include <new>

#include "platform/Session.h"

namespace platform
{

using detail::FindObject;
using detail::ObjectKind;

namespace
{
// Sizes in clip files are 32-bit; anything larger is a damaged count, not a real request.
constexpr std::size_t kMaxBlockSize = 0x7FFFFFFF;
// Blocks without GMEM_ZEROINIT get a fill pattern, so that code relying on zeroes it never asked
// for shows up in tests instead of passing by luck. Large ones are left as they come: they are
// filled by their callers at once (a clip's data read from its file), and a pass over megabytes
// of fill would cost as much as the read.
constexpr std::uint8_t kUninitialisedFill = 0xCD;
constexpr std::size_t kPatternFillLimit = 64 * 1024;
} // namespace

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes)
{
    if (bytes > kMaxBlockSize) return 0;
    try {
        detail::Object block;
        block.kind = ObjectKind::MemoryBlock;
        block.size = bytes;
        using Fill = detail::Bytes::Fill;
        const Fill fill = (flags & GMEM_ZEROINIT) ? Fill::Zero : bytes <= kPatternFillLimit ? Fill::Pattern : Fill::None;
        block.bytes.assign(bytes == 0 ? 1 : bytes, fill, kUninitialisedFill);
        HANDLE handle = detail::NewHandle();
        detail::session().objects.emplace(handle, std::move(block));
        return handle;
    } catch (...) {
        return 0;
    }
}

HGLOBAL GlobalAllocOver(std::shared_ptr<const void> owner, void* data, std::size_t bytes)
{
    // An empty block still has one byte to lock: nothing to borrow there.
    if (bytes == 0 || !data || !owner) return bytes == 0 ? GlobalAlloc(GMEM_ZEROINIT, 0) : 0;
    if (bytes > kMaxBlockSize) return 0;
    try {
        detail::Object block;
        block.kind = ObjectKind::MemoryBlock;
        block.size = bytes;
        block.bytes.adopt(std::move(owner), static_cast<std::uint8_t*>(data), bytes);
        HANDLE handle = detail::NewHandle();
        detail::session().objects.emplace(handle, std::move(block));
        return handle;
    } catch (...) {
        return 0;
    }
}

HGLOBAL GlobalAllocOverFile(const std::string& path, std::int64_t offset, std::size_t bytes)
{
    if (bytes == 0 || bytes > kMaxBlockSize) return 0;
    try {
        std::shared_ptr<const FileSpan> span = FileSpan::Open(path, offset, bytes);
        if (!span) return 0;
        detail::Object block;
        block.kind = ObjectKind::MemoryBlock;
        block.size = bytes;
        block.file = std::move(span);
        HANDLE handle = detail::NewHandle();
        detail::session().objects.emplace(handle, std::move(block));
        return handle;
    } catch (...) {
        return 0;
    }
}

namespace
{

// A block over a file gets its bytes at the first lock (or share); false when the file lost them.
bool Materialise(detail::Object& object)
{
    if (!object.file) return true;
    try {
        detail::Bytes bytes;
        bytes.assign(object.size, detail::Bytes::Fill::None);
        if (!object.file->ReadAt(0, object.size, bytes.data())) return false;
        object.bytes = std::move(bytes);
        object.file.reset();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

std::shared_ptr<const FileSpan> GlobalFileSpan(HGLOBAL block)
{
    detail::Object* object = FindObject(block, ObjectKind::MemoryBlock);
    return object ? object->file : nullptr;
}

std::shared_ptr<const std::uint8_t> GlobalShare(HGLOBAL block)
{
    detail::Object* object = FindObject(block, ObjectKind::MemoryBlock);
    if (!object || !Materialise(*object)) return nullptr;
    return object->bytes.shared();
}

void* GlobalLock(HGLOBAL block)
{
    detail::Object* object = FindObject(block, ObjectKind::MemoryBlock);
    if (!object || !Materialise(*object)) return nullptr;
    ++object->lockCount;
    return object->bytes.data();
}

bool GlobalUnlock(HGLOBAL block)
{
    detail::Object* object = FindObject(block, ObjectKind::MemoryBlock);
    if (!object || object->lockCount == 0) return false;
    --object->lockCount;
    return object->lockCount > 0;
}

UINT GlobalLockCount(HGLOBAL block)
{
    detail::Object* object = FindObject(block, ObjectKind::MemoryBlock);
    return object ? object->lockCount : 0;
}

std::size_t GlobalSize(HGLOBAL block)
{
    detail::Object* object = FindObject(block, ObjectKind::MemoryBlock);
    return object ? object->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    if (block == 0) return 0;
    detail::Object* object = FindObject(block, ObjectKind::MemoryBlock);
    if (!object || object->clipboardRefs > 0) return block;
    detail::session().objects.erase(block);
    return 0;
}

bool IsGlobalBlock(HANDLE handle)
{
    return FindObject(handle, ObjectKind::MemoryBlock) != nullptr;
}

void RtlMoveMemory(void* destination, const void* source, std::size_t bytes)
{
    if (bytes == 0 || !destination || !source) return;
    std::memmove(destination, source, bytes);
}

} // namespace platform
