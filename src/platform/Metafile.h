// Metafile and enhanced-metafile objects: made from their bytes and turned back into them.
// A metafile made from the bytes of another is equal to it.
#pragma once

#include "platform/Win32Types.h"

namespace platform {

HMETAFILE SetMetaFileBitsEx(UINT size, const std::uint8_t* bytes); // 0 on failure (no bytes)
UINT GetMetaFileBitsEx(HMETAFILE metafile, UINT size, std::uint8_t* buffer); // size 0 / null asks the size
bool DeleteMetaFile(HMETAFILE metafile);

HENHMETAFILE SetEnhMetaFileBits(UINT size, const std::uint8_t* bytes);
UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, std::uint8_t* buffer);
bool DeleteEnhMetaFile(HENHMETAFILE metafile);

bool IsMetaFile(HANDLE handle);
bool IsEnhMetaFile(HANDLE handle);

} // namespace platform
