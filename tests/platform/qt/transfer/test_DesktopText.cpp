#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include "platform/qt/transfer/DesktopText.h"

using namespace platform;

namespace
{

TEST(DesktopTextTest, TheOwnersLfFormComesFirstThenUtf8ThenTheOlderTargets)
{
    EXPECT_EQ(TextTargetsByPreference({"TEXT", "STRING", "text/plain", "text/html", "text/plain;charset=UTF-8",
                                       "UTF8_STRING", "text/plain;charset=ISO-8859-1", "text/plain;charset=nonsense"}),
              QStringList({"UTF8_STRING", "text/plain;charset=UTF-8", "text/plain", "STRING", "TEXT",
                           "text/plain;charset=ISO-8859-1"}));
    EXPECT_TRUE(TextTargetsByPreference({"text/html", "image/png"}).isEmpty());
}

struct DecodeCase {
    const char* target;
    QByteArray bytes;
    QString text;
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(DecodeTest, BytesOfATargetBecomeItsText)
{
    EXPECT_EQ(DecodeTextTarget(QString::fromLatin1(GetParam().target), GetParam().bytes), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DecodeTest,
    ::testing::Values(
        DecodeCase{"UTF8_STRING", QByteArray("Gr\xc3\xbc\xc3\x9f" "e\r\nx\n"), QString::fromUtf8("Grüße\r\nx\n")},
        // A closing zero some owners send is no character.
        DecodeCase{"UTF8_STRING", QByteArray("a\0", 2), QStringLiteral("a")},
        // STRING and TEXT: UTF-8 as Chromium sends it, Latin-1 as the ICCCM says.
        DecodeCase{"STRING", QByteArray("1 \xe2\x82\xac"), QString::fromUtf8("1 €")},
        DecodeCase{"TEXT", QByteArray("1 \xe2\x82\xac"), QString::fromUtf8("1 €")},
        DecodeCase{"STRING", QByteArray("Gr\xfc\xdf" "e"), QString::fromUtf8("Grüße")},
        DecodeCase{"text/plain", QByteArray("\xc3\x96l"), QString::fromUtf8("Öl")},
        DecodeCase{"text/plain;charset=ISO-8859-1", QByteArray("\xd6l"), QString::fromUtf8("Öl")}));

TEST(DesktopTextTest, StringAndTextGoOutInLatin1OnlyWhereItHoldsTheText)
{
    EXPECT_EQ(EncodeTextTarget(QStringLiteral("STRING"), QString::fromUtf8("Grüße")), QByteArray("Gr\xfc\xdf" "e"));
    EXPECT_EQ(EncodeTextTarget(QStringLiteral("TEXT"), QString::fromUtf8("Öl ✓")), QByteArray("\xc3\x96l \xe2\x9c\x93"));
    EXPECT_EQ(EncodeTextTarget(QStringLiteral("UTF8_STRING"), QString::fromUtf8("Grüße")),
              QByteArray("Gr\xc3\xbc\xc3\x9f" "e"));
}

} // namespace
