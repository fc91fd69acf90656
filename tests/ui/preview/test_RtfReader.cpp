// The rich-text reader of the preview: text, character and paragraph formats, code pages, and
// damaged input.
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ui/preview/RtfReader.h"

namespace
{

// The character format of the first character of `needle`.
QTextCharFormat FormatOf(const QTextDocument& doc, const QString& needle)
{
    const int at = doc.toPlainText().indexOf(needle);
    EXPECT_GE(at, 0) << needle.toStdString() << " not in " << doc.toPlainText().toStdString();
    QTextCursor cursor(const_cast<QTextDocument*>(&doc));
    cursor.setPosition(std::max(at, 0) + 1);
    return cursor.charFormat();
}

// The raw text (non-breaking spaces kept), paragraphs joined by "\n".
std::string PlainText(const std::string& rtf)
{
    return RtfToDocument(rtf)->toRawText().replace(QChar::ParagraphSeparator, '\n').toStdString();
}

const std::string kSample =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman Times New Roman;}})"
    R"({\colortbl ;\red255\green0\blue0;\red0\green0\blue255;})"
    "{\\*\\generator Riched20 10.0;}\\viewkind4\\uc1\\pard\\f0\\fs20 "
    "Normal \\b fett\\b0  \\i kursiv\\i0  \\ul unter\\ulnone  \\cf1 rot\\cf0  "
    "\\fs40 gross\\fs20  \\f1 Times\\f0  \\highlight2 markiert\\highlight0  "
    "\\b\\i\\ul alles\\plain  schlicht "
    "K\\'e4se \\u8364? Euro\\par\n"
    "\\pard\\qc Zweite\\line Zeile\\tab Ende\\par\n}";

TEST(RtfReaderTest, SampleComesOutWithItsTextAndFormats)
{
    const auto doc = RtfToDocument(kSample);

    ASSERT_EQ(doc->blockCount(), 3);
    EXPECT_EQ(doc->begin().text(), QString::fromUtf8("Normal fett kursiv unter rot gross Times markiert alles schlicht "
                                                     "Käse € Euro"));
    EXPECT_EQ(doc->begin().next().text(), QString("Zweite") + QChar::LineSeparator + "Zeile\tEnde");
    EXPECT_EQ(doc->begin().next().blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(doc->begin().blockFormat().alignment(), Qt::AlignLeft);

    const QTextCharFormat normal = FormatOf(*doc, "Normal");
    EXPECT_EQ(normal.fontWeight(), QFont::Normal);
    EXPECT_FALSE(normal.fontItalic());
    EXPECT_FALSE(normal.fontUnderline());
    EXPECT_EQ(normal.fontPointSize(), 10.0);
    EXPECT_EQ(normal.fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_FALSE(normal.hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_FALSE(normal.hasProperty(QTextFormat::BackgroundBrush));

    EXPECT_EQ(FormatOf(*doc, "fett").fontWeight(), QFont::Bold);
    EXPECT_FALSE(FormatOf(*doc, "fett").fontItalic());
    EXPECT_TRUE(FormatOf(*doc, "kursiv").fontItalic());
    EXPECT_EQ(FormatOf(*doc, "kursiv").fontWeight(), QFont::Normal);
    EXPECT_TRUE(FormatOf(*doc, "unter").fontUnderline());
    EXPECT_FALSE(FormatOf(*doc, "rot").fontUnderline());
    EXPECT_EQ(FormatOf(*doc, "rot").foreground().color(), QColor(255, 0, 0));
    EXPECT_FALSE(FormatOf(*doc, "gross").hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(FormatOf(*doc, "gross").fontPointSize(), 20.0);
    EXPECT_EQ(FormatOf(*doc, "Times").fontFamilies().toStringList(), QStringList{"Times New Roman"});
    EXPECT_EQ(FormatOf(*doc, "Times").fontPointSize(), 10.0);
    EXPECT_EQ(FormatOf(*doc, "markiert").background().color(), QColor(0, 0, 255));
    const QTextCharFormat all = FormatOf(*doc, "alles");
    EXPECT_TRUE(all.fontItalic() && all.fontUnderline() && all.fontWeight() == QFont::Bold);
    const QTextCharFormat plain = FormatOf(*doc, "schlicht");
    EXPECT_FALSE(plain.fontItalic() || plain.fontUnderline() || plain.fontWeight() == QFont::Bold);
    EXPECT_EQ(plain.fontPointSize(), 12.0); // \plain goes back to the default size
}

TEST(RtfReaderTest, HtmlCarriesTheFormats)
{
    const QString html = RtfToHtml(kSample);
    EXPECT_TRUE(html.contains("font-weight:700")) << html.toStdString();
    EXPECT_TRUE(html.contains("#ff0000"));
    EXPECT_TRUE(html.contains(QString::fromUtf8("Käse")));
}

struct TextCase {
    const char* name;
    std::string rtf;
    std::string text; // UTF-8
};

class RtfTextTest : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(RtfTextTest, Text)
{
    EXPECT_EQ(PlainText(GetParam().rtf), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, RtfTextTest,
    ::testing::Values(TextCase{"defaultCodePageIs1252", R"({\rtf1 \'e4\'80\'df})", "ä€ß"},
                      TextCase{"documentCodePage", R"({\rtf1\ansi\ansicpg1251 \'c4\'e0})", "Да"},
                      TextCase{"fontCharsetOverridesDocument",
                               R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial CYR;}}\f0\'e4\f1\'e4\f0\'e4})",
                               "äдä"},
                      TextCase{"doubleByteCodePage", R"({\rtf1\ansi\ansicpg932 \'82\'a0})", "あ"},
                      TextCase{"unknownCodePageFallsBack", R"({\rtf1\ansi\ansicpg4711 \'e4})", "ä"},
                      TextCase{"rawHighBytes", "{\\rtf1 K\xe4se}", "Käse"},
                      TextCase{"unicodeSkipsOneFallback", R"({\rtf1\u8364?\u8364 ?x})", "€€x"},
                      TextCase{"unicodeSkipsAnEscapedFallback", R"({\rtf1\u228\'e4x})", "äx"},
                      TextCase{"ucTwo", R"({\rtf1\uc2\u1044\'c4\'c4x})", "Дx"},
                      TextCase{"ucZero", R"({\rtf1\uc0\u228 x})", "äx"},
                      TextCase{"ucIsScopedToItsGroup", R"({\rtf1{\uc0\u228}\u228?x})", "ääx"},
                      TextCase{"groupEndStopsSkipping", R"({\rtf1\uc3{\u228}x})", "äx"},
                      TextCase{"negativeUnicode", R"({\rtf1\u-4064?})", "\xef\x80\xa0"},
                      TextCase{"surrogatePair", R"({\rtf1\u-10179?\u-8704?})", "\xf0\x9f\x98\x80"},
                      TextCase{"loneSurrogate", R"({\rtf1\u-10179?x})", "\xef\xbf\xbdx"},
                      TextCase{"escapedSymbols", R"({\rtf1 \{a\}\\b\~c\emdash\bullet\ldblquote\rdblquote})",
                               "{a}\\b\xc2\xa0"
                               "c—•“”"},
                      TextCase{"lineEndingsAreNotText", "{\\rtf1 a\r\nb\nc}", "abc"},
                      TextCase{"escapedNewlineIsParagraph", "{\\rtf1 a\\\nb}", "a\nb"},
                      TextCase{"binarySkipsRawBytes", R"({\rtf1 a\bin3 }{\b}b})", "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Destinations, RtfTextTest,
    ::testing::Values(
        TextCase{"skipped",
                 R"({\rtf1{\*\generator Riched20;}{\stylesheet{\s1 Heading;}}{\info{\title T}{\author A}})"
                 R"({\pict\pngblip 89504e470d0a}{\header H}{\footer F}Body{\*\unknown X}{\*\bkmkstart m}.})",
                 "Body."},
        TextCase{"fieldShowsItsResult", R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt Link}}})", "Link"},
        TextCase{"hiddenText", R"({\rtf1 a{\v versteckt}b\v c\v0 d})", "abd"},
        TextCase{"notRtfIsPlainText", std::string("Hallo \xe4\0", 8), "Hallo ä"},
        TextCase{"textAfterTheDocumentIsIgnored", R"({\rtf1 a}b)", "a"}),
    [](const auto& info) { return std::string(info.param.name); });

// Damaged input: never a crash or a hang, and the readable text survives.
INSTANTIATE_TEST_SUITE_P(
    Broken, RtfTextTest,
    ::testing::Values(
        TextCase{"empty", "", ""}, TextCase{"unclosedGroups", R"({\rtf1 abc{\b def)", "abcdef"},
        TextCase{"extraClosingBraces", R"({\rtf1 a}}}}b)", "a"}, TextCase{"backslashAtEnd", "{\\rtf1 a\\", "a"},
        TextCase{"hexEscapeAtEnd", "{\\rtf1 a\\'", "a"}, TextCase{"hexEscapeWithoutDigits", R"({\rtf1 a\'zz})", "azz"},
        TextCase{"numberAtEnd", "{\\rtf1 a\\fs2", "a"},
        TextCase{"hugeNumbers", R"({\rtf1\fs99999999999999999999 a\u99999999999 b\uc99999999999 c\f-99999999999 d})",
                 "a\xef\xbf\xbd"
                 "cd"},
        TextCase{"hugeBinaryLength", R"({\rtf1 a\bin99999999999 bcd})", "a"},
        TextCase{"negativeBinaryLength", R"({\rtf1 a\bin-5 b})", "ab"},
        TextCase{"colourIndexBeyondTable", R"({\rtf1{\colortbl;\red1;}\cf99 a\cb-3 b\highlight7 c})", "abc"},
        TextCase{"fontTableWithoutSemicolons", R"({\rtf1{\fonttbl{\f0 Arial}{\f1 Courier}}\f1 a\f77 b})", "ab"},
        TextCase{"skippedDestinationNeverClosed", R"({\rtf1 a{\*\x b)", "a"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReaderTest, FontSizesAreBounded)
{
    const auto doc = RtfToDocument(R"({\rtf1\fs99999999 a\fs0 b\fs-4 c})");
    EXPECT_EQ(FormatOf(*doc, "a").fontPointSize(), 1638.0);
    EXPECT_EQ(FormatOf(*doc, "b").fontPointSize(), 12.0);
    EXPECT_EQ(FormatOf(*doc, "c").fontPointSize(), 12.0);
}

TEST(RtfReaderTest, FormatsEndWithTheirGroup)
{
    const auto doc = RtfToDocument(R"({\rtf1 {\b\i\fs40 in} out})");
    EXPECT_EQ(FormatOf(*doc, "in").fontWeight(), QFont::Bold);
    EXPECT_EQ(FormatOf(*doc, "out").fontWeight(), QFont::Normal);
    EXPECT_FALSE(FormatOf(*doc, "out").fontItalic());
    EXPECT_EQ(FormatOf(*doc, "out").fontPointSize(), 12.0);
}

TEST(RtfReaderTest, DeepNestingAndLongWordsAreHarmless)
{
    const std::string deep = "{\\rtf1 " + std::string(100000, '{') + "tief" + std::string(100000, '}') + " x}";
    EXPECT_EQ(PlainText(deep), "tief x");
    const std::string longWord = "{\\rtf1 \\" + std::string(100000, 'q') + "123 a}";
    EXPECT_EQ(PlainText(longWord), "a");
}

TEST(RtfReaderTest, RandomDamageOfTheSampleNeverBreaksTheReader)
{
    std::mt19937 random(20240501);
    for (int round = 0; round < 2000; ++round) {
        std::string rtf = kSample;
        const int edits = 1 + int(random() % 8);
        for (int e = 0; e < edits && !rtf.empty(); ++e) {
            const std::size_t at = random() % rtf.size();
            switch (random() % 3) {
            case 0:
                rtf[at] = char(random() % 256);
                break;
            case 1:
                rtf.erase(at, 1 + random() % 16);
                break;
            default:
                rtf.insert(at, 1, "{}\\'0123456789-"[random() % 15]);
                break;
            }
        }
        const auto doc = RtfToDocument(rtf);
        ASSERT_NE(doc, nullptr);
    }
}

TEST(RtfReaderTest, ReplacesTheContentOfAGivenDocument)
{
    QTextDocument doc;
    doc.setPlainText("alt");
    RtfToDocument(R"({\rtf1 neu})", doc);
    EXPECT_EQ(doc.toPlainText(), "neu");
}

} // namespace
