#include <gtest/gtest.h>

#include "platform/TextCodec.h"

using namespace platform;

TEST(Windows1252, EveryUpperByteSurvivesTheRoundTrip)
{
    for (int b = 0x80; b <= 0xFF; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = Windows1252ToUtf8(byte);
        EXPECT_NE(utf8, byte) << "byte 0x" << std::hex << b << " must become a multi-byte character";
        EXPECT_EQ(Utf8ToWindows1252(utf8), byte) << "byte 0x" << std::hex << b;
    }
}

TEST(Windows1252, KnownCharacters)
{
    EXPECT_EQ(Windows1252ToUtf8("\x80"), "€");
    EXPECT_EQ(Windows1252ToUtf8("\x84"), "„");
    EXPECT_EQ(Windows1252ToUtf8("\x9f"), "Ÿ");
    EXPECT_EQ(Windows1252ToUtf8("\x81"), "\xc2\x81"); // undefined byte: the C1 control of its value
    EXPECT_EQ(Windows1252ToUtf8("Gr\xfc\xdf"
                                "e"),
              "Grüße");
    EXPECT_EQ(Utf8ToWindows1252("Grüße €"), "Gr\xfc\xdf"
                                            "e \x80");
    EXPECT_EQ(Utf8ToWindows1252(std::string("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Windows1252, CharactersOutsideBecomeQuestionMarks)
{
    EXPECT_EQ(Utf8ToWindows1252("Ω"), "?");
    EXPECT_EQ(Utf8ToWindows1252("a😀b"), "a?b"); // outside the BMP: one "?"
    EXPECT_EQ(Utf8ToWindows1252("a\xff"
                                "b"),
              "a?b");                               // malformed UTF-8
    EXPECT_EQ(Utf8ToWindows1252("\xc3"), "?");      // cut sequence
    EXPECT_EQ(Utf8ToWindows1252("\xc0\xa0"), "??"); // overlong form of a blank
}

TEST(Windows1252, HoldsExactlyOnlyWhatSurvivesTheWayThrough)
{
    for (const char* held : {"", "Grüße", "„5 €“ – ok?", "\xc2\x81", "a?b"})
        EXPECT_TRUE(Windows1252HoldsExactly(held)) << held;
    for (const char* lost : {"✓", "Öl 😀", "中文", "\xef\xbf\xbd", "a\xff"})
        EXPECT_FALSE(Windows1252HoldsExactly(lost)) << lost;
}

TEST(Cp850, GermanUmlautsBothWays)
{
    EXPECT_EQ(Utf8ToCp850("ÄÖÜäöüß"), "\x8e\x99\x9a\x84\x94\x81\xe1");
    EXPECT_EQ(Cp850ToUtf8("\x8e\x99\x9a\x84\x94\x81\xe1"), "ÄÖÜäöüß");
    EXPECT_EQ(Utf8ToCp850("€"), "?");
    EXPECT_EQ(Cp850ToUtf8("\xc4\xb3"), "─│");
}

TEST(Utf16, RoundTripAndInvalidInput)
{
    const std::string text = "Zwischenablage: äß € 😀";
    const std::u16string wide = Utf8ToUtf16(text);
    EXPECT_EQ(wide, u"Zwischenablage: äß € 😀");
    EXPECT_EQ(Utf16ToUtf8(wide), text);
    EXPECT_EQ(Utf8ToUtf16("a\xed\xa0\x80"
                          "b"),
              u"a\uFFFD\uFFFD\uFFFDb"); // encoded surrogate
    EXPECT_EQ(Utf16ToUtf8(u"a\xD800"
                          "b"),
              "a\xEF\xBF\xBD"
              "b"); // lone surrogate
}
