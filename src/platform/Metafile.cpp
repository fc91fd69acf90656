#include "platform/Metafile.h"

#include <algorithm>
#include <cstring>

#include "platform/Session.h"

namespace platform
{

using detail::ObjectKind;

namespace
{

HANDLE MakeFromBits(ObjectKind kind, UINT size, const std::uint8_t* bytes)
{
    if (size == 0 || !bytes) return 0;
    try {
        detail::Object object;
        object.kind = kind;
        object.bytes.assign(bytes, bytes + size);
        object.size = size;
        HANDLE handle = detail::NewHandle();
        detail::session().objects.emplace(handle, std::move(object));
        return handle;
    } catch (...) {
        return 0;
    }
}

UINT GetBits(ObjectKind kind, HANDLE handle, UINT size, std::uint8_t* buffer)
{
    const detail::Object* object = detail::FindObject(handle, kind);
    if (!object) return 0;
    const auto held = static_cast<UINT>(object->bytes.size());
    if (!buffer || size == 0) return held;
    const UINT count = std::min(size, held);
    std::memcpy(buffer, object->bytes.data(), count);
    return count;
}

bool Delete(ObjectKind kind, HANDLE handle)
{
    const detail::Object* object = detail::FindObject(handle, kind);
    if (!object || object->clipboardRefs > 0) return false;
    detail::session().objects.erase(handle);
    return true;
}

} // namespace

HMETAFILE SetMetaFileBitsEx(UINT size, const std::uint8_t* bytes)
{
    return MakeFromBits(ObjectKind::MetaFile, size, bytes);
}

UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, std::uint8_t* buffer)
{
    return GetBits(ObjectKind::MetaFile, metafile, size, buffer);
}

bool DeleteMetaFile(HMETAFILE metafile)
{
    return Delete(ObjectKind::MetaFile, metafile);
}

HENHMETAFILE SetEnhMetaFileBits(UINT size, const std::uint8_t* bytes)
{
    return MakeFromBits(ObjectKind::EnhMetaFile, size, bytes);
}

UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, std::uint8_t* buffer)
{
    return GetBits(ObjectKind::EnhMetaFile, metafile, size, buffer);
}

bool DeleteEnhMetaFile(HENHMETAFILE metafile)
{
    return Delete(ObjectKind::EnhMetaFile, metafile);
}

bool IsMetaFile(HANDLE handle)
{
    return detail::FindObject(handle, ObjectKind::MetaFile) != nullptr;
}

bool IsEnhMetaFile(HANDLE handle)
{
    return detail::FindObject(handle, ObjectKind::EnhMetaFile) != nullptr;
}

} // namespace platform
