#include "ClipTestUtil.h"

using namespace cliptest;

namespace {

// A clip file with the given records, opened for reading; the records read back.
class LoadedRecords : public ClipTest {
protected:
    std::shared_ptr<CFormats> Load(const std::string& bytes, std::int16_t count)
    {
        dir.write("c.zvc", bytes);
        file = OpenClipFile(dir.file("c.zvc"), false, true);
        return gClipBoard->LoadFormatsByHandle(file, count);
    }
    void TearDown() override
    {
        CloseClipFile(file);
        ClipTest::TearDown();
    }
    FILEHANDLE file = 0;
};

TEST_F(LoadedRecords, LockAndUnlockAreIdempotent)
{
    auto formats = Load(Record(1, "Text", std::string("Hallo\0", 6)), 1);
    CFormat& text = *formats->Item(1);
    ASSERT_TRUE(text.LoadDataFromFile(file, true));
    EXPECT_EQ(text.MemoPtr, nullptr);
    EXPECT_EQ(text.MemoSize, 6);

    void* first = text.LockMemo();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(text.LockMemo(), first);
    EXPECT_EQ(platform::GlobalLockCount(text.Handle), 1u);
    text.UnlockMemo();
    text.UnlockMemo();
    EXPECT_EQ(platform::GlobalLockCount(text.Handle), 0u);

    const auto block = text.Handle;
    text.ReleaseGlobalData();
    EXPECT_EQ(text.Handle, 0u);
    EXPECT_FALSE(platform::IsGlobalBlock(block)) << "an own block is freed";
    EXPECT_EQ(text.LockMemo(), nullptr);
}

TEST_F(LoadedRecords, BlockHandedToTheClipboardIsNotFreed)
{
    auto formats = Load(Record(1, "Text", std::string("Hallo\0", 6)), 1);
    CFormat& text = *formats->Item(1);
    platform::HWND owner = platform::CreateWindow("Haupt");
    ASSERT_TRUE(platform::OpenClipboard(owner));
    platform::EmptyClipboard();
    ASSERT_TRUE(text.LoadDataFromFile(file, true));
    const auto block = text.Handle;
    ASSERT_TRUE(text.SetToClipboard());
    EXPECT_TRUE(text.ClipOwned);
    text.ReleaseGlobalData();
    text.ReleaseGlobalData();
    EXPECT_FALSE(text.ClipOwned);
    EXPECT_TRUE(platform::IsGlobalBlock(block));
    EXPECT_EQ(platform::GetClipboardData(1), block);
    EXPECT_EQ(BlockBytes(block), std::string("Hallo\0", 6));
    platform::CloseClipboard();
}

TEST_F(LoadedRecords, TextConversionKeepsZeroBytesAndReadsWindows1252)
{
    // "Grüße" in Windows-1252, its zero byte, and more after it.
    const std::string data = std::string("Gr\xFC\xDF" "e\0Rest", 10);
    auto formats = Load(Record(1, "Text", data) + Record(3, "Metafile", std::string(16, 'm') + "abcd"), 2);
    CFormat& text = *formats->Item(1);
    ASSERT_TRUE(text.LoadDataFromFile(file, false));
    EXPECT_EQ(text.ConvertHandleToString(0), std::string("Grüße\0Rest", 12));
    EXPECT_EQ(text.ConvertHandleToString(5), "Grüße");
    EXPECT_EQ(text.ConvertHandleToString(100), std::string("Grüße\0Rest", 12));

    // Size counts the picture header, the block does not: conversion stops at the block's end.
    CFormat& picture = *formats->Item(2);
    ASSERT_TRUE(picture.LoadDataFromFile(file, false));
    EXPECT_EQ(picture.MemoSize, 4);
    EXPECT_EQ(picture.ConvertHandleToString(0), "abcd");

    text.UnlockMemo();
    EXPECT_EQ(text.ConvertHandleToString(0), "") << "only a locked block can be read";
}

TEST(GetTextFromMemory, EdgeSizes)
{
    const char bytes[] = "abc";
    EXPECT_EQ(GetTextFromMemory(bytes, 0, 0), "");
    EXPECT_EQ(GetTextFromMemory(nullptr, 3, 0), "");
    EXPECT_EQ(GetTextFromMemory(bytes, 3, -1), "abc");
    EXPECT_EQ(GetTextFromMemory(bytes, 3, 2), "ab");
    EXPECT_EQ(GetTextFromMemory("\x80", 1, 0), "€");
}

struct UnicodeTextCase {
    const char* label;
    std::u16string units; // the block, as little-endian units
    std::int64_t extraByte; // an odd byte after the units
    std::int64_t maxLength;
    std::string text;
};

class UnicodeTextFromMemory : public ::testing::TestWithParam<UnicodeTextCase> {};

TEST_P(UnicodeTextFromMemory, UnitsUpToTheZeroAsUtf8)
{
    const UnicodeTextCase c = GetParam();
    std::string bytes;
    for (const char16_t unit : c.units)
        bytes += std::string{char(unit & 0xFF), char(unit >> 8)};
    bytes.append(static_cast<std::size_t>(c.extraByte), 'x');
    EXPECT_EQ(GetUnicodeTextFromMemory(bytes.data(), static_cast<std::int64_t>(bytes.size()), c.maxLength), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, UnicodeTextFromMemory,
    ::testing::Values(UnicodeTextCase{"StopsAtZero", std::u16string(u"Öl ✓\0Rest", 9), 0, 0, "Öl ✓"},
                      UnicodeTextCase{"WithoutZeroTakesTheBlock", u"ab", 0, 0, "ab"},
                      UnicodeTextCase{"OddByteIgnored", u"ab", 1, 0, "ab"},
                      UnicodeTextCase{"CountsCharacters", u"😀😀😀", 0, 2, "😀😀"},
                      UnicodeTextCase{"NeverHalfAPair", u"a😀b", 0, 2, "a😀"},
                      UnicodeTextCase{"LoneSurrogate", u"a\xD800", 0, 0, "a\uFFFD"},
                      UnicodeTextCase{"TooSmall", u"", 1, 0, ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CFormats, OneBasedListInInsertionOrder)
{
    CFormats formats;
    for (const char* name : {"A", "B", "C"}) {
        auto record = std::make_unique<CFormat>();
        record->Name = name;
        formats.Add(std::move(record), std::string(name) == "B" ? "key" : "");
    }
    EXPECT_EQ(formats.Count(), 3);
    EXPECT_EQ(formats.Item(0), nullptr);
    EXPECT_EQ(formats.Item(4), nullptr);
    EXPECT_EQ(formats.Item(1)->Name, "A");
    EXPECT_EQ(formats.Item("key")->Name, "B");
    EXPECT_EQ(formats.Item(""), nullptr);

    EXPECT_TRUE(formats.Remove(1));
    EXPECT_FALSE(formats.Remove(3));
    std::string order;
    for (const CFormat& f : formats)
        order += f.Name;
    EXPECT_EQ(order, "BC");
    EXPECT_TRUE(formats.Remove("key"));
    EXPECT_EQ(formats.Item(1)->Name, "C");
}

} // namespace
