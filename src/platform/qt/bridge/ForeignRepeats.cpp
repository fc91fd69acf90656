#include "platform/qt/bridge/ForeignRepeats.h"

#include <QRandomGenerator>
#include <algorithm>

namespace platform
{

std::size_t ForeignRepeats::Digest::Seed()
{
    static const std::size_t seed = static_cast<std::size_t>(QRandomGenerator::system()->generate64());
    return seed;
}

// Qt's hash of bytes (AES rounds where the processor has them) runs at the speed of memory: a
// large copy costs the capture next to nothing more. Hashed block by block, so that the pieces
// a transfer happens to come in do not count.
void ForeignRepeats::Digest::Add(const char* bytes, std::size_t size)
{
    length += size;
    if (!pending.empty()) {
        const std::size_t taken = std::min(size, kBlock - pending.size());
        pending.insert(pending.end(), bytes, bytes + taken);
        bytes += taken;
        size -= taken;
        if (pending.size() < kBlock) return;
        hash = qHashBits(pending.data(), kBlock, hash);
        pending.clear();
    }
    for (; size >= kBlock; bytes += kBlock, size -= kBlock)
        hash = qHashBits(bytes, kBlock, hash);
    pending.assign(bytes, bytes + size);
}

ForeignRepeats::Digest::Value ForeignRepeats::Digest::Result() const
{
    return Value{pending.empty() ? hash : qHashBits(pending.data(), pending.size(), hash), length};
}

void ForeignRepeats::Begin(const QStringList& types)
{
    current = Content{types, {}};
    torn = false;
}

void ForeignRepeats::Read(const QString& type, const Digest& digest)
{
    current.digests.insert(type, digest.Result());
}

ReadsVerdict ForeignRepeats::Verdict()
{
    if (torn) return ReadsVerdict::Torn;
    if (current.digests.isEmpty()) return ReadsVerdict::Whole; // nothing to tell it by
    bool same = current.types == last.types;
    for (auto read = current.digests.constBegin(); same && read != current.digests.constEnd(); ++read) {
        const auto before = last.digests.constFind(read.key());
        same = before != last.digests.constEnd() && before.value() == read.value();
    }
    if (same) return ReadsVerdict::Repeat;
    last = current;
    return ReadsVerdict::Whole;
}

void ForeignRepeats::Forget()
{
    last = Content{};
    current = Content{};
    torn = false;
}

} // namespace platform
