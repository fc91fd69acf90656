// The DIB drawing on arbitrary bytes: the bytes as a memory block, drawn onto a small image.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <QImage>

#include "platform/Memory.h"
#include "ui/preview/modGDI.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const platform::HGLOBAL block = platform::GlobalAlloc(platform::GMEM_MOVEABLE, size);
    if (block == 0)
        return 0;
    if (size != 0) {
        void* bytes = platform::GlobalLock(block);
        std::memcpy(bytes, data, size);
        platform::GlobalUnlock(block);
    }
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(0);
    (void)DrawDib(image, block, 3, 5);
    platform::GlobalFree(block);
    return 0;
}
