// Checks the checksums (CRC-32) of a PNG file's chunks as its bytes arrive, up to its IEND chunk,
// beside the decoder, which is then spared them (the IDAT chunks hold nearly all of the file). A
// file whose checksums do not all hold is damaged, whatever its pixels would look like.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform
{

class PngChunkCheck
{
public:
    enum class State {
        Open,    // more bytes are needed
        Sound,   // the signature and every chunk up to IEND hold
        Damaged, // a checksum, a length or the signature does not
    };

    // The next bytes of the file; what follows IEND is not looked at.
    State Feed(const unsigned char* bytes, std::size_t size);
    State Current() const { return state; }

private:
    enum class Part { Signature, Length, Type, Data, Crc };

    bool take(unsigned char byte);

    State state = State::Open;
    Part part = Part::Signature;
    std::uint32_t field = 0;      // the field read so far, big-endian
    std::size_t fieldBytes = 0;   // bytes of it read
    std::uint32_t dataLeft = 0;   // of the current chunk
    std::uint32_t type = 0;
    unsigned long crc = 0;
};

} // namespace platform
