#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "platform/qt/bridge/ForeignRepeats.h"

using platform::ForeignRepeats;
using platform::ReadsVerdict;

namespace
{

using Reads = std::vector<std::pair<QString, QByteArray>>;

ForeignRepeats::Digest DigestOf(const QByteArray& bytes)
{
    ForeignRepeats::Digest digest;
    digest.Add(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return digest;
}

// One announcement and what a capture read of it.
ReadsVerdict Capture(ForeignRepeats& repeats, const QStringList& types, const Reads& reads)
{
    repeats.Begin(types);
    for (const auto& [type, bytes] : reads)
        repeats.Read(type, DigestOf(bytes));
    return repeats.Verdict();
}

const QString kUtf8 = QStringLiteral("UTF8_STRING");
const QString kPlain = QStringLiteral("text/plain;charset=utf-8");

} // namespace

// XWayland hands the same content to X again at a focus change: a repeat is the same types with
// the same bytes under every type the capture read, compared with the content read before.
TEST(ForeignRepeats, OnlyTheSameTypesWithTheSameBytesRepeat)
{
    ForeignRepeats repeats;
    const QStringList both{kPlain, kUtf8};
    const Reads first{{kPlain, "Grüße"}, {kUtf8, "Grüße"}};
    EXPECT_EQ(Capture(repeats, both, first), ReadsVerdict::Whole);
    EXPECT_EQ(Capture(repeats, both, first), ReadsVerdict::Repeat);
    EXPECT_EQ(Capture(repeats, both, {{kUtf8, "Grüße"}}), ReadsVerdict::Repeat); // fewer formats kept

    EXPECT_EQ(Capture(repeats, both, {{kPlain, "Grüße"}, {kUtf8, "Grüsse"}}), ReadsVerdict::Whole);
    EXPECT_EQ(Capture(repeats, both, first), ReadsVerdict::Whole); // the one before is the reference
    EXPECT_EQ(Capture(repeats, {kPlain}, {{kPlain, "Grüße"}}), ReadsVerdict::Whole);
    // A type the content before was not read under tells nothing: no repeat.
    EXPECT_EQ(Capture(repeats, {kPlain}, {{kPlain, "Grüße"}, {kUtf8, "Grüße"}}), ReadsVerdict::Whole);

    // After the program's own content, the same foreign content is a new copy.
    EXPECT_EQ(Capture(repeats, both, first), ReadsVerdict::Whole);
    repeats.Forget();
    EXPECT_EQ(Capture(repeats, both, first), ReadsVerdict::Whole);
}

// A digest fed in the pieces a transfer happens to bring equals that of the whole bytes, across
// the blocks it hashes by; one byte or the length differing anywhere makes another.
TEST(ForeignRepeats, PiecesGiveTheDigestOfTheWhole)
{
    QByteArray bytes(200 * 1024 + 7, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 31 + i / 251);
    const ForeignRepeats::Digest::Value whole = DigestOf(bytes).Result();
    for (const std::size_t piece : {std::size_t{1000}, std::size_t{65536}, std::size_t{65537}, std::size_t{150000}}) {
        SCOPED_TRACE(piece);
        ForeignRepeats::Digest pieces;
        for (std::size_t at = 0; at < static_cast<std::size_t>(bytes.size()); at += piece)
            pieces.Add(bytes.constData() + at, std::min(piece, static_cast<std::size_t>(bytes.size()) - at));
        EXPECT_TRUE(pieces.Result() == whole);
    }
    QByteArray changed = bytes;
    changed[100000] = static_cast<char>(changed[100000] ^ 1);
    EXPECT_FALSE(DigestOf(changed).Result() == whole);
    EXPECT_FALSE(DigestOf(bytes + '\0').Result() == whole);
    EXPECT_FALSE(DigestOf(QByteArray()).Result() == DigestOf(QByteArray(1, '\0')).Result());
}

// A copy made while the capture read gives a torn content: no clip, and not the content the next
// is compared with; nor is a content nothing was read of.
TEST(ForeignRepeats, TornOrUnreadContentIsNoReference)
{
    ForeignRepeats repeats;
    const Reads copy12{{kUtf8, "Kopie 12"}};
    EXPECT_EQ(Capture(repeats, {kUtf8}, copy12), ReadsVerdict::Whole);

    repeats.Begin({kUtf8});
    repeats.Read(kUtf8, DigestOf("Kopie 13"));
    repeats.Overtaken();
    EXPECT_EQ(repeats.Verdict(), ReadsVerdict::Torn);
    EXPECT_EQ(repeats.Verdict(), ReadsVerdict::Torn); // until new content is announced

    EXPECT_EQ(Capture(repeats, {kUtf8}, {}), ReadsVerdict::Whole);
    EXPECT_EQ(Capture(repeats, {kUtf8}, copy12), ReadsVerdict::Repeat);
    EXPECT_EQ(Capture(repeats, {kUtf8}, {{kUtf8, "Kopie 13"}}), ReadsVerdict::Whole);
}
