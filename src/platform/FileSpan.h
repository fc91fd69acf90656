// A stretch of a file, read in pieces as someone asks for them: a large format of a restored
// clip goes out of its clip file this way and is never held whole. The span keeps its own
// descriptor, so the clip file may be closed, replaced or deleted meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class FileSpan {
public:
    // nullptr when the file cannot be opened or is shorter than offset + size.
    static std::shared_ptr<const FileSpan> Open(const std::string& path, std::int64_t offset, std::size_t size);
    // Over a descriptor the caller keeps open for the span's life (it is not closed here);
    // nullptr when the file is shorter than offset + size.
    static std::shared_ptr<const FileSpan> Over(int descriptor, std::int64_t offset, std::size_t size);
    // Over a descriptor that becomes the span's: it is closed with it.
    static std::shared_ptr<const FileSpan> Adopt(int descriptor, std::int64_t offset, std::size_t size);
    ~FileSpan();
    FileSpan(const FileSpan&) = delete;
    FileSpan& operator=(const FileSpan&) = delete;

    std::size_t Size() const { return size; }
    // Exactly `length` bytes from `at` (relative to the span) into buffer; false when the file
    // lost them or the range lies outside the span.
    bool ReadAt(std::size_t at, std::size_t length, void* buffer) const;
    // Up to `length` bytes from `at` straight into a pipe, without passing through the program's
    // memory; the pipe's end is not waited for. What went in, or -1 with errno (EAGAIN: the pipe
    // is full; EINVAL: the descriptor is no pipe; EIO: the file lost the bytes).
    long SpliceInto(int pipe, std::size_t at, std::size_t length) const;
    // The same into a socket (or any descriptor the kernel writes file pages to), the bytes
    // moved by the kernel as well: what went in, or -1 with errno (EAGAIN: the socket is full;
    // EIO: the file lost the bytes; EINVAL: the kernel cannot move them so).
    long SendInto(int socket, std::size_t at, std::size_t length) const;
    // Asks the system to bring these bytes into its cache in the background (the next piece of
    // a transfer while the peer takes the last); costs no memory of the program.
    void WillNeed(std::size_t at, std::size_t length) const;

private:
    FileSpan(int descriptor, bool owned, std::int64_t offset, std::size_t size)
        : descriptor(descriptor), owned(owned), offset(offset), size(size) {}
    int descriptor;
    bool owned;
    std::int64_t offset;
    std::size_t size;
};

} // namespace platform
