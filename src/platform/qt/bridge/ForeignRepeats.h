// Where the compositor offers no data control, XWayland hands the Wayland clipboard to X anew
// whenever an X window gets the focus: X sees a new owner with the same content again. Such a
// change is no copy of the user's; it is recognised by its types and bytes, which equal those of
// the foreign content a capture read before. The bytes are the capture's own reads, taken in as
// they pass: the content is never read once more to compare it.
//
// The compositor's bridge also answers every read with the Wayland copy of that moment, so a copy
// made while a capture reads would give the capture's later formats: such content is torn, no
// clip, and no content to compare the next with either.
#pragma once

#include <QHash>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ClipboardReadsVerdict.h"

namespace platform
{

class ForeignRepeats
{
public:
    // The digest of one type's bytes, fed whole or piece by piece as they arrive (the same for
    // any cut into pieces): their length and a hash of them with a seed of this process, so that
    // no content can be made to match another's beforehand.
    class Digest
    {
    public:
        void Add(const char* bytes, std::size_t size);
        struct Value {
            std::size_t hash = 0;
            std::uint64_t length = 0;
            bool operator==(const Value&) const = default;
        };
        Value Result() const;

    private:
        static constexpr std::size_t kBlock = 64u << 10;
        std::size_t hash = Seed();
        std::uint64_t length = 0;
        std::vector<char> pending; // less than a block, hashed once it is one
        static std::size_t Seed();
    };

    // New foreign content is announced with these types: what is read from now on is its.
    void Begin(const QStringList& types);
    // A read of the content gave the type's bytes.
    void Read(const QString& type, const Digest& digest);
    // A read was answered, or refused, after the content had changed.
    void Overtaken() { torn = true; }
    // After a capture's reads: Torn, else Repeat when every type read has the bytes the content
    // read before had under the same types, else Whole, which becomes the content to compare with.
    ReadsVerdict Verdict();
    // The program put its own content on the clipboard: what comes next is compared with nothing.
    void Forget();

private:
    struct Content {
        QStringList types;
        QHash<QString, Digest::Value> digests; // of the types read
    };
    Content last; // the foreign content read before
    Content current;
    bool torn = false;
};

} // namespace platform
