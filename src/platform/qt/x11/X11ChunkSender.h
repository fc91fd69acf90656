// Runs the program's incremental (ICCCM INCR) transfers over an X connection and a thread of its
// own. The requestor's next request (it deletes the property: chunk read) reaches this thread
// straight from the socket, not through Qt's reader thread and the program's event loop. A paste
// of a large format then runs at the pace of the X server and the requestor, whatever the
// program's main thread is doing meanwhile.
//
// A chunk of a file goes from the file's pages into the connection by the kernel and the next
// one is asked into the system's cache while the requestor takes the last: the transfers hold
// no buffers, so however many requests arrive, they cost the program no memory for their bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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
    // One transfer per part (each into its own property), then one notice for all of them: the
    // answer to a MULTIPLE request, whose other properties the caller has written already.
    struct Part {
        Request request;
        ChunkedBytes bytes;
    };
    void Start(const Request& notice, std::vector<Part> parts);

private:
    struct Transfer;
    struct Batch;
    void run();
    void begin(Transfer& transfer);
    void handle(const void* event);
    bool sendNextChunk(Transfer& transfer); // false: that was the closing empty chunk, or the source failed
    void askAhead(const Transfer& transfer) const;
    // Ends the transfers that match, and stops watching the windows that have none left.
    template <typename Matches> void drop(Matches matches);
    void stopWatching(std::uint32_t window);
    void dropStale();

    xcb_connection_t* connection = nullptr;
    std::uint32_t incrAtom = 0;
    std::size_t chunk = 0;
    int wake = -1; // an eventfd: new transfers or the end

    std::mutex mutex; // guards pending and stopping
    std::vector<Batch> pending;
    bool stopping = false;

    // The thread's own.
    std::vector<Transfer> transfers;
    std::unique_ptr<char[]> scratch; // a piece of a source that is read, neither held nor a file
    std::thread thread;
};

// Tells the requestor that its property holds the answer (or the start of an INCR transfer).
void NotifyRequestor(xcb_connection_t* connection, const X11ChunkSender::Request& request);

} // namespace platform
