#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/modMain.h"
#include "platform/Clipboard.h"
#include "support/TempDir.h"
#include "tree/modDragDrop.h"

namespace {

TEST(DragPayload, IsWindowThenIndexLittleEndian)
{
    const DragPayload payload = BuildDragPayload(0x11223344u, 0x01020304);
    const DragPayload expected{0x44, 0x33, 0x22, 0x11, 0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(payload, expected);

    platform::HWND window = 0;
    std::int32_t index = 0;
    ASSERT_TRUE(GetDragData(payload, window, index));
    EXPECT_EQ(window, 0x11223344u);
    EXPECT_EQ(index, 0x01020304);
}

TEST(DragPayload, HighBitsSurviveTheRoundTrip)
{
    const DragPayload payload = BuildDragPayload(0xFFFFFFF0u, 32000);
    platform::HWND window = 0;
    std::int32_t index = 0;
    ASSERT_TRUE(GetDragData(payload, window, index));
    EXPECT_EQ(window, 0xFFFFFFF0u);
    EXPECT_EQ(index, 32000);
}

// Foreign data under our format name: only the first 8 bytes count, fewer are refused and the
// outputs stay as they were.
class DragPayloadLength : public ::testing::TestWithParam<std::size_t> {};

TEST_P(DragPayloadLength, AcceptsOnlyEightBytesOrMore)
{
    std::vector<std::uint8_t> bytes(GetParam(), 0x01);
    platform::HWND window = 77;
    std::int32_t index = 88;
    const bool read = GetDragData(bytes, window, index);
    EXPECT_EQ(read, GetParam() >= 8);
    if (read) {
        EXPECT_EQ(window, 0x01010101u);
        EXPECT_EQ(index, 0x01010101);
    } else {
        EXPECT_EQ(window, 77u);
        EXPECT_EQ(index, 88);
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, DragPayloadLength, ::testing::Values(0u, 1u, 4u, 7u, 8u, 9u, 64u));

struct ShortIdCase {
    platform::UINT format;
    std::int16_t expected;
};

class DragFormatShortForm : public ::testing::TestWithParam<ShortIdCase> {};

TEST_P(DragFormatShortForm, SubtractsFrom32768On)
{
    EXPECT_EQ(ShortFormatId(GetParam().format), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Numbers, DragFormatShortForm,
                         ::testing::Values(ShortIdCase{1, 1}, ShortIdCase{32767, 32767}, ShortIdCase{32768, -32768},
                                           ShortIdCase{0xC000, -16384}, ShortIdCase{0xC005, -16379},
                                           ShortIdCase{0xFFFF, -1}));

TEST(RegisterDragFormat, KeepsTheSessionNumberAndLogsInDebugMode)
{
    testing_support::TempDir dir;
    const std::string oldAppPath = gAppPath;
    gAppPath = dir.str();
    gDebugMode = true;
    RegisterDragFormat();
    gDebugMode = false;
    gAppPath = oldAppPath;

    EXPECT_GE(DragFormatId, platform::CF_FIRST_REGISTERED);
    EXPECT_EQ(DragFormatId, platform::RegisterClipboardFormat("ZVTreeNode"));
    EXPECT_EQ(DragFormatShortId(), static_cast<std::int16_t>(static_cast<std::int32_t>(DragFormatId) - 65536));
    EXPECT_NE(dir.read("protokol.txt").find(": RegisterOleData ...\""), std::string::npos);
}

TEST(RegisterDragFormat, WritesNoProtocolOutsideDebugMode)
{
    testing_support::TempDir dir;
    const std::string oldAppPath = gAppPath;
    gAppPath = dir.str();
    gDebugMode = false;
    RegisterDragFormat();
    gAppPath = oldAppPath;
    EXPECT_FALSE(std::filesystem::exists(dir.file("protokol.txt")));
    EXPECT_NE(DragFormatId, 0u);
}

} // namespace
