// A format its owner streams goes into its record piece by piece: the size is fixed up once all
// has come, and a stream that stops (a cut transfer, a full disk, a clip too large) leaves the
// file at the end of the last complete record.
#include "ClipTestUtil.h"

#include <csignal>
#include <sys/resource.h>

#include "platform/ClipboardStream.h"

using namespace cliptest;

namespace {

struct StreamCase {
    const char* what;
    std::vector<std::string> pieces;
    platform::StreamResult result; // what the owner reports after the pieces
    std::int64_t maxClipSize;
    bool recorded;     // a record of the streamed format follows "Text"
    std::string data;  // its data
};

class StreamedRecordTest : public ClipTest, public ::testing::WithParamInterface<StreamCase> {
protected:
    void SetUp() override
    {
        ClipTest::SetUp();
        format = platform::RegisterExactClipboardFormat("application/x-gross");
        owner = platform::CreateWindow("Besitzer", &StreamedRecordTest::OwnerProc);
        mainWindow = platform::CreateWindow("Korbalo");
        ASSERT_TRUE(platform::OpenClipboard(owner));
        platform::EmptyClipboard();
        platform::SetClipboardData(platform::CF_TEXT, MakeBlock(std::string("kurz", 5)));
        platform::SetClipboardData(format, 0);
        platform::CloseClipboard();
        renders = 0;
    }
    void TearDown() override
    {
        platform::SetClipboardStreamer(0, nullptr);
        ClipTest::TearDown();
    }
    // Rendered whole only for a format it does not stream.
    static platform::LRESULT OwnerProc(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                                       platform::LPARAM lParam)
    {
        if (message == platform::WM_RENDERFORMAT) {
            ++renders;
            platform::SetClipboardData(static_cast<platform::UINT>(wParam), MakeBlock("ganz"));
            return 0;
        }
        return platform::DefWindowProc(window, message, wParam, lParam);
    }
    // Captures both formats with the owner streaming as the case says; the records written.
    int CaptureStreamed(const std::vector<std::string>& pieces, platform::StreamResult result)
    {
        platform::SetClipboardStreamer(owner, [&](platform::UINT asked, const platform::ChunkSink& sink) {
            EXPECT_EQ(asked, format);
            if (result == platform::StreamResult::NotStreamed)
                return result;
            for (const std::string& piece : pieces)
                if (!sink(piece.data(), piece.size()))
                    return platform::StreamResult::Failed;
            return result;
        });
        return CaptureTo(dir.file("c.zvc"), mainWindow);
    }

    platform::UINT format = 0;
    platform::HWND owner = 0;
    platform::HWND mainWindow = 0;
    static inline int renders = 0;
};

TEST_P(StreamedRecordTest, RecordIsCompleteOrAbsent)
{
    const StreamCase& c = GetParam();
    gOptions.MaxClipSize = c.maxClipSize;
    const int written = CaptureStreamed(c.pieces, c.result);
    std::string expected = Record(1, "Text", std::string("kurz", 5));
    if (c.recorded)
        expected += Record(format, "application/x-gross", c.data);
    EXPECT_EQ(written, c.recorded ? 2 : 1);
    EXPECT_EQ(dir.read("c.zvc"), expected);
    // A streamed format is not rendered whole besides.
    EXPECT_EQ(renders, c.result == platform::StreamResult::NotStreamed ? 1 : 0);
}

const std::string kMiB(1 << 20, 'm');

INSTANTIATE_TEST_SUITE_P(
    Table, StreamedRecordTest,
    ::testing::Values(
        StreamCase{"PiecesMakeOneRecord", {"ab", "", "cde", kMiB}, platform::StreamResult::Complete, 0, true, "abcde" + kMiB},
        StreamCase{"CutTransferLeavesNoPart", {"ab", "cde"}, platform::StreamResult::Failed, 0, false, ""},
        StreamCase{"NothingSentIsNoRecord", {}, platform::StreamResult::Complete, 0, false, ""},
        StreamCase{"LargerThanAClipMayBeStops", {"abc", "def"}, platform::StreamResult::Complete, 5, false, ""},
        StreamCase{"AtTheClipLimitIsKept", {"abc", "de"}, platform::StreamResult::Complete, 5, true, "abcde"},
        StreamCase{"NotStreamedIsRenderedWhole", {}, platform::StreamResult::NotStreamed, 0, true, "ganz"}),
    [](const auto& info) { return std::string(info.param.what); });

// A write that fails in the middle of the stream cuts the record away and tells the system's text.
TEST_F(StreamedRecordTest, FailedWriteCutsBackAndIsTold)
{
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int written = CaptureStreamed({std::string(1000, 'a'), std::string(8000, 'b')}, platform::StreamResult::Complete);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(written, 1);
    EXPECT_EQ(dir.read("c.zvc"), Record(1, "Text", std::string("kurz", 5)));
    EXPECT_EQ(desktop.texts().size(), 1u);
}

} // namespace
