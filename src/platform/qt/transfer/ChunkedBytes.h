// Bytes a transfer sends piece by piece: from memory someone keeps alive, or read from a file
// as the reader asks for the next piece, so that a large format never lies in memory whole.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/FileSpan.h"
#include "platform/qt/transfer/SharedBytes.h"

namespace platform
{

struct ChunkedBytes {
    std::size_t size = 0;
    // The `length` bytes at `offset`: a pointer into memory the source keeps, or into `buffer`
    // (at least length bytes) after filling it; nullptr when the source lost them.
    std::function<const char*(std::size_t offset, std::size_t length, char* buffer)> read;

    static ChunkedBytes Of(SharedBytes bytes)
    {
        const std::size_t size = bytes.size;
        return ChunkedBytes{size, [bytes = std::move(bytes)](std::size_t offset, std::size_t, char*) {
                                return bytes.data + offset;
                            },
                            false, nullptr};
    }
    static ChunkedBytes Of(std::shared_ptr<const FileSpan> span)
    {
        const std::size_t size = span->Size();
        return ChunkedBytes{size,
                            [span](std::size_t offset, std::size_t length, char* buffer) {
                                return span->ReadAt(offset, length, buffer) ? static_cast<const char*>(buffer)
                                                                            : nullptr;
                            },
                            true, span};
    }
    // Whether the pieces come from a file (and need a buffer).
    bool needsBuffer = false;
    // That file, for a writer that can move its pieces into a pipe without reading them.
    std::shared_ptr<const FileSpan> file;
};

} // namespace platform
