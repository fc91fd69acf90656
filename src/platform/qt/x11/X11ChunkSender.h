// Runs the program's incremental (ICCCM INCR) transfers over an X connection and a thread of its
// own. The requestor's next request (it deletes the property: chunk read) reaches this thread
// straight from the socket, not through Qt's reader thread and the program's event loop, and
// the next chunk is read from its file while the requestor takes the last one. A paste of a
// large format then runs at the pace of the X server and the requestor, whatever the program's
// main thread is doing meanwhile.
//
// What the transfers read ahead is bounded, for all of them together and for each requestor's
// client (a client may open any number of windows): a transfer beyond the bound reads its next
// piece only when it is asked for, through one buffer that all such transfers share. However
// many requests arrive, memory stays at the bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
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

    // Bytes read ahead for all transfers together, and for those of one client.
    static constexpr std::size_t kAheadLimit = 32u << 20;
    static constexpr std::size_t kClientAheadLimit = 4u << 20;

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
    // A source read from a file: the next piece is read while the requestor takes the last one
    // (or the announcement), so that it goes out as soon as it is asked for.
    void readAhead(Transfer& transfer);
    char* takeAhead(std::uint32_t client); // nullptr once a bound is reached
    void giveBack(Transfer& transfer);
    // Ends the transfers that match, and stops watching the windows that have none left.
    template <typename Matches> void drop(Matches matches);
    void stopWatching(std::uint32_t window);
    void dropStale();

    xcb_connection_t* connection = nullptr;
    std::uint32_t incrAtom = 0;
    std::size_t chunk = 0;
    int wake = -1; // an eventfd: new transfers or the end

    std::uint32_t clientMask = 0; // the part of a resource id that names its client

    std::mutex mutex; // guards pending and stopping
    std::vector<Batch> pending;
    bool stopping = false;

    // The thread's own.
    std::vector<Transfer> transfers;
    std::unique_ptr<char[]> scratch; // the next piece of a transfer without one read ahead
    std::vector<std::unique_ptr<char[]>> spare;
    std::size_t ahead = 0;
    std::unordered_map<std::uint32_t, std::size_t> aheadOfClient;
    std::thread thread;
};

// Tells the requestor that its property holds the answer (or the start of an INCR transfer).
void NotifyRequestor(xcb_connection_t* connection, const X11ChunkSender::Request& request);

} // namespace platform
