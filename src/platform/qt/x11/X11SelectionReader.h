// Reads one target of another application's CLIPBOARD selection on X11 over a connection of its
// own, straight into memory the session can keep as a block: a property sent at once is kept
// as the X server's reply itself, an incremental (INCR) transfer goes chunk by chunk into one
// buffer of the announced size. Qt's reading copies the data once more and holds a second
// buffer while it assembles the chunks, which doubles the memory a large image costs during a
// capture.
//
// Synchronous for the caller, who waits at most the timeout per step. During a capture
// (ForeignTransfer::Running) the program's event loop runs meanwhile, the capture's deadline
// and cancelling end the read, and its progress is reported; otherwise the loop stands still.
// A capture waits for the owner's answer to a request without a timeout, as long as the owner
// still holds the clipboard (the X server drops its ownership when its window or connection
// goes): only the chunks of an incremental transfer are awaited for a limited time.
//
// A capture reads one owner's content: Targets() starts it, and every read after it asks with
// that owner's timestamp (ICCCM: an owner refuses a request from before it took the selection)
// and fails without asking once the clipboard was taken since, by another window or anew by the
// same one. A password manager taking the clipboard in the middle of a capture is never asked
// for the rest of it, and a compositor's bridge (one window owning the clipboard anew for every
// Wayland copy, answering any request with the copy of the moment) gives no format of the next
// copy to a capture of the one before: the server's notice of the new owner (XFixes) comes before
// any answer the owner made after it.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/qt/transfer/SharedBytes.h"

struct xcb_connection_t;

namespace platform
{

class X11SelectionReader
{
public:
    static constexpr int kTimeoutMs = 5000;
    // How often a capture that waits for the owner's answer looks whether the owner still lives.
    static constexpr int kOwnerCheckMs = 500;
    // Where the owner X sees is a compositor's bridge to Wayland, its window lives whether or not
    // the Wayland program behind it will ever answer: a capture then waits this long for a first
    // answer (0: as long as the owner holds the clipboard).
    static void SetFirstAnswerLimit(int ms);

    // Connects to the display of DISPLAY; inactive (every read answers nothing) without one.
    X11SelectionReader();
    ~X11SelectionReader();
    X11SelectionReader(const X11SelectionReader&) = delete;
    X11SelectionReader& operator=(const X11SelectionReader&) = delete;

    bool Active() const { return connection != nullptr; }

    // The target's bytes as the owner sends them; nothing when the owner refuses the target,
    // stops answering for the timeout, the capture stops the read or the connection fails.
    std::optional<SharedBytes> Read(const QString& target, int timeoutMs = kTimeoutMs);
    // The target's bytes handed to sink piece by piece as the owner sends them (an INCR
    // transfer chunk by chunk, a property sent at once in pieces of it): only one piece is in
    // memory at a time. Refused: the owner does not give this target; Failed: it stopped, the
    // capture stopped the read, or the sink refused a piece.
    enum class Streamed { Complete, Refused, Failed };
    using PieceSink = std::function<bool(const char* bytes, std::size_t size)>;
    Streamed ReadStreamed(const QString& target, const PieceSink& sink, int timeoutMs = kTimeoutMs);
    // The last read waited for the owner in vain or was stopped (asking again through Qt would
    // wait as long).
    bool TimedOut() const { return timedOut; }
    // The last read was not asked, or its answer was dropped: the clipboard was taken since
    // Targets() (asking through Qt would reach the new owner).
    bool OwnerChanged() const { return ownerChanged; }
    // Several targets read at once: every request is out before the first answer is awaited,
    // each answered into a property of its own, transfers (INCR) interleaved; at most
    // kMaxInFlight at a time. Per target, in the order asked: its bytes, or whether the owner
    // refused it. The owner, its timestamp, the first-answer wait and the silence within a
    // transfer are as for Read; TimedOut() and OwnerChanged() tell of any of them.
    static constexpr int kMaxInFlight = 8;
    struct Together {
        std::optional<SharedBytes> bytes;
        bool refused = false;
    };
    std::vector<Together> ReadTogether(const QStringList& targets, int timeoutMs = kTimeoutMs);
    // The owner's TARGETS by their exact names (Qt renames some, and merges the text targets
    // into one); nothing when the owner does not answer. Later reads go to this owner only.
    std::optional<QStringList> Targets();

private:
    static constexpr std::uint32_t kPieceBytes = 1u << 20;
    struct Answer {
        std::uint32_t type = 0;      // the property's type: INCR or the data's
        std::uint32_t announced = 0; // INCR: the size the owner announced
        std::uint64_t total = 0;     // otherwise the property's size
        bool refused = false;
        bool overtaken = false; // the clipboard was taken before the answer came: of which copy is unknown
        // An answer sent at once that the first look took whole (still in the property).
        std::optional<SharedBytes> whole;
        std::uint8_t format = 0;
    };
    // What the first look at an answer takes, in 32-bit units: a text of up to 256 kB whole.
    static constexpr std::uint32_t kFirstReadWords = 1u << 16;
    // Asks the owner for target and looks at the answer's property; false when nothing came.
    bool ask(const QString& target, int timeoutMs, Answer& answer);
    // The type and size of an answer in property: an INCR announcement or the data itself, the
    // data whole where it is small.
    bool inspect(std::uint32_t property, Answer& answer);
    // An answer sent at once, taken from property: the server's reply itself becomes the bytes.
    std::optional<SharedBytes> takeProperty(std::uint32_t property, std::uint64_t total);
    // Notes the server's notice that the clipboard was taken (event: an xcb_generic_event_t).
    void noteOwnerEvent(const void* event);
    // Takes the events an earlier read left behind (it gave up on a transfer), noting a new owner.
    void drainEvents();
    // The property of the index-th request of ReadTogether.
    std::uint32_t slot(int index);
    std::vector<Together> readGroup(const QStringList& targets, int timeoutMs);
    static int firstAnswerLimitMs();
    std::uint32_t atom(const QString& name);
    std::uint32_t currentOwner();
    // The owner of Targets() (or, before it, any owner) still holds the clipboard.
    bool ownerAlive();
    // Takes the events queued (after a round trip, all the server sent before it): none of them
    // tells of a change after it.
    void discardEvents();
    // A transfer given up on may still send its chunks: they go to a window that is gone.
    void renewWindow();
    // Waits for the SelectionNotify or PropertyNotify (new value) that answers us.
    bool waitFor(int type, int timeoutMs, std::uint32_t* property);
    // The owner's TIMESTAMP (when it took the clipboard); nothing where it gives none.
    std::optional<std::uint32_t> readTimestamp();
    // The answer's bytes (a property or an INCR transfer) to sink.
    Streamed streamAnswer(const QString& target, const Answer& answer, const PieceSink& sink, int timeoutMs);
    std::optional<SharedBytes> readIncrementally(const QString& target, std::uint32_t announced, int timeoutMs);

    xcb_connection_t* connection = nullptr;
    std::uint32_t window = 0;
    std::uint32_t root = 0;
    std::uint32_t rootVisual = 0;
    std::uint32_t clipboardAtom = 0;
    std::uint32_t incrAtom = 0;
    std::uint32_t slotAtom = 0;
    QHash<QString, std::uint32_t> atoms;
    // The names of the atoms owners listed; bounded, as any owner can make up atoms.
    static constexpr qsizetype kMaxAtomNames = 4096;
    QHash<std::uint32_t, QString> atomNames;
    bool timedOut = false;
    bool ownerChanged = false;
    bool reading = false;
    std::uint8_t ownerEvent = 0; // the XFixes selection notify's event code; 0 without XFixes
    bool taken = false;          // the clipboard was taken since Targets() began
    // The owner Targets() read from and the time it took the clipboard (its TIMESTAMP; the
    // current time where it gives none). Unset until Targets() is read.
    std::optional<std::uint32_t> owner;
    std::uint32_t ownerTime = 0;
    // The connection's one read at a time: taken by a read, given back when it ends.
    struct ReadTurn {
        explicit ReadTurn(bool& flag) : flag(flag) { flag = true; }
        ReadTurn(const ReadTurn&) = delete;
        ReadTurn& operator=(const ReadTurn&) = delete;
        ~ReadTurn() { flag = false; }
        bool& flag;
    };
    std::optional<ReadTurn> takeTurn(); // nothing while another read runs or the capture stopped
};

} // namespace platform
