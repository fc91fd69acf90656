#include <QMimeData>
#include <gtest/gtest.h>

#include "platform/qt/bridge/ForeignRepeats.h"

namespace
{

QStringList TypesOf(const QMimeData& data)
{
    return data.formats();
}

std::function<QByteArray(const QString&)> BytesOf(const QMimeData& data)
{
    return [&data](const QString& type) { return data.data(type); };
}

} // namespace

// Compares, then takes it as a capture would: whether the content was a repeat.
bool SeenAndTaken(platform::ForeignRepeats& repeats, const QMimeData& data)
{
    const bool repeat = repeats.Repeats(TypesOf(data), BytesOf(data));
    if (!repeat) repeats.Taken();
    return repeat;
}

// XWayland hands the same content to X again at a focus change: only a repeat of the foreign
// content just taken is one; a change of any type's bytes, of the types, or own content between is not.
TEST(ForeignRepeats, OnlyTheSameTypesWithTheSameBytesRepeat)
{
    platform::ForeignRepeats repeats;
    QMimeData first;
    first.setData(QStringLiteral("text/plain;charset=utf-8"), "Grüße");
    first.setData(QStringLiteral("UTF8_STRING"), "Grüße");
    EXPECT_FALSE(SeenAndTaken(repeats, first));
    EXPECT_TRUE(SeenAndTaken(repeats, first));

    QMimeData otherBytes;
    otherBytes.setData(QStringLiteral("text/plain;charset=utf-8"), "Grüße");
    otherBytes.setData(QStringLiteral("UTF8_STRING"), "Grüsse");
    EXPECT_FALSE(SeenAndTaken(repeats, otherBytes));

    QMimeData fewerTypes;
    fewerTypes.setData(QStringLiteral("text/plain;charset=utf-8"), "Grüße");
    EXPECT_FALSE(SeenAndTaken(repeats, fewerTypes));
    EXPECT_TRUE(SeenAndTaken(repeats, fewerTypes));

    // The bytes of one type moved to the name of the next are other content.
    QMimeData shifted;
    shifted.setData(QStringLiteral("a"), "bc");
    QMimeData shiftedBack;
    shiftedBack.setData(QStringLiteral("ab"), "c");
    EXPECT_FALSE(SeenAndTaken(repeats, shifted));
    EXPECT_FALSE(SeenAndTaken(repeats, shiftedBack));

    // After the program's own content, the same foreign content is a new copy.
    EXPECT_FALSE(SeenAndTaken(repeats, first));
    repeats.Forget();
    EXPECT_FALSE(SeenAndTaken(repeats, first));
}

// A change replaced at once by the next, before anyone read it, is no reason to skip that next
// one when it holds the same content (it was never captured).
TEST(ForeignRepeats, ContentNeverTakenIsNoRepeat)
{
    platform::ForeignRepeats repeats;
    QMimeData text;
    text.setData(QStringLiteral("UTF8_STRING"), "danach");
    EXPECT_FALSE(repeats.Repeats(TypesOf(text), BytesOf(text)));
    EXPECT_FALSE(repeats.Repeats(TypesOf(text), BytesOf(text)));
    repeats.Taken();
    EXPECT_TRUE(repeats.Repeats(TypesOf(text), BytesOf(text)));
}
