// A capture that is cut short while another program is slow to hand over a format: by the
// deadline, by "Abbrechen" in the progress window and by closing the main window; and one whose
// owner takes long before it answers at all, which is awaited. The program that copied (A)
// renders its formats on request; its slow format waits for data that never comes, the way the
// desktop bridge waits for a trickling owner, and its waiting format and text wait for their
// first answer, the way the bridge waits for an owner that encodes a large picture first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "ui/MainWindowFixture.h"
#include "options/modOption.h"
#include "platform/Clipboard.h"
#include "platform/Memory.h"
#include "platform/Window.h"
#include "platform/qt/transfer/ForeignTransfer.h"
#include "support/ClipFileBytes.h"
#include "tree/modProfile.h"
#include "ui/main/CaptureProgress.h"

using namespace platform;
using testing_support::MainWindowFixture;

namespace {

const char* const kQuick = "application/x-sofort";
const char* const kSlow = "application/x-langsam";
const char* const kAfter = "application/x-danach";
const char* const kWaiting = "application/x-wartet";
const char* const kRefused = "application/x-verweigert";
// The slow format's own timeout: far beyond any deadline the cases set.
constexpr int kSlowReadTimeoutMs = 60000;

class CaptureCutTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        gOptions.ActionUnknownSet = 1;
        gOptions.UnknownFormats = 255;
        directory = MakeProfile("Ablage");
        ASSERT_EQ(::pipe(never), 0);
        instance = this;
        programA = CreateWindow("Langsame Anwendung", &CaptureCutTest::OwnerProc);
    }

    void TearDown() override
    {
        CaptureProgress::SetTimesForTests(0, 0);
        instance = nullptr;
        ::close(never[0]);
        ::close(never[1]);
        MainWindowFixture::TearDown();
    }

    frmMain& Start()
    {
        frmMain& w = ShownWindow();
        profile = NodeByText("Ablage");
        EXPECT_TRUE(profile);
        w.SetActiveContainer(profile);
        return w;
    }

    // A copies: the formats are announced, their data is rendered when asked for.
    void Copy(const std::vector<std::string>& names)
    {
        ASSERT_TRUE(OpenClipboard(programA));
        EmptyClipboard();
        for (const std::string& name : names)
            SetClipboardData(RegisterClipboardFormat(name), 0);
        CloseClipboard();
    }

    // A copies predefined formats (and registered ones by their id).
    void CopyFormats(const std::vector<UINT>& formats)
    {
        ASSERT_TRUE(OpenClipboard(programA));
        EmptyClipboard();
        for (const UINT format : formats)
            SetClipboardData(format, 0);
        CloseClipboard();
    }

    // Waits for the first answer as the bridge does while the owner prepares its data: until
    // answerAfterMs have passed (never when negative) or the capture is cancelled. False when cancelled.
    bool AwaitOwner(const QString& what)
    {
        ForeignTransfer* transfer = ForeignTransfer::Running();
        EXPECT_NE(transfer, nullptr) << what.toStdString() << " is read with a transfer running";
        if (!transfer)
            return false;
        transfer->Progress(what, 0);
        if (duringSlowRead)
            QTimer::singleShot(0, duringSlowRead);
        QElapsedTimer clock;
        clock.start();
        while (answerAfterMs < 0 || clock.elapsed() < answerAfterMs)
            if (!transfer->AwaitAnswer(never[0], 20) && transfer->Cancelled())
                return false;
        return true;
    }

    static void Place(UINT format, const std::string& bytes)
    {
        const HGLOBAL block = GlobalAlloc(GHND, bytes.size());
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
        SetClipboardData(format, block);
    }

    static LRESULT OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != WM_RENDERFORMAT || !instance)
            return DefWindowProc(window, message, wParam, lParam);
        if (wParam == CF_UNICODETEXT) {
            instance->asked.emplace_back("Unicode");
            if (instance->AwaitOwner(QStringLiteral("UTF8_STRING")))
                Place(CF_UNICODETEXT, std::string("G\0r\0\xfc\0\xdf\0e\0\0\0", 12));
            return 0;
        }
        char name[256];
        const int length = GetClipboardFormatName(static_cast<UINT>(wParam), name, sizeof name);
        instance->asked.emplace_back(name, static_cast<std::size_t>(length));
        if (instance->asked.back() == kRefused)
            return 0;
        if (instance->asked.back() == kWaiting) {
            if (instance->AwaitOwner(QString::fromLatin1(kWaiting)))
                Place(static_cast<UINT>(wParam), "endlich da");
            return 0;
        }
        if (instance->asked.back() == kSlow) {
            ForeignTransfer* transfer = ForeignTransfer::Running();
            EXPECT_NE(transfer, nullptr) << "a capture reads with a transfer running";
            if (!transfer)
                return 0;
            transfer->Progress(QString::fromLatin1(kSlow), 1234567);
            if (instance->duringSlowRead)
                QTimer::singleShot(0, instance->duringSlowRead);
            // Data that never comes: the wait ends only by the deadline or by cancelling.
            instance->slowReadEnded = !transfer->WaitReadable(instance->never[0], kSlowReadTimeoutMs);
            return 0;
        }
        const std::string bytes = "Daten von " + instance->asked.back();
        const HGLOBAL block = GlobalAlloc(GHND, bytes.size());
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
        SetClipboardData(static_cast<UINT>(wParam), block);
        return 0;
    }

    std::vector<TreeNodePtr> Clips() const
    {
        std::vector<TreeNodePtr> clips;
        for (TreeNodePtr node = profile->Child(); node; node = node->Next())
            if (IsClipNode(node))
                clips.push_back(node);
        return clips;
    }

    std::int16_t FormatCount(const TreeNodePtr& clip) const
    {
        std::int32_t number = 0;
        std::int16_t formats = -1;
        std::string time, info;
        EXPECT_TRUE(ParseClipTag(clip->Tag, number, formats, time, info));
        return formats;
    }

    // The record names of a clip file.
    static std::vector<std::string> RecordNames(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<testing_support::Rec> records;
        const std::size_t at = testing_support::ReadRecords(bytes, records);
        std::vector<std::string> names;
        for (const testing_support::Rec& record : records)
            names.push_back(record.name);
        EXPECT_EQ(at, bytes.size()) << "the file ends with a complete record";
        return names;
    }

    std::string ClipFile(std::int32_t number) const { return AddBackslash(directory) + "C" + std::to_string(number) + ".zvc"; }

    std::string TreeFileBytes() const
    {
        std::ifstream tree(directory + kTreeFileName, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(tree)), std::istreambuf_iterator<char>());
    }

    // Clicks "Abbrechen" in the progress window, as the user does.
    static void PressAbbrechen()
    {
        CaptureProgress* capture = CaptureProgress::Running();
        ASSERT_NE(capture, nullptr);
        QDialog* progress = capture->Window();
        ASSERT_NE(progress, nullptr) << "the progress window is shown";
        auto* cancel = progress->findChild<QPushButton*>(QStringLiteral("cmdAbbrechen"));
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("Abbrechen"));
        cancel->click();
    }

    static inline CaptureCutTest* instance = nullptr;
    std::string directory;
    TreeNodePtr profile;
    HWND programA = 0;
    int never[2] = {-1, -1};
    std::vector<std::string> asked;
    std::function<void()> duringSlowRead;
    bool slowReadEnded = false;
    int answerAfterMs = -1;
};

// The progress window's text now.
QString ProgressText()
{
    CaptureProgress* capture = CaptureProgress::Running();
    QDialog* window = capture ? capture->Window() : nullptr;
    const auto* text = window ? window->findChild<QLabel*>(QStringLiteral("lblFormat")) : nullptr;
    return text ? text->text() : QString();
}

// How the capture is cut, and what each cut leaves: the formats complete before it, with their
// node and file, and nothing asked for after it.
TEST_F(CaptureCutTest, ACutKeepsTheFormatsCompleteBeforeItAndAsksForNoMore)
{
    struct Case {
        const char* name;
        int budgetMs;
        bool pressAbbrechen;
        const char* status;
    };
    const Case cases[] = {
        {"deadline", 300, false, "Erfassen nach Zeitablauf beendet, 1 Format(e) gesichert"},
        {"Abbrechen", 60000, true, "Erfassen abgebrochen, 1 Format(e) gesichert"},
    };
    frmMain& w = Start();
    std::int32_t number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CaptureProgress::SetTimesForTests(c.budgetMs, 10);
        asked.clear();
        slowReadEnded = false;
        duringSlowRead = nullptr;
        if (c.pressAbbrechen)
            duringSlowRead = [] {
                // Shown after its delay, while the slow format is still being read.
                QTimer::singleShot(50, [] {
                    CaptureProgress* capture = CaptureProgress::Running();
                    ASSERT_NE(capture, nullptr);
                    ASSERT_NE(capture->Window(), nullptr);
                    EXPECT_EQ(capture->Window()->windowTitle(), QStringLiteral("Erfassen"));
                    auto* text = capture->Window()->findChild<QLabel*>(QStringLiteral("lblFormat"));
                    ASSERT_NE(text, nullptr);
                    EXPECT_EQ(text->text(), QStringLiteral("application/x-langsam: 1.234.567 Bytes"));
                    PressAbbrechen();
                });
            };
        Copy({kQuick, kSlow, kAfter});

        QElapsedTimer clock;
        clock.start();
        w.CaptureClip();
        const qint64 took = clock.elapsed();
        ++number;

        EXPECT_TRUE(slowReadEnded) << "the slow read was ended, not answered";
        // The cut ends the read it falls into, however long that read would have waited.
        EXPECT_LT(took, kSlowReadTimeoutMs / 2) << "the capture ran past its end into the read's own timeout";
        EXPECT_EQ(asked, (std::vector<std::string>{kQuick, kSlow})) << "nothing is asked for after the cut";
        EXPECT_EQ(CaptureProgress::Running(), nullptr);
        const std::vector<TreeNodePtr> clips = Clips();
        ASSERT_FALSE(clips.empty());
        EXPECT_EQ(FormatCount(clips.back()), 1);
        EXPECT_EQ(RecordNames(ClipFile(number)), std::vector<std::string>{kQuick});
        w.SaveWaitingProfiles();
        EXPECT_NE(TreeFileBytes().find(clips.back()->Tag), std::string::npos) << "the node is saved with its file";
        EXPECT_EQ(w.StatusText(1), QString::fromUtf8(c.status));
        EXPECT_EQ(GetOpenClipboardWindow(), 0u);
    }
    EXPECT_EQ(Clips().size(), 2u);
}

TEST_F(CaptureCutTest, ACutBeforeAnyFormatCameLeavesNeitherNodeNorFile)
{
    frmMain& w = Start();
    CaptureProgress::SetTimesForTests(60000, 10);
    duringSlowRead = [] { QTimer::singleShot(50, &CaptureCutTest::PressAbbrechen); };
    const std::string treeBefore = TreeFileBytes();
    Copy({kSlow, kAfter});

    w.CaptureClip();

    EXPECT_EQ(asked, std::vector<std::string>{kSlow});
    EXPECT_TRUE(Clips().empty());
    EXPECT_FALSE(std::filesystem::exists(ClipFile(2))) << "no file without a node";
    EXPECT_EQ(TreeFileBytes(), treeBefore);
    EXPECT_EQ(w.StatusText(1), QStringLiteral("Erfassen abgebrochen, kein Format gesichert"));
    EXPECT_EQ(GetOpenClipboardWindow(), 0u);
}

TEST_F(CaptureCutTest, ClosingTheWindowMidCaptureEndsTheCaptureAndThenClosesTheWindow)
{
    frmMain& w = Start();
    CaptureProgress::SetTimesForTests(60000, 10);
    bool secondCaptureRan = false;
    duringSlowRead = [&] {
        // A capture asked for meanwhile is refused; the window's close waits for the capture.
        const std::size_t before = asked.size();
        w.CaptureClip();
        secondCaptureRan = asked.size() != before;
        w.close();
        EXPECT_TRUE(w.isVisible()) << "not closed from inside the capture";
    };
    Copy({kQuick, kSlow, kAfter});

    w.CaptureClip();

    EXPECT_FALSE(secondCaptureRan);
    EXPECT_TRUE(slowReadEnded);
    EXPECT_EQ(asked, (std::vector<std::string>{kQuick, kSlow}));
    ASSERT_EQ(Clips().size(), 1u);
    EXPECT_EQ(RecordNames(ClipFile(2)), std::vector<std::string>{kQuick});
    const std::string tag = Clips().front()->Tag;
    EXPECT_TRUE(w.isVisible()) << "still open until the capture has returned";
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isVisible()) << "closed once the capture had ended";
    EXPECT_NE(TreeFileBytes().find(tag), std::string::npos) << "the close saved the clip's tree";
}

TEST_F(CaptureCutTest, WhileACaptureReadsOnlyTheProgressWindowTakesClicksAndKeys)
{
    frmMain& w = Start();
    CaptureProgress::SetTimesForTests(60000, 10);
    QAction* lock = w.ToolButton("Lock");
    ASSERT_NE(lock, nullptr);
    QWidget* lockButton = nullptr;
    for (QToolBar* bar : w.findChildren<QToolBar*>())
        if (QWidget* button = bar->widgetForAction(lock))
            lockButton = button;
    ASSERT_NE(lockButton, nullptr);
    const bool lockedBefore = lock->isChecked();
    duringSlowRead = [&] {
        QTimer::singleShot(50, [&] {
            // A click that would lock the tree under the running capture is held back.
            QTest::mouseClick(lockButton, Qt::LeftButton);
            EXPECT_EQ(lock->isChecked(), lockedBefore);
            CaptureProgress* capture = CaptureProgress::Running();
            ASSERT_NE(capture, nullptr);
            ASSERT_NE(capture->Window(), nullptr);
            QTest::keyClick(capture->Window(), Qt::Key_Escape);
        });
    };
    Copy({kQuick, kSlow, kAfter});

    w.CaptureClip();

    EXPECT_TRUE(slowReadEnded) << "Escape in the progress window cancelled the capture";
    EXPECT_EQ(w.StatusText(1), QStringLiteral("Erfassen abgebrochen, 1 Format(e) gesichert"));
    QTest::mouseClick(lockButton, Qt::LeftButton);
    EXPECT_NE(lock->isChecked(), lockedBefore) << "the main window takes clicks again after the capture";
}

} // namespace

namespace {

// An owner that prepares its data before it answers is awaited however long past the limit on
// silence it takes, and the progress window says that the capture waits for it.
TEST_F(CaptureCutTest, AnOwnerIsAwaitedPastTheSilenceLimitUntilItAnswers)
{
    frmMain& w = Start();
    CaptureProgress::SetTimesForTests(100, 10);
    answerAfterMs = 600;
    QString shown;
    duringSlowRead = [&] { QTimer::singleShot(150, [&] { shown = ProgressText(); }); };
    Copy({kQuick, kWaiting});

    w.CaptureClip();

    EXPECT_EQ(shown, QStringLiteral("application/x-wartet: Warten auf die Anwendung ..."));
    ASSERT_EQ(Clips().size(), 1u);
    EXPECT_EQ(FormatCount(Clips().front()), 2);
    EXPECT_EQ(RecordNames(ClipFile(2)), (std::vector<std::string>{kQuick, kWaiting}));
    EXPECT_FALSE(w.StatusText(1).startsWith(QStringLiteral("Erfassen"))) << w.StatusText(1).toStdString();
}

// With "Text" kept and "Unicode" not, the capture reads the text first to see whether Windows-1252
// holds it: that read waits as every other one, shown and cancellable.
TEST_F(CaptureCutTest, TheTextCheckWaitsUnderTheProgressAndAbbrechenEndsIt)
{
    gOptions.UnknownFormats = 5; // "Text" and "DIB"
    frmMain& w = Start();
    CaptureProgress::SetTimesForTests(100, 10);
    QString shown;
    duringSlowRead = [&] {
        QTimer::singleShot(150, [&] {
            shown = ProgressText();
            PressAbbrechen();
        });
    };
    const std::string treeBefore = TreeFileBytes();
    CopyFormats({CF_UNICODETEXT, CF_TEXT});

    w.CaptureClip();

    EXPECT_EQ(shown, QStringLiteral("UTF8_STRING: Warten auf die Anwendung ..."));
    EXPECT_EQ(asked, std::vector<std::string>{"Unicode"}) << "nothing is read after Abbrechen";
    EXPECT_TRUE(Clips().empty());
    EXPECT_FALSE(std::filesystem::exists(ClipFile(2)));
    EXPECT_EQ(TreeFileBytes(), treeBefore);
    EXPECT_EQ(w.StatusText(1), QStringLiteral("Erfassen abgebrochen, kein Format gesichert"));
    EXPECT_EQ(GetOpenClipboardWindow(), 0u);
}

TEST_F(CaptureCutTest, ACaptureThatKeepsNothingSaysSo)
{
    frmMain& w = Start();
    Copy({kRefused});

    w.CaptureClip();

    EXPECT_EQ(asked, std::vector<std::string>{kRefused});
    EXPECT_TRUE(Clips().empty());
    EXPECT_FALSE(std::filesystem::exists(ClipFile(2)));
    EXPECT_EQ(w.StatusText(1), QStringLiteral("Erfassen beendet, kein Format gesichert"));
}

// The owner would encode the bitmap once for each name: it is asked for and kept under the first.
TEST_F(CaptureCutTest, ABitmapOfferedUnderSeveralNamesIsAskedForAndKeptOnce)
{
    frmMain& w = Start();
    Copy({"image/x-MS-bmp", kQuick, "image/bmp", "image/x-bmp"});

    w.CaptureClip();

    EXPECT_EQ(asked, (std::vector<std::string>{"image/x-MS-bmp", kQuick}));
    ASSERT_EQ(Clips().size(), 1u);
    EXPECT_EQ(FormatCount(Clips().front()), 2);
    EXPECT_EQ(RecordNames(ClipFile(2)), (std::vector<std::string>{"image/x-MS-bmp", kQuick}));
}

} // namespace
