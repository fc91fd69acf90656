// A PNG decoded while its bytes still arrive: a thread of its own decodes the pieces a capture
// writes into the picture's record, straight into the packed DIB that "DIB" and "Bitmap" share,
// so the picture is read from its owner once and its pixels are ready when its record is. So that
// the decoding keeps up with the transfer, two helpers share its work: one checks the chunks'
// checksums, one faults the DIB's pages in ahead of the rows.
//
// Only the kinds whose pixels come out exactly as the program's other decoder makes them are
// decoded here (8 bits per channel, RGB or RGBA, not interlaced); for any other the outcome says
// so and the picture is decoded the usual way.
#pragma once

#include <QSize>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/qt/pictures/PngChunkCheck.h"

namespace platform
{

class PngStreamDecoder
{
public:
    enum class Outcome {
        Decoded,    // dib holds the packed DIB
        Oversized,  // larger than the program decodes: size tells how large
        Elsewhere,  // not decoded here (another kind, damaged, incomplete): the usual decoder decides
    };
    struct Result {
        Outcome outcome = Outcome::Elsewhere;
        std::shared_ptr<unsigned char[]> dib; // BITMAPINFOHEADER, then the rows bottom-up
        std::size_t dibSize = 0;
        QSize size;
    };

    PngStreamDecoder();
    ~PngStreamDecoder(); // stops the decoding unfinished
    PngStreamDecoder(const PngStreamDecoder&) = delete;
    PngStreamDecoder& operator=(const PngStreamDecoder&) = delete;

    // The next bytes of the file, copied. Waits while the ring of undecoded bytes is full, so that
    // a fast owner does not pile the picture up in memory.
    void Feed(const char* bytes, std::size_t size);
    // The file is complete: waits for the decoding to end.
    Result Finish();
    // For tests: waits until what was fed is decoded and the DIB's pages are faulted in as far
    // as they will be before more bytes come.
    void Settle();

    struct Png; // libpng's side, defined where it is used

private:
    void decode();
    void check();
    void prefaultRing();
    void prefaultDib(unsigned char* pixels, std::size_t rowBytes, std::uint32_t height);
    std::uint64_t oldestNeeded() const; // of the bytes in the ring, while the decoder wants more; under the lock

    std::mutex mutex;
    std::condition_variable changed;
    // One allocation for the bytes between owner and decoder, given back whole at the end.
    std::shared_ptr<unsigned char[]> ring;
    std::uint64_t written = 0;  // bytes put into the ring so far
    std::uint64_t consumed = 0; // bytes the decoder is done with
    std::uint64_t checked = 0;  // bytes the checker is done with
    bool ended = false;
    bool stopped = false;
    bool decoding = true; // the decoder wants more bytes
    bool checking = true; // the checker wants more bytes
    bool damaged = false; // a checksum failed: nothing more is decoded
    bool faulting = false; // the DIB's pages are being faulted in ahead of the rows
    PngChunkCheck chunks;
    std::atomic<std::uint32_t> rowsDecoded{0};
    Result result;
    std::thread worker;
    std::thread checker;
};

} // namespace platform
