#include "platform/qt/pictures/PngStreamDecoder.h"

#include <csetjmp>
#include <algorithm>
#include <cstring>
#include <system_error>
#include <png.h>

#include "platform/AnonymousBlock.h"
#include "platform/qt/pictures/PackedDibPicture.h"
#include "platform/qt/pictures/PictureLimits.h"

namespace platform
{

namespace
{
constexpr std::size_t kRingBytes = 8u << 20;
constexpr std::size_t kStepBytes = 256u << 10; // handed back to the owner's side as soon as decoded
constexpr std::size_t kPrefaultStep = 1u << 20;
// How far the DIB's pages are faulted in beyond the rows decoded: the header's size is a claim,
// the rows are what came.
constexpr std::size_t kPrefaultAhead = 16u << 20;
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
    bool alpha = false;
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

// libpng warns where it lets a fault pass: after the last row, a zlib stream that stops short of
// its end and its Adler-32, or goes on past the pixels. Qt's reader refuses such a file, so the
// stream decoder takes nothing libpng had to warn about and leaves it to that reader.
void OnWarning(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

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
    // The rows come as the file holds them and are turned into the DIB's B, G, R, A on the way.
    png_read_update_info(png, info);
    state.alpha = !rgb;
    if (png_get_rowbytes(png, info) != std::size_t{width} * (rgb ? 3 : 4)) png_longjmp(png, 1);
    const std::size_t size = 40 + std::size_t{width} * 4 * height;
    // Straight from the system: the pixels go back to it as soon as their records are written.
    *state.dib = NewAnonymousBlock(size);
    if (!*state.dib) png_longjmp(png, 1);
    WritePackedDibHeader(state.dib->get(), width, height);
    state.width = width;
    state.height = height;
    state.pixels = state.dib->get() + 40;
    *state.dibSize = size;
}

// R, G, B (A) to B, G, R, A, with an opaque alpha where the file has none: what libpng's own
// transformations give, in one pass, four bytes at a time.
void ConvertRow(const unsigned char* from, unsigned char* to, std::size_t width, bool alpha)
{
    if (alpha) {
        for (std::size_t x = 0; x < width; ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, from + 4 * x, 4);
            pixel = (pixel & 0xFF00FF00u) | (pixel >> 16 & 0xFFu) | (pixel & 0xFFu) << 16;
            std::memcpy(to + 4 * x, &pixel, 4);
        }
        return;
    }
    // Four bytes are read for each pixel of three, so the last one is taken apart.
    const std::size_t whole = width > 0 ? width - 1 : 0;
    for (std::size_t x = 0; x < whole; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, from + 3 * x, 4);
        pixel = __builtin_bswap32(pixel) >> 8 | 0xFF000000u;
        std::memcpy(to + 4 * x, &pixel, 4);
    }
    if (width > 0) {
        const unsigned char* last = from + 3 * whole;
        unsigned char* out = to + 4 * whole;
        out[0] = last[2];
        out[1] = last[1];
        out[2] = last[0];
        out[3] = 0xFF;
    }
}

void OnRow(png_structp png, png_bytep row, png_uint_32 number, int)
{
    Png& state = *StateOf(png);
    if (!row || number >= state.height) return;
    const std::size_t rowBytes = std::size_t{state.width} * 4;
    ConvertRow(row, state.pixels + (state.height - 1 - number) * rowBytes, state.width, state.alpha);
    ++state.rows;
}

void OnEnd(png_structp png, png_infop)
{
    StateOf(png)->ended = true;
}

// One piece into libpng; false once it stopped (an error, or a kind left to the other decoder).
bool Process(Png& state, unsigned char* bytes, std::size_t size)
{
    if (setjmp(png_jmpbuf(state.png))) return false;
    png_process_data(state.png, state.info, bytes, size);
    return true;
}

} // namespace

PngStreamDecoder::PngStreamDecoder() : ring(NewAnonymousBlock(kRingBytes))
{
    if (!ring) {
        decoding = checking = false;
        return;
    }
    worker = std::thread([this] { decode(); });
    try {
        checker = std::thread([this] { check(); });
    } catch (const std::system_error&) {
        // Unchecked, the pixels do not count: the other decoder takes the picture.
        const std::lock_guard lock(mutex);
        checking = false;
    }
}

PngStreamDecoder::~PngStreamDecoder()
{
    {
        std::lock_guard lock(mutex);
        stopped = true;
    }
    changed.notify_all();
    if (worker.joinable()) worker.join();
    if (checker.joinable()) checker.join();
}

std::uint64_t PngStreamDecoder::oldestNeeded() const
{
    return checking ? std::min(consumed, checked) : consumed;
}

void PngStreamDecoder::Feed(const char* bytes, std::size_t size)
{
    while (size > 0) {
        std::size_t length;
        std::size_t at;
        {
            std::unique_lock lock(mutex);
            // What the checker still needs is in the ring once the decoder stops: it cannot have
            // taken more than was fed.
            const auto needed = [this] { return decoding && !stopped && !ended && !damaged; };
            changed.wait(lock, [&] { return !needed() || written - oldestNeeded() < kRingBytes; });
            if (!needed()) return;
            at = static_cast<std::size_t>(written % kRingBytes);
            length = std::min({size, kRingBytes - static_cast<std::size_t>(written - oldestNeeded()), kRingBytes - at});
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
    if (checker.joinable()) checker.join();
    // The pixels count only when every checksum held; a damaged file's size tells nothing.
    const PngChunkCheck::State verdict = chunks.Current();
    if (verdict == PngChunkCheck::State::Damaged ||
        (result.outcome == Outcome::Decoded && verdict != PngChunkCheck::State::Sound)) {
        result.outcome = Outcome::Elsewhere;
        result.dib.reset();
        result.dibSize = 0;
    }
    return std::move(result);
}

void PngStreamDecoder::check()
{
    for (;;) {
        std::size_t at;
        std::size_t length;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return written > checked || ended || stopped || !decoding; });
            // Once the decoder stops or the file ends, what was fed is all there is to check.
            if (stopped || written == checked) break;
            at = static_cast<std::size_t>(checked % kRingBytes);
            length = std::min({static_cast<std::size_t>(written - checked), kRingBytes - at, kStepBytes});
        }
        const PngChunkCheck::State state = chunks.Feed(ring.get() + at, length);
        std::lock_guard lock(mutex);
        checked += length;
        if (state != PngChunkCheck::State::Open) {
            damaged = state == PngChunkCheck::State::Damaged;
            break;
        }
        changed.notify_all();
    }
    std::lock_guard lock(mutex);
    checking = false;
    changed.notify_all();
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
        PopulatePages(ring.get() + at, ring.get() + at + kPrefaultStep);
    }
}

void PngStreamDecoder::prefaultDib(unsigned char* pixels, std::size_t rowBytes, std::uint32_t height)
{
    // The rows arrive top-down and lie bottom-up: the block fills from its end, and so it is
    // faulted in from its end, a step ahead of the rows, skipping what they have already reached,
    // and never more than a bounded distance beyond them.
    const auto frontier = [&] { return pixels + rowBytes * (height - rowsDecoded.load()); };
    unsigned char* below = pixels + rowBytes * height;
    std::unique_lock lock(mutex);
    while (below > pixels && !stopped && !damaged && decoding) {
        unsigned char* reached = frontier();
        below = std::min(below, reached);
        unsigned char* from = below - std::min<std::size_t>(kPrefaultStep, below - pixels);
        if (static_cast<std::size_t>(reached - from) > kPrefaultAhead) {
            faulting = false;
            changed.notify_all();
            changed.wait(lock, [&] { return stopped || damaged || !decoding || frontier() < reached; });
            faulting = true;
            continue;
        }
        lock.unlock();
        PopulatePages(from, below);
        lock.lock();
        below = from;
    }
    faulting = false;
    changed.notify_all();
}

void PngStreamDecoder::Settle()
{
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return (written == consumed || !decoding) && !faulting; });
}

void PngStreamDecoder::decode()
{
    Png state;
    state.dib = &result.dib;
    state.dibSize = &result.dibSize;
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    state.info = state.png ? png_create_info_struct(state.png) : nullptr;
    bool going = state.info != nullptr;
    if (going) {
        png_set_progressive_read_fn(state.png, &state, OnInfo, OnRow, OnEnd);
        // The checker verifies every chunk beside the decoding: a file with a checksum that fails
        // (even an ancillary chunk's, which libpng would drop) goes to the other decoder.
        png_set_crc_action(state.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    }
    prefaultRing();
    std::thread faulter;
    bool faultingStarted = false;
    while (going) {
        std::size_t at;
        std::size_t length;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return written > consumed || ended || stopped || damaged; });
            if (stopped || damaged || written == consumed) break;
            at = static_cast<std::size_t>(consumed % kRingBytes);
            length = std::min({static_cast<std::size_t>(written - consumed), kRingBytes - at, kStepBytes});
        }
        going = Process(state, ring.get() + at, length) && !state.ended;
        rowsDecoded = state.rows;
        if (state.pixels && !faultingStarted) {
            faultingStarted = true;
            {
                const std::lock_guard lock(mutex);
                faulting = true;
            }
            try {
                faulter = std::thread([this, pixels = state.pixels, rowBytes = std::size_t{state.width} * 4,
                                       height = state.height] { prefaultDib(pixels, rowBytes, height); });
            } catch (const std::system_error&) {
                // The rows fault the block in themselves.
                const std::lock_guard lock(mutex);
                faulting = false;
            }
        }
        {
            std::lock_guard lock(mutex);
            consumed += length;
        }
        changed.notify_all();
    }
    png_destroy_read_struct(state.png ? &state.png : nullptr, state.info ? &state.info : nullptr, nullptr);
    {
        std::lock_guard lock(mutex);
        decoding = false;
    }
    changed.notify_all();
    if (faulter.joinable()) faulter.join(); // before the block may go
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
