// Writes a property of 8-bit data straight from a file: the ChangeProperty request is written
// onto the X connection's socket by hand, its header through xcb and its data by the kernel from
// the file's pages (sendfile). A served chunk then passes through no buffer of the program, and
// memory stays the same however many transfers run. Only for a thread that owns the connection
// alone: xcb hands its socket over for the request and takes it back with the next one.
#pragma once

#include <cstddef>
#include <cstdint>

struct xcb_connection_t;

namespace platform
{

class FileSpan;

struct FileProperty {
    std::uint32_t window = 0;
    std::uint32_t property = 0;
    std::uint32_t type = 0;
};

// The `length` bytes at `at` of the span into the property (replacing it). The request needs
// BIG-REQUESTS on the connection when it is longer than 256 kB. False when the file lost the
// bytes (the request still goes out whole, with zeros for what the file no longer holds, so
// that the connection stays in step) or the connection failed.
bool ChangePropertyFromFile(xcb_connection_t* connection, const FileProperty& target, const FileSpan& file,
                            std::size_t at, std::size_t length);

} // namespace platform
