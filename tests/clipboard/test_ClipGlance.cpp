// The glance at a clip's content: which record gives the text or the picture, how far it is read,
// and that a damaged file gives nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/ClipFileBytes.h"
#include "clipboard/ClipGlance.h"
#include "support/TempDir.h"

namespace {

using namespace std::string_literals;

using testing_support::FieldsOf;
using testing_support::HeadBytes;
using testing_support::Le16;
using testing_support::Le32;
using testing_support::Rec;
using testing_support::Record;
using testing_support::Records;
using testing_support::Utf16;



const std::string kDibHeader = Le32(40) + Le32(640) + Le32(static_cast<std::uint32_t>(-480)) + Le16(1) + Le16(24) +
                               std::string(24, '\0');

struct Case {
    const char* what;
    std::string file;
    bool readable;
    std::string text;
    bool textCut;
    std::string pictureFormat;
};

class ClipGlanceTest : public ::testing::TestWithParam<Case> {
protected:
    testing_support::TempDir temp;
};

TEST_P(ClipGlanceTest, ReadsTheRecordThatShowsTheClip)
{
    const Case& c = GetParam();
    const std::string path = temp.str() + "C1.zvc";
    std::ofstream(path, std::ios::binary) << c.file;
    const ClipGlanceData glance = ReadClipGlance(path, 8, 1024);
    EXPECT_EQ(glance.readable, c.readable);
    EXPECT_EQ(glance.text, c.text);
    EXPECT_EQ(glance.textCut, c.textCut);
    EXPECT_EQ(glance.pictureFormat, c.pictureFormat);
    if (!c.pictureFormat.empty()) {
        EXPECT_TRUE(glance.pictureComplete);
    }
}

const std::string kUnicode = Utf16(u"Öl ✓ 😀");

INSTANTIATE_TEST_SUITE_P(
    Records, ClipGlanceTest,
    ::testing::Values(
        // "Text" lost the characters Windows-1252 lacks; "Unicode" holds them.
        Case{"UnicodeBeatsText",
             Records({{1, "Text", "\xD6l ? ?\0"s}, {13, "Unicode", kUnicode}, {7, "OemText", "x\0"s}}), true,
             "Öl ✓ 😀", false, ""},
        Case{"TextIsWindows1252", Records({{0xC001, "image/png", "\x89PNG"}, {1, "Text", "Gr\xFC\xDF" "e\0Rest"s}}), true,
             "Grüße", false, ""},
        Case{"OemTextIsCodePage850", Records({{7, "OemText", "\x81" "ber\0"s}}), true, "über", false, ""},
        // The bound is 8 characters: the rest is not read, and a pair is never cut in two.
        Case{"LongTextIsCut", Records({{1, "Text", "0123456789\0"s}}), true, "01234567", true, ""},
        Case{"ZeroWithinTheBoundIsNoCut", Records({{1, "Text", "0123\0" "56789"s}}), true, "0123", false, ""},
        Case{"PairAtTheBoundIsDropped", Records({{13, "Unicode", Utf16(u"1234567😀")}}), true, "1234567", true, ""},
        Case{"PngBeatsDib", Records({{8, "DIB", kDibHeader}, {0xC002, "PNG", "\x89PNG"}}), true, "", false, "PNG"},
        Case{"DibBeatsBitmap", Records({{2, "Bitmap", kDibHeader}, {8, "DIB", kDibHeader}}), true, "", false, "DIB"},
        Case{"OtherFormatsShowNothing", Records({{0xC003, "text/html", "<b>x</b>"}}), true, "", false, ""},
        Case{"EmptyFile", "", true, "", false, ""},
        // Damage anywhere in the file gives nothing, not the records before it.
        Case{"SizeBeyondTheFile", Records({{1, "Text", "gut\0"s}}) + HeadBytes({13, 0, "", 100}) + "ab", false, "",
             false, ""},
        Case{"NameBeyondTheFile", HeadBytes({1, 200, "Text", 0}).substr(0, FieldsOf(4).size), false, "", false, ""},
        Case{"CutInTheHeader", Records({{1, "Text", "gut\0"s}}) + Record(1, "", "").substr(0, 2), false, "", false,
             ""}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

TEST(ClipGlance, MissingFileGivesNothing)
{
    EXPECT_FALSE(ReadClipGlance("/nonexistent/C1.zvc", 8, 1024).readable);
}

TEST(ClipGlance, LargePictureGivesOnlyItsStart)
{
    testing_support::TempDir temp;
    const std::string path = temp.str() + "C1.zvc";
    const std::string dib = kDibHeader + std::string(200000, '\x7F');
    std::ofstream(path, std::ios::binary) << Records({{8, "DIB", dib}});
    const ClipGlanceData small = ReadClipGlance(path, 8, 100);
    EXPECT_EQ(small.pictureFormat, "DIB");
    EXPECT_FALSE(small.pictureComplete);
    EXPECT_EQ(small.picture, dib.substr(0, small.picture.size()));
    EXPECT_LT(small.picture.size(), dib.size());
    const ClipGlanceData whole = ReadClipGlance(path, 8, dib.size());
    EXPECT_TRUE(whole.pictureComplete);
    EXPECT_EQ(whole.picture, dib);
}

// Read in steps: it stops at the first step whose text is enough, goes on to the bound while it
// is not, and a step that ends inside a pair of UTF-16 units never leaves half of it.
TEST(ClipGlance, TextInStepsStopsWhenEnough)
{
    testing_support::TempDir temp;
    const std::string path = temp.str() + "C1.zvc";
    // The pair for U+1F600 straddles the end of the first step (512 bytes, 256 units).
    const std::u16string text = std::u16string(255, u'a') + u"\U0001F600" + std::u16string(3000, u'b');
    std::ofstream(path, std::ios::binary) << Records({{13, "Unicode", Utf16(text)}});
    int asked = 0;
    const auto enoughAt = [&](std::size_t size) {
        return [&asked, size](const std::string& read) {
            ++asked;
            return read.size() >= size;
        };
    };
    const ClipGlanceData first = ReadClipGlance(path, 4096, 0, enoughAt(1));
    EXPECT_EQ(first.text, std::string(255, 'a'));
    EXPECT_TRUE(first.textCut);
    EXPECT_EQ(asked, 1);

    asked = 0;
    const ClipGlanceData later = ReadClipGlance(path, 4096, 0, enoughAt(1000));
    EXPECT_EQ(later.text, std::string(255, 'a') + "\xF0\x9F\x98\x80" + std::string(1024 - 257, 'b'));
    EXPECT_TRUE(later.textCut);
    EXPECT_EQ(asked, 2);

    const ClipGlanceData never = ReadClipGlance(path, 4096, 0, [](const std::string&) { return false; });
    const ClipGlanceData whole = ReadClipGlance(path, 4096, 0);
    EXPECT_EQ(never.text, whole.text);
    EXPECT_EQ(whole.text.size(), 255 + 4 + 3000u);
    EXPECT_FALSE(whole.textCut);
}

} // namespace
