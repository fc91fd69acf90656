#include "platform/qt/PngStreamDecoder.h"

#include <csetjmp>
#include <algorithm>
#include <cstring>
#include <png.h>
#include <sys/mman.h>

#include "platform/qt/PackedDibPicture.h"
#include "platform/qt/PictureLimits.h"

namespace platform
{

namespace
{
constexpr std::size_t kRingBytes = 8u << 20;
constexpr std::size_t kStepBytes = 256u << 10; // handed back to the owner's side as soon as decoded
constexpr std::size_t kPrefaultStep = 1u << 20;
} // namespace

// What libpng's callbacks fill in. Plain data only: libpng leaves them with longjmp.
struct PngStreamDecoder::Png {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngStreamDecoder::Outcome stop = PngStreamDecoder::Outcome::Elsewhere;
    bool ended = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t rows = 0; // rows decoded
    unsigned char* pixels = nullptr; // the DIB's rows, bottom-up
    std::shared_ptr<unsigned char[]>* dib = nullptr;
    std::size_t* dibSize = nullptr;
};

namespace
{

using Png = PngStreamDecoder::Png;

Png* StateOf(png_structp png)
{
    return static_cast<Png*>(png_get_progressive_ptr(png));
}

void OnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnInfo(png_structp png, png_infop info)
{
    Png& state = *StateOf(png);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colour, &interlace, nullptr, nullptr);
    if (!PictureFits(width, height)) {
        state.width = width;
        state.height = height;
        state.stop = PngStreamDecoder::Outcome::Oversized;
        png_longjmp(png, 1);
    }
    // Qt's decoder turns a transparent colour into an alpha channel of its own making: that kind
    // is left to it, as are the kinds it converts.
    const bool rgb = colour == PNG_COLOR_TYPE_RGB && !png_get_valid(png, info, PNG_INFO_tRNS);
    if (depth != 8 || interlace != PNG_INTERLACE_NONE || (!rgb && colour != PNG_COLOR_TYPE_RGB_ALPHA))
        png_longjmp(png, 1);
    // B, G, R, A in memory, as the DIB holds them; no alpha becomes an opaque one.
    png_set_bgr(png);
    if (rgb) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t{width} * 4) png_longjmp(png, 1);
    const std::size_t size = 40 + std::size_t{width} * 4 * height;
    std::shared_ptr<unsigned char[]> block(new (std::nothrow) unsigned char[size]);
    if (!block) png_longjmp(png, 1);
    WritePackedDibHeader(block.get(), width, height);
    state.width = width;
    state.height = height;
    state.pixels = block.get() + 40;
    *state.dib = std::move(block);
    *state.dibSize = size;
}

void OnRow(png_structp png, png_bytep row, png_uint_32 number, int)
{
    Png& state = *StateOf(png);
    if (!row || number >= state.height) return;
    const std::size_t rowBytes = std::size_t{state.width} * 4;
    std::memcpy(state.pixels + (state.height - 1 - number) * rowBytes, row, rowBytes);
    ++state.rows;
}

void OnEnd(png_structp png, png_infop)
{
    StateOf(png)->ended = true;
}

// One piece into libpng; false once it stopped (an error, or a kind left to the other decoder).
bool Process(Png& state, char* bytes, std::size_t size)
{
    if (setjmp(png_jmpbuf(state.png))) return false;
    png_process_data(state.png, state.info, reinterpret_cast<png_bytep>(bytes), size);
    return true;
}

char* NewRing()
{
    void* ring = ::mmap(nullptr, kRingBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return ring == MAP_FAILED ? nullptr : static_cast<char*>(ring);
}

} // namespace

void PngStreamDecoder::Unmap::operator()(char* ring) const
{
    ::munmap(ring, kRingBytes);
}

PngStreamDecoder::PngStreamDecoder() : ring(NewRing())
{
    if (ring) worker = std::thread([this] { decode(); });
    else gaveUp = true;
}

PngStreamDecoder::~PngStreamDecoder()
{
    {
        std::lock_guard lock(mutex);
        stopped = true;
    }
    changed.notify_all();
    if (worker.joinable()) worker.join();
}

void PngStreamDecoder::Feed(const char* bytes, std::size_t size)
{
    while (size > 0) {
        std::size_t length;
        std::size_t at;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return written - consumed < kRingBytes || gaveUp || stopped; });
            if (gaveUp || stopped || ended) return;
            at = static_cast<std::size_t>(written % kRingBytes);
            length = std::min({size, kRingBytes - static_cast<std::size_t>(written - consumed), kRingBytes - at});
        }
        // Only this thread writes, and the decoder reads only what was written before.
        std::memcpy(ring.get() + at, bytes, length);
        {
            std::lock_guard lock(mutex);
            written += length;
        }
        changed.notify_all();
        bytes += length;
        size -= length;
    }
}

PngStreamDecoder::Result PngStreamDecoder::Finish()
{
    {
        std::lock_guard lock(mutex);
        ended = true;
    }
    changed.notify_all();
    if (worker.joinable()) worker.join();
    return std::move(result);
}

void PngStreamDecoder::prefaultRing()
{
    // Faulting the ring's pages in here, while the transfer is still being set up, keeps them off
    // the reading thread, whose copies would otherwise wait for every fresh page. Step by step:
    // a small picture that has already ended needs no more of it, and what the reading thread
    // has already filled is faulted in.
    for (std::size_t at = 0; at < kRingBytes; at += kPrefaultStep) {
        {
            std::lock_guard lock(mutex);
            if (ended || stopped) return;
            if (written >= at + kPrefaultStep) continue;
        }
        ::madvise(ring.get() + at, kPrefaultStep, MADV_POPULATE_WRITE); // older kernels: faulted on use
    }
}

void PngStreamDecoder::decode()
{
    Png state;
    state.dib = &result.dib;
    state.dibSize = &result.dibSize;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    state.info = state.png ? png_create_info_struct(state.png) : nullptr;
    bool going = state.info != nullptr;
    if (going) png_set_progressive_read_fn(state.png, &state, OnInfo, OnRow, OnEnd);
    prefaultRing();
    while (going) {
        std::size_t at;
        std::size_t length;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return written > consumed || ended || stopped; });
            if (stopped || written == consumed) break;
            at = static_cast<std::size_t>(consumed % kRingBytes);
            length = std::min({static_cast<std::size_t>(written - consumed), kRingBytes - at, kStepBytes});
        }
        going = Process(state, ring.get() + at, length) && !state.ended;
        {
            std::lock_guard lock(mutex);
            consumed += length;
        }
        changed.notify_all();
    }
    png_destroy_read_struct(state.png ? &state.png : nullptr, state.info ? &state.info : nullptr, nullptr);
    std::lock_guard lock(mutex);
    gaveUp = true;
    changed.notify_all();
    result.size = QSize(static_cast<int>(state.width), static_cast<int>(state.height));
    if (state.stop == Outcome::Oversized) {
        result.outcome = Outcome::Oversized;
    } else if (state.ended && state.rows == state.height && result.dib) {
        result.outcome = Outcome::Decoded;
        return;
    }
    result.dib.reset();
    result.dibSize = 0;
}

} // namespace platform
