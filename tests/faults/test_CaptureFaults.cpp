// Captures through the real main window into a profile directory that is full or read-only: the
// user sees why, the clip file never ends inside a record and the tree file stays loadable.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FaultMounts.h"
#include "MainWindowFixture.h"
#include "platform/Clipboard.h"
#include "platform/Memory.h"
#include "platform/Window.h"
#include "platform/WholeFile.h"
#include "support/ClipFileBytes.h"
#include "tree/ProfileLease.h"
#include "tree/modProfile.h"

using namespace platform;
using testing_support::MainWindowFixture;

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The ids of the records of a clip file, read without the program's reader; false when the file
// does not end exactly at the end of a record.
bool RecordIds(const std::string& bytes, std::vector<std::uint32_t>& ids)
{
    std::vector<testing_support::Rec> records;
    const bool complete = testing_support::ReadRecords(bytes, records) == bytes.size();
    for (const testing_support::Rec& record : records)
        ids.push_back(record.id);
    return complete;
}

// Node count of a tree file as the program loads it; -1 when it does not load.
int LoadedNodes(const std::string& path)
{
    TreeNodes nodes;
    CTreeViewEx tree;
    tree.Init(&nodes);
    if (!tree.LoadDataFromFile(path) || !tree.BuildSubTreeFromData(nullptr))
        return -1;
    return nodes.Count();
}

class CaptureFaultTest : public MainWindowFixture {
protected:
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        if (!mounted.empty())
            faults::Unmount(mounted);
    }

    // The profile "Ablage" with one folder, in a directory on a file system of its own.
    bool MakeProfileOn(const std::string& options, bool readOnly)
    {
        if (!faults::MountUnavailable().empty()) {
            skip = faults::MountUnavailable();
            return false;
        }
        directory = ProfileDirectory("Ablage");
        if (!options.empty()) {
            if (std::string error = faults::MountTmpfs(directory, options); !error.empty())
                return skip = error, false;
            mounted = directory;
        }
        MakeProfile("Ablage", {Folder("Ordner")});
        if (readOnly) {
            if (std::string error = faults::MountReadOnly(directory); !error.empty())
                return skip = error, false;
            mounted = directory;
        }
        treeBefore = ReadBytes(directory + kTreeFileName);
        return true;
    }

    frmMain& Start()
    {
        frmMain& w = LoadedWindow();
        profile = NodeByText("Ablage");
        EXPECT_TRUE(profile);
        w.SetActiveContainer(profile);
        return w;
    }

    // Another program copies a short text and a picture of pictureBytes; with more, also the text
    // as Unicode, the picture a second time as Bitmap and, after it, an HTML text.
    void Copy(std::size_t pictureBytes, bool more = false)
    {
        const HWND program = CreateWindow("Editor");
        ASSERT_TRUE(OpenClipboard(program));
        EmptyClipboard();
        auto put = [](UINT id, const std::string& bytes) {
            HGLOBAL block = GlobalAlloc(GHND, bytes.size());
            std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
            GlobalUnlock(block);
            SetClipboardData(id, block);
        };
        put(CF_TEXT, std::string("Hallo", 6));
        if (more)
            put(CF_UNICODETEXT, std::string("H\0a\0l\0l\0o\0\0\0", 12));
        std::string dib(pictureBytes, '\x55');
        const std::int32_t header[] = {40, 1, 1};
        std::memcpy(dib.data(), header, sizeof header);
        put(CF_DIB, dib);
        if (more) {
            put(CF_BITMAP, dib);
            put(RegisterClipboardFormat("HTML Format"), "<b>Hallo</b>");
        }
        CloseClipboard();
    }

    std::vector<TreeNodePtr> Clips() const
    {
        std::vector<TreeNodePtr> clips;
        for (TreeNodePtr node = profile->Child(); node; node = node->Next())
            if (IsClipNode(node))
                clips.push_back(node);
        return clips;
    }

    // Fills the file system of the profile directory with files until it takes no more data
    // (and, with inodes, no more files), then frees `freeBytes` again.
    void Fill(bool inodes, std::size_t freeBytes = 0)
    {
        const std::string chunk(4096, '\0');
        std::ofstream filler(directory + "fueller", std::ios::binary);
        std::size_t written = 0;
        while (filler.write(chunk.data(), chunk.size()) && filler.flush())
            written += chunk.size();
        filler.close();
        std::filesystem::resize_file(directory + "fueller", written > freeBytes ? written - freeBytes : 0);
        for (int i = 0; inodes; ++i)
            inodes = std::ofstream(directory + "leer" + std::to_string(i)).good();
    }

    std::string ClipFile() const { return directory + "C2.zvc"; }

    std::string directory, mounted, skip, treeBefore;
    TreeNodePtr profile;
};

#define SKIP_WITHOUT(condition)                                                                           \
    if (!(condition))                                                                                    \
    GTEST_SKIP() << "needs a file system of its own: " << skip

TEST_F(CaptureFaultTest, NoRoomForTheClipFileShowsTheCreateFileErrorAndAddsNoNode)
{
    SKIP_WITHOUT(MakeProfileOn("size=64k,nr_inodes=16,mode=0700", false));
    frmMain& w = Start();
    Fill(true);
    Copy(100);

    w.CaptureClip();

    EXPECT_TRUE(Clips().empty());
    ASSERT_FALSE(desktop.shown.empty());
    EXPECT_EQ(desktop.shown[0].text, "CreateFile fehlgeschlagen mit Fehlercode: " + std::to_string(ENOSPC));
    EXPECT_EQ(w.StatusText(1).toStdString(), "Öffnen der Clipdatei " + ClipFile() + " fehlgeschlagen!!!");
    EXPECT_FALSE(std::filesystem::exists(ClipFile()));
    EXPECT_EQ(ReadBytes(directory + kTreeFileName), treeBefore);
}

// The disk fills up during a capture of several formats: no byte left, or room for the text
// records (and the tree file) but not for the two pictures among them.
struct FullDiskCase {
    std::size_t freeBytes;
    bool kept; // a clip of every record but the pictures; otherwise none at all
};
void PrintTo(const FullDiskCase& c, std::ostream* out) { *out << c.freeBytes << " bytes free"; }

class FullDiskTest : public CaptureFaultTest, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(FullDiskTest, OneMessageAClipOfTheCompleteRecordsOrNoneAndTheOlderFilesUntouched)
{
    SKIP_WITHOUT(MakeProfileOn("size=64k,mode=0700", false));
    frmMain& w = Start();
    Copy(100);
    w.CaptureClip(); // an older clip, C2.zvc, while there is room
    w.SaveWaitingProfiles();
    ASSERT_EQ(Clips().size(), 1u);
    ASSERT_TRUE(desktop.shown.empty());
    const std::string olderClip = ReadBytes(ClipFile());
    const std::string treeWithOlderClip = ReadBytes(directory + kTreeFileName);

    const FullDiskCase& c = GetParam();
    Fill(false, c.freeBytes);
    Copy(3 * 4096, true); // neither picture fits in what is left
    w.CaptureClip();

    ASSERT_EQ(desktop.texts(), std::vector<std::string>{DescribeFileError(ENOSPC)}) << "one message per capture";
    EXPECT_EQ(ReadBytes(ClipFile()), olderClip);
    const std::string newClip = directory + "C3.zvc";
    const std::vector<TreeNodePtr> clips = Clips();
    if (!c.kept) {
        EXPECT_EQ(clips.size(), 1u) << "a clip without a format is not kept";
        EXPECT_FALSE(std::filesystem::exists(newClip));
        EXPECT_EQ(ReadBytes(directory + kTreeFileName), treeWithOlderClip);
        w.SaveAllProfiles(true);
        EXPECT_EQ(ReadBytes(directory + kTreeFileName), treeWithOlderClip) << "nothing left to save later";
        return;
    }
    // The clip counts only what was written completely, and the file ends after its last record.
    std::vector<std::uint32_t> ids;
    ASSERT_TRUE(RecordIds(ReadBytes(newClip), ids)) << "a partial record was left in the clip file";
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{CF_TEXT, CF_UNICODETEXT, RegisterClipboardFormat("HTML Format")}));
    ASSERT_EQ(clips.size(), 2u);
    std::int32_t number = 0;
    std::int16_t formats = -1;
    std::string time, info;
    ASSERT_TRUE(ParseClipTag(clips[1]->Tag, number, formats, time, info));
    EXPECT_EQ(formats, static_cast<std::int16_t>(ids.size()));
    w.SaveWaitingProfiles();
    EXPECT_NE(ReadBytes(directory + kTreeFileName).find(clips[1]->Tag), std::string::npos);
    EXPECT_EQ(LoadedNodes(directory + kTreeFileName), 4);
    std::vector<std::string> names;
    // Leftovers are what counts: the profile's lease is there or not by the space free at the load.
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.path().filename() != kLeaseFileName) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"C2.zvc", "C3.zvc", kTreeFileName, "fueller"}));
}

INSTANTIATE_TEST_SUITE_P(FreeBytes, FullDiskTest,
                         ::testing::Values(FullDiskCase{0, false}, FullDiskCase{8192, true}));

TEST_F(CaptureFaultTest, ReadOnlyProfileDirectoryShowsTheMessageAndStatusTextAndAddsNoNode)
{
    SKIP_WITHOUT(MakeProfileOn("", true));
    frmMain& w = Start();
    Copy(100);

    w.CaptureClip();

    EXPECT_TRUE(Clips().empty());
    ASSERT_FALSE(desktop.shown.empty());
    EXPECT_EQ(desktop.shown[0].text, "CreateFile fehlgeschlagen mit Fehlercode: " + std::to_string(EROFS));
    EXPECT_EQ(w.StatusText(1).toStdString(), "Öffnen der Clipdatei " + ClipFile() + " fehlgeschlagen!!!");
    EXPECT_FALSE(std::filesystem::exists(ClipFile()));
    EXPECT_EQ(ReadBytes(directory + kTreeFileName), treeBefore);
}

} // namespace
