#include <QMimeData>
#include <gtest/gtest.h>

#include "platform/qt/ForeignRepeats.h"

namespace
{

QStringList TypesOf(const QMimeData& data)
{
    return data.formats();
}

} // namespace

// XWayland hands the same content to X again at a focus change: only a repeat of the foreign
// content just seen is one; a change of any type's bytes, of the types, or own content between is not.
TEST(ForeignRepeats, OnlyTheSameTypesWithTheSameBytesRepeat)
{
    platform::ForeignRepeats repeats;
    QMimeData first;
    first.setData(QStringLiteral("text/plain;charset=utf-8"), "Grüße");
    first.setData(QStringLiteral("UTF8_STRING"), "Grüße");
    EXPECT_FALSE(repeats.Repeats(first, TypesOf(first)));
    EXPECT_TRUE(repeats.Repeats(first, TypesOf(first)));

    QMimeData otherBytes;
    otherBytes.setData(QStringLiteral("text/plain;charset=utf-8"), "Grüße");
    otherBytes.setData(QStringLiteral("UTF8_STRING"), "Grüsse");
    EXPECT_FALSE(repeats.Repeats(otherBytes, TypesOf(otherBytes)));

    QMimeData fewerTypes;
    fewerTypes.setData(QStringLiteral("text/plain;charset=utf-8"), "Grüße");
    EXPECT_FALSE(repeats.Repeats(fewerTypes, TypesOf(fewerTypes)));
    EXPECT_TRUE(repeats.Repeats(fewerTypes, TypesOf(fewerTypes)));

    // The bytes of one type moved to the name of the next are other content.
    QMimeData shifted;
    shifted.setData(QStringLiteral("a"), "bc");
    QMimeData shiftedBack;
    shiftedBack.setData(QStringLiteral("ab"), "c");
    EXPECT_FALSE(repeats.Repeats(shifted, TypesOf(shifted)));
    EXPECT_FALSE(repeats.Repeats(shiftedBack, TypesOf(shiftedBack)));

    // After the program's own content, the same foreign content is a new copy.
    EXPECT_FALSE(repeats.Repeats(first, TypesOf(first)));
    repeats.Forget();
    EXPECT_FALSE(repeats.Repeats(first, TypesOf(first)));
}
