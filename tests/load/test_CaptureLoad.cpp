// Thousands of captures in a row into one profile through the real main window (off-screen, on
// the session model): clip numbers, clip files and the tree file agree afterwards, memory does not
// grow with the captured data, and after a restart every clip lists its formats.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "../ui/MainWindowFixture.h"
#include "platform/Clipboard.h"
#include "platform/Memory.h"
#include "platform/Window.h"
#include "tree/ProfileLease.h"
#include "tree/modProfile.h"
#include "ui/widgets/ListViewWidget.h"

using namespace platform;
using testing_support::MainWindowFixture;

namespace {

// KORBALO_LOAD_CAPTURES overrides the count (a quick run while working on the capture path).
int CaptureCount()
{
    const char* value = std::getenv("KORBALO_LOAD_CAPTURES");
    return value != nullptr && std::atoi(value) > 0 ? std::atoi(value) : 10000;
}

constexpr std::size_t kTextBytes = 16 * 1024; // per clip: 160 MB through the capture in all

long ResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

HGLOBAL Block(const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GHND, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

class CaptureLoad : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        directory = MakeProfile("Last");
        editor = CreateWindow("Editor");
    }

    // The editor copies a distinct text of kTextBytes as "Text" and "Unicode".
    void Copy(int i)
    {
        std::string text = "Eintrag " + std::to_string(i) + " ";
        text.resize(kTextBytes - 1, static_cast<char>('a' + i % 26));
        std::string unicode;
        for (char c : text)
            unicode += std::string{c, '\0'};
        ASSERT_TRUE(OpenClipboard(editor));
        EmptyClipboard();
        SetClipboardData(CF_TEXT, Block(text + '\0'));
        SetClipboardData(CF_UNICODETEXT, Block(unicode + std::string(2, '\0')));
        CloseClipboard();
    }

    std::string directory;
    HWND editor = 0;
};

TEST_F(CaptureLoad, TenThousandCapturesStayConsistentAndListAfterRestart)
{
    const int count = CaptureCount();
    {
        frmMain& w = LoadedWindow();
        const TreeNodePtr profile = NodeByText("Last");
        ASSERT_TRUE(profile);
        w.SetActiveContainer(profile);
        long residentAtTenth = 0;
        for (int i = 1; i <= count; ++i) {
            Copy(i);
            w.CaptureClip();
            if (i % 256 == 0)
                QCoreApplication::processEvents();
            if (i == count / 10)
                residentAtTenth = ResidentKilobytes();
        }
        ASSERT_EQ(desktop.shown.size(), 0u) << desktop.shown.front().text;
        // Nine tenths of the captures moved 9/10 · count · 48 kB through memory; what stays is the
        // nodes and list rows, far less than that. Data kept after its capture would show here.
        const long growth = ResidentKilobytes() - residentAtTenth;
        EXPECT_LT(growth, static_cast<long>(count) * 4) << "kB grown over " << count * 9 / 10 << " captures";

        // Clip numbers 2 … count + 1 in capture order, the profile's counter at the last one.
        std::int32_t counter = 0;
        std::string dir, info;
        bool globalFree = false;
        ASSERT_TRUE(ParseProfileTag(profile->Tag, counter, dir, globalFree, info));
        EXPECT_EQ(counter, count + 1);
        int expected = 2;
        for (TreeNodePtr node = profile->Child(); node; node = node->Next(), ++expected) {
            std::int32_t number = 0;
            std::int16_t formats = 0;
            std::string time;
            ASSERT_TRUE(ParseClipTag(node->Tag, number, formats, time, info));
            ASSERT_EQ(number, expected);
            ASSERT_EQ(formats, 2) << number;
        }
        EXPECT_EQ(expected - 2, count);
    }

    // One file per clip and nothing else besides the tree file (and the running window's lease).
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.path().filename() != kLeaseFileName) files.insert(entry.path().filename().string());
    EXPECT_EQ(files.size(), static_cast<std::size_t>(count) + 1);
    EXPECT_TRUE(files.count(kTreeFileName));
    for (int number = 2; number <= count + 1; ++number) {
        const std::string name = "C" + std::to_string(number) + ".zvc";
        ASSERT_TRUE(files.count(name)) << name;
        ASSERT_GT(std::filesystem::file_size(directory + name), 3 * kTextBytes) << name;
    }

    // Restart: the profile list as the settings keep it, a new window that loads the tree file.
    window.reset();
    gProfiles.Clear();
    QCoreApplication::processEvents();
    InitProfiles();
    gProfiles.Add("Last", directory, false, nullptr);
    frmMain& w = LoadedWindow();
    const TreeNodePtr profile = NodeByText("Last");
    ASSERT_TRUE(profile);
    ListViewWidget* list = w.findChild<ListViewWidget*>();
    ASSERT_TRUE(list);
    int listed = 0;
    for (TreeNodePtr node = profile->Child(); node; node = node->Next(), ++listed) {
        w.Nodes().SetSelectedItem(node);
        w.UpdateListview(false);
        ASSERT_EQ(list->Count(), 2) << node->Tag;
        ASSERT_EQ(list->ItemText(0, 0).toStdString(), "Text") << node->Tag;
        ASSERT_EQ(list->ItemText(1, 0).toStdString(), "Unicode") << node->Tag;
    }
    EXPECT_EQ(listed, count);
    EXPECT_EQ(desktop.shown.size(), 0u);
}

} // namespace
