// Writes bytes to a reader's pipe from the event loop, a chunk whenever the pipe takes one, so
// that a slow or stalled reader never stops the program. The bytes are never copied whole: from
// memory someone keeps alive they go out as they lie, from a file they move into the pipe
// without passing through the program (into a reader's descriptor that is no pipe, through one
// chunk of memory that all such writers share). Owns the descriptor; done (and closed) when everything is written,
// the reader went away or it stalled for the timeout.
#pragma once

#include <QObject>
#include <QTimer>
#include <memory>

#include "platform/qt/transfer/ChunkedBytes.h"
#include "platform/qt/wayland/PipeSize.h"

class QSocketNotifier;

namespace platform
{

class PipeWriter final : public QObject
{
public:
    static constexpr int kStallMs = 30000;
    // What one write hands over at most: what the pipe holds.
    static constexpr std::size_t kChunkBytes = kPipeBytes;

    PipeWriter(int descriptor, ChunkedBytes bytes, QObject* parent = nullptr);
    ~PipeWriter() override;

    bool Done() const { return descriptor < 0; }

    // Writes what the pipe takes now; the rest follows as it becomes writable.
    void Start();

private:
    void writeSome();
    // One write of the next bytes: what went, 0 when the pipe is full, -1 when the reader or the
    // source failed.
    long writeNext();
    void finish();

    int descriptor;
    ChunkedBytes bytes;
    std::size_t written = 0;
    bool splicing = false; // the file's pieces move into the pipe
    std::shared_ptr<char[]> scratch; // a file's piece read for a descriptor that is no pipe
    QSocketNotifier* notifier = nullptr;
    QTimer stall;
};

} // namespace platform
