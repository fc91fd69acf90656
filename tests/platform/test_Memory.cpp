// Memory blocks and metafiles of the session model, and what the clipboard's ownership does to them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "SessionWindows.h"
#include "platform/Clipboard.h"
#include "platform/Memory.h"
#include "platform/Metafile.h"
#include "platform/Window.h"

using namespace platform;
using session_test::ScriptedWindow;
using session_test::TextBlock;

namespace
{

class Memory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartNewLogon();
        program = std::make_unique<ScriptedWindow>("Programm");
    }

    // Puts data on the clipboard as a program would: open, empty, set, close.
    void place(UINT format, HANDLE data)
    {
        ASSERT_TRUE(OpenClipboard(program->hwnd));
        EmptyClipboard();
        SetClipboardData(format, data);
        CloseClipboard();
    }

    void emptyClipboard()
    {
        ASSERT_TRUE(OpenClipboard(program->hwnd));
        EmptyClipboard();
        CloseClipboard();
    }

    std::unique_ptr<ScriptedWindow> program;
};

const std::vector<std::uint8_t> kPicture = {0x01, 0x00, 0x09, 0x00, 0x00, 0x03, 0x22, 0x00, 0x00, 0x00, 0xAB, 0xCD};

} // namespace

TEST_F(Memory, BlockHasItsSizeAndZeroInitIsHonoured)
{
    const HGLOBAL zeroed = GlobalAlloc(GHND, 64);
    const HGLOBAL plain = GlobalAlloc(GMEM_MOVEABLE, 64);
    ASSERT_NE(zeroed, 0u);
    ASSERT_NE(plain, 0u);
    EXPECT_EQ(GlobalSize(zeroed), 64u);
    EXPECT_EQ(GlobalSize(plain), 64u);
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(zeroed));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 64), std::vector<std::uint8_t>(64, 0));
    GlobalUnlock(zeroed);
}

TEST_F(Memory, EmptyBlockCanStillBeLocked)
{
    const HGLOBAL empty = GlobalAlloc(GHND, 0);
    ASSERT_NE(empty, 0u);
    EXPECT_EQ(GlobalSize(empty), 0u);
    EXPECT_NE(GlobalLock(empty), nullptr);
}

TEST_F(Memory, ImpossibleSizeFailsWithoutThrowing)
{
    EXPECT_EQ(GlobalAlloc(GHND, std::size_t{1} << 40), 0u);
}

TEST_F(Memory, LocksAreCountedAndUnlockSaysWhetherStillLocked)
{
    const HGLOBAL block = GlobalAlloc(GHND, 8);
    void* first = GlobalLock(block);
    void* second = GlobalLock(block);
    EXPECT_EQ(first, second) << "a block keeps its address";
    EXPECT_EQ(GlobalLockCount(block), 2u);
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GlobalLockCount(block), 0u);
    EXPECT_FALSE(GlobalUnlock(block)) << "unlocking an unlocked block";
}

TEST_F(Memory, DataSurvivesOtherAllocations)
{
    const HGLOBAL block = TextBlock("bleibt");
    std::vector<HGLOBAL> others;
    for (int i = 0; i < 1000; ++i)
        others.push_back(GlobalAlloc(GHND, 16));
    EXPECT_EQ(session_test::BlockText(block), "bleibt");
}

TEST_F(Memory, FreeReturnsZeroOnSuccessAndTheHandleOnFailure)
{
    const HGLOBAL block = GlobalAlloc(GHND, 8);
    EXPECT_EQ(GlobalFree(block), 0u);
    EXPECT_FALSE(IsGlobalBlock(block));
    EXPECT_EQ(GlobalFree(block), block) << "freed twice";
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalFree(0x7777), 0x7777u) << "never a block";
}

TEST_F(Memory, OneCounterForAllKindsAndOnlyBlocksHaveASize)
{
    const HGLOBAL block = GlobalAlloc(GHND, 8);
    const HMETAFILE meta = SetMetaFileBitsEx(static_cast<UINT>(kPicture.size()), kPicture.data());
    const HENHMETAFILE enh = SetEnhMetaFileBits(static_cast<UINT>(kPicture.size()), kPicture.data());
    const HWND window = CreateWindow("Fenster");
    const std::vector<HANDLE> handles = {block, meta, enh, window};
    for (std::size_t i = 0; i < handles.size(); ++i) {
        ASSERT_NE(handles[i], 0u);
        for (std::size_t j = i + 1; j < handles.size(); ++j)
            EXPECT_NE(handles[i], handles[j]);
    }
    EXPECT_TRUE(IsGlobalBlock(block));
    EXPECT_FALSE(IsGlobalBlock(meta));
    EXPECT_TRUE(IsMetaFile(meta));
    EXPECT_FALSE(IsMetaFile(enh));
    EXPECT_TRUE(IsEnhMetaFile(enh));
    EXPECT_FALSE(IsEnhMetaFile(meta));
    for (HANDLE notBlock : {meta, enh, HANDLE{window}}) {
        EXPECT_EQ(GlobalSize(notBlock), 0u);
        EXPECT_EQ(GlobalLock(notBlock), nullptr);
        EXPECT_EQ(GlobalFree(notBlock), notBlock);
    }
    EXPECT_FALSE(DeleteMetaFile(enh)) << "not its kind";
    EXPECT_FALSE(DeleteEnhMetaFile(meta));
}

TEST_F(Memory, HandlesOfAFormerLogonStayInvalid)
{
    const HGLOBAL block = GlobalAlloc(GHND, 8);
    StartNewLogon();
    EXPECT_FALSE(IsGlobalBlock(block));
    const HGLOBAL fresh = GlobalAlloc(GHND, 8);
    EXPECT_NE(fresh, block);
}

// ---- the clipboard's blocks ---------------------------------------------------------------------------

TEST_F(Memory, BlockHandedToTheClipboardIsTheClipboardsUntilEmptied)
{
    const HGLOBAL block = TextBlock("Zwischenablage");
    place(CF_TEXT, block);
    EXPECT_EQ(GlobalFree(block), block) << "the clipboard's block cannot be freed";
    EXPECT_TRUE(IsGlobalBlock(block));
    EXPECT_EQ(session_test::BlockText(block), "Zwischenablage");

    emptyClipboard();
    EXPECT_FALSE(IsGlobalBlock(block)) << "emptying frees what the clipboard held";
}

TEST_F(Memory, ReplacingAFormatFreesTheFormerBlockOnly)
{
    const HGLOBAL first = TextBlock("eins");
    const HGLOBAL second = TextBlock("zwei");
    place(CF_TEXT, first);
    ASSERT_TRUE(OpenClipboard(program->hwnd));
    SetClipboardData(CF_TEXT, second);
    EXPECT_FALSE(IsGlobalBlock(first));
    EXPECT_EQ(GetClipboardData(CF_TEXT), second);
    SetClipboardData(CF_TEXT, second); // the same block again
    EXPECT_TRUE(IsGlobalBlock(second));
    CloseClipboard();
}

TEST_F(Memory, BlockUnderTwoFormatsLivesUntilBothLetGo)
{
    const HGLOBAL shared = TextBlock("geteilt");
    ASSERT_TRUE(OpenClipboard(program->hwnd));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, shared);
    SetClipboardData(CF_OEMTEXT, shared);
    SetClipboardData(CF_TEXT, TextBlock("anders"));
    EXPECT_TRUE(IsGlobalBlock(shared));
    EmptyClipboard();
    EXPECT_FALSE(IsGlobalBlock(shared));
    CloseClipboard();
}

TEST_F(Memory, HandleThatIsNoBlockIsKeptAsItIs)
{
    place(CF_BITMAP, 0x7777);
    ASSERT_TRUE(OpenClipboard(program->hwnd));
    EXPECT_EQ(GetClipboardData(CF_BITMAP), 0x7777u);
    EXPECT_EQ(GlobalSize(GetClipboardData(CF_BITMAP)), 0u);
    CloseClipboard();
}

// ---- metafiles ----------------------------------------------------------------------------------------------

struct MetaKind {
    const char* name;
    HANDLE (*make)(UINT, const std::uint8_t*);
    UINT (*bits)(HANDLE, UINT, std::uint8_t*);
    bool (*remove)(HANDLE);
    UINT format;
};

class Metafiles : public Memory, public ::testing::WithParamInterface<MetaKind>
{
};

TEST_P(Metafiles, MadeFromTheBytesOfAnotherIsEqualToIt)
{
    const MetaKind k = GetParam();
    const HANDLE original = k.make(static_cast<UINT>(kPicture.size()), kPicture.data());
    ASSERT_NE(original, 0u);
    const UINT size = k.bits(original, 0, nullptr);
    ASSERT_EQ(size, kPicture.size());
    std::vector<std::uint8_t> bytes(size);
    ASSERT_EQ(k.bits(original, size, bytes.data()), size);

    const HANDLE copy = k.make(size, bytes.data());
    ASSERT_NE(copy, 0u);
    EXPECT_NE(copy, original);
    std::vector<std::uint8_t> copied(k.bits(copy, 0, nullptr));
    k.bits(copy, static_cast<UINT>(copied.size()), copied.data());
    EXPECT_EQ(copied, kPicture);
}

TEST_P(Metafiles, HoldsACopyAndGivesBackAtMostWhatIsAskedFor)
{
    const MetaKind k = GetParam();
    std::vector<std::uint8_t> source = kPicture;
    const HANDLE meta = k.make(static_cast<UINT>(source.size()), source.data());
    source.assign(source.size(), 0);

    std::vector<std::uint8_t> buffer(4, 0xEE);
    EXPECT_EQ(k.bits(meta, 3, buffer.data()), 3u);
    EXPECT_EQ(buffer, (std::vector<std::uint8_t>{kPicture[0], kPicture[1], kPicture[2], 0xEE}));
    std::vector<std::uint8_t> large(100, 0xEE);
    EXPECT_EQ(k.bits(meta, 100, large.data()), kPicture.size());
    EXPECT_EQ(std::vector<std::uint8_t>(large.begin(), large.begin() + 12), kPicture);
    EXPECT_EQ(k.bits(meta, 100, nullptr), kPicture.size()) << "no buffer asks the size";
}

TEST_P(Metafiles, NoBytesMakeNoMetafile)
{
    const MetaKind k = GetParam();
    EXPECT_EQ(k.make(0, kPicture.data()), 0u);
    EXPECT_EQ(k.make(12, nullptr), 0u);
    EXPECT_EQ(k.bits(0x7777, 0, nullptr), 0u);
}

TEST_P(Metafiles, DeleteFreesUnlessTheClipboardHoldsIt)
{
    const MetaKind k = GetParam();
    const HANDLE mine = k.make(static_cast<UINT>(kPicture.size()), kPicture.data());
    EXPECT_TRUE(k.remove(mine));
    EXPECT_FALSE(k.remove(mine));
    EXPECT_EQ(k.bits(mine, 0, nullptr), 0u);

    const HANDLE placed = k.make(static_cast<UINT>(kPicture.size()), kPicture.data());
    place(k.format, placed);
    EXPECT_FALSE(k.remove(placed));
    EXPECT_EQ(k.bits(placed, 0, nullptr), kPicture.size());
    emptyClipboard();
    EXPECT_EQ(k.bits(placed, 0, nullptr), 0u) << "emptying frees it";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Metafiles,
    ::testing::Values(MetaKind{"metafile", SetMetaFileBitsEx, GetMetaFileBitsEx, DeleteMetaFile, CF_METAFILEPICT},
                      MetaKind{"enhanced", SetEnhMetaFileBits, GetEnhMetaFileBits, DeleteEnhMetaFile, CF_ENHMETAFILE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Memory, MetafileNamedInAPictureBlockGoesWithTheBlock)
{
    // Mapping mode, width, height, metafile handle: the 16-byte picture block of id 3.
    const HMETAFILE meta = SetMetaFileBitsEx(static_cast<UINT>(kPicture.size()), kPicture.data());
    const std::int32_t header[4] = {8, 2540, 1270, static_cast<std::int32_t>(meta)};
    const HGLOBAL picture = GlobalAlloc(GHND, sizeof header);
    std::memcpy(GlobalLock(picture), header, sizeof header);
    GlobalUnlock(picture);

    place(CF_METAFILEPICT, picture);
    EXPECT_FALSE(DeleteMetaFile(meta)) << "the clipboard holds the picture's metafile too";
    emptyClipboard();
    EXPECT_FALSE(IsGlobalBlock(picture));
    EXPECT_FALSE(IsMetaFile(meta));
}

TEST_F(Memory, BlockOverBorrowedBytesKeepsTheirOwnerUntilTheClipboardLetsGo)
{
    auto owner = std::make_shared<std::vector<std::uint8_t>>(kPicture);
    const std::weak_ptr<std::vector<std::uint8_t>> watch = owner;
    const HGLOBAL block = GlobalAllocOver(owner, owner->data(), owner->size());
    owner.reset();
    ASSERT_NE(block, 0u);
    EXPECT_FALSE(watch.expired()) << "the block holds its owner";
    EXPECT_EQ(GlobalLock(block), watch.lock()->data()) << "the bytes are not copied";
    GlobalUnlock(block);
    EXPECT_EQ(GlobalSize(block), kPicture.size());

    place(CF_DIB, block);
    EXPECT_EQ(GlobalFree(block), block) << "the clipboard holds it";
    EXPECT_FALSE(watch.expired());
    emptyClipboard();
    EXPECT_TRUE(watch.expired()) << "emptying the clipboard frees the block and lets the owner go";

    EXPECT_NE(GlobalAllocOver(nullptr, nullptr, 0), 0u) << "an empty block needs nothing borrowed";
    EXPECT_EQ(GlobalAllocOver(nullptr, watch.lock().get(), 4), 0u) << "no owner, no block";
}

TEST_F(Memory, SharedBytesOutliveTheirBlock)
{
    const HGLOBAL block = TextBlock("bleibt");
    const std::shared_ptr<const std::uint8_t> bytes = GlobalShare(block);
    ASSERT_NE(bytes, nullptr);
    place(CF_TEXT, block);
    emptyClipboard(); // frees the block
    EXPECT_FALSE(IsGlobalBlock(block));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.get())), "bleibt");
    EXPECT_EQ(GlobalShare(block), nullptr);
}

// A block over a file is read only when locked; a transfer reads its pieces from the file, which
// may be deleted meanwhile; a file shorter than the block gives none.
TEST_F(Memory, BlockOverAFileIsReadAtItsFirstLock)
{
    char path[] = "/tmp/korbalo-span-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string content = "kopfDATENschwanz";
    ASSERT_EQ(::write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    ::close(fd);
    EXPECT_EQ(GlobalAllocOverFile(path, 4, content.size()), 0u) << "past the end of the file";

    const HGLOBAL block = GlobalAllocOverFile(path, 4, 5);
    ASSERT_NE(block, 0u);
    ::unlink(path);
    EXPECT_EQ(GlobalSize(block), 5u);
    const std::shared_ptr<const FileSpan> span = GlobalFileSpan(block);
    ASSERT_NE(span, nullptr);
    char piece[3] = {};
    ASSERT_TRUE(span->ReadAt(2, 3, piece));
    EXPECT_EQ(std::string(piece, 3), "TEN");
    EXPECT_FALSE(span->ReadAt(3, 3, piece)) << "past the span";

    auto* bytes = static_cast<char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(bytes, 5), "DATEN");
    bytes[0] = 'd';
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFileSpan(block), nullptr) << "once in memory, the block's bytes may differ from the file";
    EXPECT_EQ(GlobalFree(block), 0u);
}
