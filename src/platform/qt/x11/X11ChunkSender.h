// Runs the program's incremental (ICCCM INCR) transfers over an X connection and a thread of its
// own. The requestor's next request (it deletes the property: chunk read) reaches this thread
// straight from the socket, not through Qt's reader thread and the program's event loop, and
// the next chunk is read from its file while the requestor takes the last one. A paste of a
// large format then runs at the pace of the X server and the requestor, whatever the program's
// main thread is doing meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/qt/transfer/ChunkedBytes.h"

struct xcb_connection_t;

namespace platform
{

class X11ChunkSender
{
public:
    // What a SelectionRequest asked for, as the requestor named it.
    struct Request {
        std::uint32_t requestor = 0;
        std::uint32_t selection = 0;
        std::uint32_t target = 0;
        std::uint32_t property = 0;
        std::uint32_t time = 0;
    };

    // Connects to the program's display; inactive when that fails. Chunks fit a request of that
    // server.
    explicit X11ChunkSender(std::size_t chunk);
    ~X11ChunkSender();
    X11ChunkSender(const X11ChunkSender&) = delete;
    X11ChunkSender& operator=(const X11ChunkSender&) = delete;

    bool Active() const { return connection != nullptr; }

    // Announces the transfer (the INCR property with the size) and tells the requestor; the
    // chunks follow as it reads them. The same requestor asking again into the same property
    // starts over. A requestor that reads nothing for 10 s is dropped.
    void Start(const Request& request, ChunkedBytes bytes);

private:
    struct Transfer;
    void run();
    void begin(Transfer& transfer);
    void handle(const void* event);
    bool sendNextChunk(Transfer& transfer); // false: that was the closing empty chunk, or the source failed
    // A source read from a file: the next piece is read while the requestor takes the last one
    // (or the announcement), so that it goes out as soon as it is asked for.
    void readAhead(Transfer& transfer);
    void finish(std::vector<Transfer>::iterator transfer);
    void stopWatching(std::uint32_t window);
    void dropStale();

    xcb_connection_t* connection = nullptr;
    std::uint32_t incrAtom = 0;
    std::size_t chunk = 0;
    int wake = -1; // an eventfd: new transfers or the end

    std::mutex mutex; // guards pending and stopping
    std::vector<Transfer> pending;
    bool stopping = false;

    std::vector<Transfer> transfers; // the thread's own
    std::thread thread;
};

// Tells the requestor that its property holds the answer (or the start of an INCR transfer).
void NotifyRequestor(xcb_connection_t* connection, const X11ChunkSender::Request& request);

} // namespace platform
