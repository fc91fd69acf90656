// Capture and restore through the real main window on the session model: other windows play the
// program that copies (A), a program that holds the clipboard open (B) and the program that
// pastes (C).
#include <gtest/gtest.h>

#include <QTest>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QLabel>
#include <QDateTime>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ui/MainWindowFixture.h"
#include "clipboard/CFormats.h"
#include "clipboard/ClipWindowProc.h"
#include "platform/Tray.h"
#include "clipboard/modClipboard.h"
#include "platform/Clipboard.h"
#include "platform/Desktop.h"
#include "platform/Memory.h"
#include "platform/Window.h"
#include "platform/qt/bridge/ClipboardBridge.h"
#include "support/ClipFileBytes.h"
#include "support/PictureLimitGuard.h"
#include "support/SolidPng.h"
#include "tree/modProfile.h"

using namespace platform;
using testing_support::FieldBytes;
using testing_support::FieldsOf;
using testing_support::MainWindowFixture;
using testing_support::Rec;
using testing_support::RecordId;

namespace {

using Content = std::vector<std::pair<UINT, std::string>>; // format id, data bytes

std::string Bytes(const char* text, std::size_t size) { return std::string(text, size); }

std::string Utf16(const std::string& ascii)
{
    std::string bytes;
    for (char c : ascii)
        bytes += std::string{c, '\0'};
    return bytes + std::string(2, '\0');
}

// A packed 1 × 1 pixel, 24-bit device-independent bitmap.
std::string SmallDib()
{
    std::string dib(44, '\0');
    const std::int32_t header[] = {40, 1, 1};
    std::memcpy(dib.data(), header, sizeof header);
    dib[12] = 1;  // planes
    dib[14] = 24; // bits per pixel
    dib[40] = '\x10';
    dib[41] = '\x20';
    dib[42] = '\x30';
    return dib;
}

HGLOBAL Block(const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GHND, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

std::string BlockBytes(HANDLE block)
{
    void* data = GlobalLock(block);
    if (data == nullptr)
        return "<no data>";
    std::string bytes(static_cast<const char*>(data), GlobalSize(block));
    GlobalUnlock(block);
    return bytes;
}

// The records of a clip file, read without the program's reader.
std::vector<Rec> ReadClipFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Rec> records;
    testing_support::ReadRecords(bytes, records);
    return records;
}

std::vector<std::string> RecordNames(const std::string& path)
{
    std::vector<std::string> names;
    for (const Rec& record : ReadClipFile(path))
        names.push_back(record.name);
    return names;
}

// Captures, through the bridge, a desktop clipboard that holds the PNG alone.
void CaptureDesktopPng(frmMain& w, const QByteArray& png)
{
    QGuiApplication::clipboard()->clear();
    auto bridge = std::make_unique<ClipboardBridge>();
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/png"), png);
    QGuiApplication::clipboard()->setMimeData(data);
    QCoreApplication::processEvents();
    w.CaptureClip();
    bridge.reset();
    QGuiApplication::clipboard()->clear();
}

class CaptureTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        rtf = RegisterClipboardFormat("Rich Text Format");
        directory = MakeProfile("Ablage", {Folder("Ordner")});
        programA = CreateWindow("Editor");
        programB = CreateWindow("Halter");
        programC = CreateWindow("Textverarbeitung");
    }

    // The window as start-up leaves it, with the profile node as active container.
    frmMain& Start(bool shown = false)
    {
        frmMain& w = shown ? ShownWindow() : LoadedWindow();
        profile = NodeByText("Ablage");
        EXPECT_TRUE(profile);
        w.SetActiveContainer(profile);
        return w;
    }

    // Program A copies: the clipboard holds exactly this content, A is the owner.
    void Copy(const Content& content, HWND owner = 0)
    {
        ASSERT_TRUE(OpenClipboard(owner != 0 ? owner : programA));
        EmptyClipboard();
        for (const auto& [id, bytes] : content)
            SetClipboardData(id, Block(bytes));
        CloseClipboard();
    }

    Content MultiFormat() const
    {
        return {{CF_TEXT, Bytes("Hallo", 6)},
                {CF_UNICODETEXT, Utf16("Hallo")},
                {rtf, "{\\rtf1\\ansi {\\b Hallo}}"},
                {CF_DIB, SmallDib()}};
    }

    std::int32_t Counter() const
    {
        std::int32_t counter = 0;
        std::string dir, info;
        bool globalFree = false;
        ParseProfileTag(profile->Tag, counter, dir, globalFree, info);
        return counter;
    }

    std::string ClipFile(std::int32_t number) const { return AddBackslash(directory) + "C" + std::to_string(number) + ".zvc"; }

    // The clip nodes under the active container's profile node, in order.
    std::vector<TreeNodePtr> Clips() const
    {
        std::vector<TreeNodePtr> clips;
        for (TreeNodePtr node = profile->Child(); node; node = node->Next())
            if (IsClipNode(node))
                clips.push_back(node);
        return clips;
    }

    // Program C opens the clipboard and reads one format, as a paste does.
    std::string Paste(UINT id)
    {
        EXPECT_TRUE(OpenClipboard(programC));
        const std::string bytes = BlockBytes(GetClipboardData(id));
        CloseClipboard();
        return bytes;
    }

    std::vector<UINT> Announced()
    {
        std::vector<UINT> ids;
        EXPECT_TRUE(OpenClipboard(programC));
        for (UINT id = EnumClipboardFormats(0); id != 0 && ids.size() < 100; id = EnumClipboardFormats(id))
            ids.push_back(id);
        CloseClipboard();
        return ids;
    }

    UINT rtf = 0;
    std::string directory;
    TreeNodePtr profile;
    HWND programA = 0, programB = 0, programC = 0;
};

TEST_F(CaptureTest, MultiFormatClipboardBecomesOneClipFileAndNode)
{
    frmMain& w = Start();
    Copy(MultiFormat());
    desktop.busyCalls.clear();

    w.CaptureClip();

    const std::vector<TreeNodePtr> clips = Clips();
    ASSERT_EQ(clips.size(), 1u);
    const TreeNodePtr clip = clips.front();
    EXPECT_EQ(clip, profile->LastChild()) << "appended as the last child of the active container";
    EXPECT_EQ(clip->Text(), "Clip");
    EXPECT_TRUE(clip->Image().isKey(kImageClip));
    EXPECT_EQ(w.Nodes().SelectedItem(), clip);

    std::int32_t number = 0;
    std::int16_t formats = 0;
    std::string time, info;
    ASSERT_TRUE(ParseClipTag(clip->Tag, number, formats, time, info));
    EXPECT_EQ(number, 2) << "the profile's counter stood at 1";
    EXPECT_EQ(formats, 4);
    EXPECT_EQ(info, "");
    EXPECT_EQ(Counter(), 2);
    const QDateTime modified = QFileInfo(QString::fromStdString(ClipFile(2))).lastModified();
    EXPECT_EQ(time, modified.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")).toStdString());

    const std::vector<Rec> records = ReadClipFile(ClipFile(2));
    const Content placed = MultiFormat();
    const std::vector<std::string> names = {"Text", "Unicode", "Rich Text Format", "DIB"};
    ASSERT_EQ(records.size(), placed.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].id, placed[i].first) << i;
        EXPECT_EQ(records[i].name, names[i]);
        EXPECT_EQ(records[i].data, placed[i].second) << names[i];
    }

    EXPECT_EQ(GetOpenClipboardWindow(), 0u) << "the clipboard is closed again";
    EXPECT_EQ(w.LastSnapshot()->Count(), 4);
    // The busy pointer is on for the whole capture (the steps it calls may nest their own).
    ASSERT_FALSE(desktop.busyCalls.empty());
    EXPECT_TRUE(desktop.busyCalls.front());
    EXPECT_FALSE(desktop.busyCalls.back());
    EXPECT_EQ(std::count(desktop.busyCalls.begin(), desktop.busyCalls.end(), true),
              std::count(desktop.busyCalls.begin(), desktop.busyCalls.end(), false));
    EXPECT_EQ(desktop.shown.size(), 0u);

    // The profile's tree file is written with the new clip in it, a moment after the capture.
    EXPECT_TRUE(w.ProfilesWaiting());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.ProfilesWaiting(); }, 10000));
    std::ifstream tree(directory + kTreeFileName, std::ios::binary);
    const std::string treeBytes((std::istreambuf_iterator<char>(tree)), std::istreambuf_iterator<char>());
    EXPECT_NE(treeBytes.find(clip->Tag), std::string::npos);
    EXPECT_NE(treeBytes.find("P&2&"), std::string::npos) << "the raised counter is saved";
}

TEST_F(CaptureTest, RestoreAnnouncesEveryFormatAndServesEachPasteFromOneRecord)
{
    frmMain& w = Start();
    const Content content = MultiFormat();
    Copy(content);
    w.CaptureClip();
    ASSERT_EQ(Clips().size(), 1u);
    w.Nodes().SetSelectedItem(Clips().front());

    const std::uint64_t loads = ClipDataLoadCount();
    ASSERT_TRUE(w.PrepareClipboard());
    EXPECT_EQ(ClipDataLoadCount(), loads) << "nothing is read before someone pastes";
    EXPECT_EQ(GetClipboardOwner(), w.Hwnd());
    EXPECT_EQ(w.StatusText(1), QStringLiteral("Clipboard erfolgreich gesetzt ..."));
    EXPECT_EQ(Announced(), (std::vector<UINT>{CF_TEXT, CF_UNICODETEXT, rtf, CF_DIB, gClipFormat}));
    EXPECT_EQ(ClipDataLoadCount(), loads);

    for (std::size_t i = 0; i < content.size(); ++i) {
        const std::uint64_t before = ClipDataLoadCount();
        EXPECT_EQ(Paste(content[i].first), content[i].second) << i;
        EXPECT_EQ(ClipDataLoadCount(), before + 1) << "one record per paste";
    }
    EXPECT_EQ(Paste(gClipFormat), Bytes("\x01\x00\x00\x00", 4));

    // Capturing now refuses our own content and uses no clip number.
    w.CaptureClip();
    EXPECT_EQ(Clips().size(), 1u);
    EXPECT_EQ(Counter(), 2);
}

TEST_F(CaptureTest, RegisteredFormatCapturedUnderAnotherIdIsServedUnderItsIdNow)
{
    frmMain& w = Start();
    Copy(MultiFormat());
    w.CaptureClip();
    ASSERT_EQ(Clips().size(), 1u);

    // As if the clip had been captured in another log-on, where the name had another id.
    std::fstream file(ClipFile(2), std::ios::binary | std::ios::in | std::ios::out);
    const std::vector<Rec> records = ReadClipFile(ClipFile(2));
    std::streamoff at = 0;
    for (const Rec& record : records) {
        if (record.name == "Rich Text Format") {
            const std::string oldId = FieldBytes<RecordId>(rtf + 7);
            file.seekp(at);
            file.write(oldId.data(), static_cast<std::streamsize>(oldId.size()));
        }
        at += static_cast<std::streamoff>(FieldsOf(record.name.size()).data + record.data.size());
    }
    file.close();
    ASSERT_EQ(ReadClipFile(ClipFile(2))[2].id, rtf + 7);

    w.Nodes().SetSelectedItem(Clips().front());
    ASSERT_TRUE(w.PrepareClipboard());
    EXPECT_EQ(Announced(), (std::vector<UINT>{CF_TEXT, CF_UNICODETEXT, rtf, CF_DIB, gClipFormat}));
    EXPECT_EQ(Paste(rtf), MultiFormat()[2].second);
}

TEST_F(CaptureTest, TwoCapturesOfTheSameContentGiveConsecutiveFiles)
{
    frmMain& w = Start();
    Copy(MultiFormat());
    w.CaptureClip();
    w.CaptureClip();
    const std::vector<TreeNodePtr> clips = Clips();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->Text(), clips[1]->Text());
    EXPECT_TRUE(std::filesystem::exists(ClipFile(2)));
    EXPECT_TRUE(std::filesystem::exists(ClipFile(3)));
    EXPECT_EQ(ReadClipFile(ClipFile(2)).size(), 4u);
    EXPECT_EQ(ReadClipFile(ClipFile(3)).size(), 4u);
    EXPECT_EQ(Counter(), 3);
    EXPECT_EQ(w.Nodes().SelectedItem(), clips[1]);
}

TEST_F(CaptureTest, CaptureIntoAFolderNumbersFromItsProfile)
{
    frmMain& w = Start();
    const TreeNodePtr folder = NodeByText("Ordner");
    ASSERT_TRUE(folder);
    w.SetActiveContainer(folder);
    Copy({{CF_TEXT, Bytes("x", 2)}});
    w.CaptureClip();
    ASSERT_EQ(folder->Children(), 1);
    EXPECT_TRUE(IsClipNode(folder->Child()));
    EXPECT_TRUE(std::filesystem::exists(ClipFile(2)));
    EXPECT_EQ(Counter(), 2);
}

// Refusals: nothing captured, and no clip number used up.
TEST_F(CaptureTest, RefusedWhenLocked)
{
    frmMain& w = Start();
    Copy(MultiFormat());
    ASSERT_TRUE(w.ToolButton("Lock"));
    w.ToolButton("Lock")->setChecked(true);
    ASSERT_TRUE(w.IsLocked());
    w.CaptureClip();
    EXPECT_TRUE(Clips().empty());
    EXPECT_EQ(Counter(), 1);
    EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(CaptureTest, RefusedWithoutActiveContainerWithTheMessage)
{
    frmMain& w = Start();
    w.SetActiveContainer(nullptr);
    Copy(MultiFormat());
    w.CaptureClip();
    EXPECT_TRUE(Clips().empty());
    EXPECT_EQ(Counter(), 1);
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].text, "Aktivieren Sie bitte erst ein Profil oder einen Ordner.");
    EXPECT_EQ(desktop.shown[0].title, "Zorvex");
    EXPECT_EQ(desktop.shown[0].style, MB_OK);
}

// Copies in another program with capture on and no container: no box takes the keyboard; the
// status bar and the tray icon's tip tell it once, until a container is active again.
TEST_F(CaptureTest, AutomaticCaptureWithoutContainerTellsOnceWithoutABox)
{
    gOptions.ShowInTray = true;
    frmMain& w = Start();
    w.SetActiveContainer(nullptr);
    w.SetAutoDetect(true);
    const auto tip = [] { return platform::TrayIcons().empty() ? std::string() : platform::TrayIcons()[0].tip; };
    const QString notice = QStringLiteral("Kopie nicht erfasst: Aktivieren Sie bitte erst ein Profil oder einen Ordner.");

    Copy(MultiFormat());
    EXPECT_TRUE(desktop.shown.empty());
    EXPECT_EQ(w.StatusText(1), notice);
    EXPECT_EQ(tip(), "Korbalo: kein Profil aktiv, Kopien werden nicht erfasst");
    w.SetStatusText(1, QString());
    Copy(MultiFormat());
    EXPECT_EQ(w.StatusText(1), QString()) << "told once, not at every copy";
    EXPECT_TRUE(desktop.shown.empty());
    EXPECT_TRUE(Clips().empty());

    w.SetActiveContainer(NodeByText("Ablage"));
    EXPECT_EQ(tip(), "Korbalo - Der Clipboardmanager");
    Copy(MultiFormat());
    EXPECT_EQ(Clips().size(), 1u);
    w.SetActiveContainer(nullptr);
    Copy(MultiFormat());
    EXPECT_EQ(w.StatusText(1), notice) << "a new time without a container is told again";
    EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(CaptureTest, RefusedForContentCarryingTheProgramsMarker)
{
    frmMain& w = Start();
    Content content = MultiFormat();
    content.push_back({gClipFormat, Bytes("\x01\x00\x00\x00", 4)});
    Copy(content);
    w.CaptureClip();
    EXPECT_TRUE(Clips().empty());
    EXPECT_EQ(Counter(), 1);
    EXPECT_FALSE(std::filesystem::exists(ClipFile(2)));
}

// Stops after the clip number was taken: the number is used up, no node results.
TEST_F(CaptureTest, EmptyClipboardUsesUpTheNumberSilently)
{
    frmMain& w = Start();
    Copy({});
    w.CaptureClip();
    EXPECT_TRUE(Clips().empty());
    EXPECT_EQ(Counter(), 2);
    EXPECT_TRUE(desktop.shown.empty());
    EXPECT_EQ(GetOpenClipboardWindow(), 0u);

    Copy({{CF_TEXT, Bytes("x", 2)}});
    w.CaptureClip();
    ASSERT_EQ(Clips().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(ClipFile(3)));
}

// An owner that announced its formats and vanished before rendering any: nothing came, no clip.
TEST_F(CaptureTest, FormatsWhoseDataNeverCameLeaveNoClip)
{
    frmMain& w = Start();
    ASSERT_TRUE(OpenClipboard(programA));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, 0);
    SetClipboardData(CF_UNICODETEXT, 0);
    CloseClipboard();
    w.CaptureClip();
    EXPECT_TRUE(Clips().empty());
    EXPECT_FALSE(std::filesystem::exists(ClipFile(2)));
    EXPECT_TRUE(desktop.shown.empty());
    EXPECT_EQ(GetOpenClipboardWindow(), 0u);
}

TEST_F(CaptureTest, UnknownContentIsNotCapturedWhenTheOptionSaysSo)
{
    frmMain& w = Start();
    gOptions.ActionUnknownSet = 0;
    Copy(MultiFormat());
    w.CaptureClip();
    EXPECT_TRUE(Clips().empty());
    EXPECT_EQ(Counter(), 2);
    EXPECT_FALSE(std::filesystem::exists(ClipFile(2)));
    EXPECT_EQ(GetOpenClipboardWindow(), 0u);
}

TEST_F(CaptureTest, ClipFileThatCannotBeCreatedShowsTheStatusTextAndLeavesTheTree)
{
    frmMain& w = Start();
    std::filesystem::remove_all(std::filesystem::path(ClipFile(2)).parent_path()); // the directory went
    Copy(MultiFormat());
    w.CaptureClip();
    EXPECT_TRUE(Clips().empty());
    EXPECT_EQ(Counter(), 2);
    EXPECT_EQ(w.StatusText(1).toStdString(), "Öffnen der Clipdatei " + ClipFile(2) + " fehlgeschlagen!!!");
    ASSERT_FALSE(desktop.shown.empty());
    EXPECT_EQ(desktop.shown[0].text.rfind("CreateFile fehlgeschlagen", 0), 0u);
    EXPECT_EQ(GetOpenClipboardWindow(), 0u);
}

// Whatever holds the name (a file, a directory, a link) takes the number: the clip gets the next.
TEST_F(CaptureTest, ANameTakenByAnythingIsPassedOver)
{
    frmMain& w = Start();
    std::filesystem::create_directories(ClipFile(2));
    Copy(MultiFormat());
    w.CaptureClip();
    ASSERT_EQ(Clips().size(), 1u);
    EXPECT_EQ(Counter(), 3);
    EXPECT_GT(std::filesystem::file_size(ClipFile(3)), 0u);
}

TEST_F(CaptureTest, ClipboardHeldByAnotherProgramIsNeitherCapturedNorReportedAsRestored)
{
    frmMain& w = Start();
    Copy(MultiFormat());
    w.CaptureClip();
    ASSERT_EQ(Clips().size(), 1u);
    w.Nodes().SetSelectedItem(Clips().front());
    w.SetStatusText(1, QString());

    ASSERT_TRUE(OpenClipboard(programB));
    w.CaptureClip();
    EXPECT_EQ(Clips().size(), 1u) << "the capture stops as with an empty snapshot";
    EXPECT_EQ(Counter(), 3) << "its number is used up";
    EXPECT_FALSE(std::filesystem::exists(ClipFile(3)));
    EXPECT_EQ(w.LastSnapshot()->Count(), 0);

    const std::string renderFile = gRenderFile;
    EXPECT_FALSE(w.PrepareClipboard());
    EXPECT_EQ(w.StatusText(1), QString());
    EXPECT_EQ(gRenderFile, renderFile);
    EXPECT_EQ(GetOpenClipboardWindow(), programB) << "B still holds it";
    CloseClipboard();
    EXPECT_EQ(GetClipboardOwner(), programA) << "nothing of ours was placed";
}

// A desktop whose busy pointer lets the active container vanish: the moment between taking the
// number and appending the node.
class VanishingDesktop final : public Desktop {
public:
    int messageBox(const MessageBoxRequest& request) override { return request.defaultAnswer(); }
    void beep() override {}
    void setBusy(bool busy) override
    {
        if (busy && onBusy)
            onBusy();
    }
    bool showHelp(HWND, HelpCommand, std::uint32_t) override { return true; }
    bool otherInstanceRunning() override { return false; }
    bool activateOtherInstanceWindow(const std::string&) override { return false; }
    std::function<void()> onBusy;
};

TEST_F(CaptureTest, ActiveContainerThatVanishedStopsTheCaptureWithEverythingClosed)
{
    frmMain& w = Start();
    const TreeNodePtr folder = NodeByText("Ordner");
    w.SetActiveContainer(folder);
    Copy(MultiFormat());

    VanishingDesktop vanishing;
    vanishing.onBusy = [&] { w.Nodes().Remove(folder); };
    SetDesktop(&vanishing);
    w.CaptureClip();
    SetDesktop(&desktop);

    EXPECT_FALSE(folder->InTree());
    EXPECT_EQ(w.ActiveContainer(), nullptr);
    EXPECT_TRUE(Clips().empty());
    EXPECT_EQ(Counter(), 2);
    EXPECT_FALSE(std::filesystem::exists(ClipFile(2))) << "no empty clip file left behind";
    EXPECT_EQ(GetOpenClipboardWindow(), 0u);
    EXPECT_EQ(w.TitleLabel(0)->text(), QStringLiteral("<Keine aktive Ablage>"));
}

TEST_F(CaptureTest, PictureOfTheDesktopBeyondTheLimitIsKeptAsItIsAndTheStatusBarSaysWhyNoDibCame)
{
    frmMain& w = Start();
    testing_support::PictureLimitGuard limit(1); // a megabyte: 1000 × 1000 pixels take four
    CaptureDesktopPng(w, testing_support::SolidPng(1000, 1000, qRgb(1, 2, 3)));

    ASSERT_EQ(Clips().size(), 1u);
    EXPECT_EQ(RecordNames(ClipFile(2)), std::vector<std::string>{"image/png"});
    EXPECT_EQ(w.StatusText(1), QStringLiteral("Bild zu groß für DIB und Bitmap (1000 × 1000 Pixel)"));
}

// A decompression bomb: 16 000 × 16 000 black pixels, a PNG of a few MB and 1 GB as a DIB.
TEST_F(CaptureTest, PictureThatDecodesBeyondWhatAClipTakesKeepsItsPngAloneAndTheStatusBarSaysSo)
{
    frmMain& w = Start();
    const QByteArray png = testing_support::SolidPng(16000, 16000, qRgb(0, 0, 0));
    CaptureDesktopPng(w, png);

    ASSERT_EQ(Clips().size(), 1u);
    EXPECT_EQ(RecordNames(ClipFile(2)), std::vector<std::string>{"image/png"});
    EXPECT_LT(std::filesystem::file_size(ClipFile(2)), static_cast<std::uintmax_t>(png.size()) + 1024);
    EXPECT_EQ(w.StatusText(1), QStringLiteral("DIB und Bitmap nicht gesichert: Bild größer als 256 MB"));
}

TEST_F(CaptureTest, AutomaticCaptureOnlyWhileAutoDetectIsOnAndNoDialogIsOpen)
{
    frmMain& w = Start();
    ASSERT_TRUE(w.ToolButton("AutoDetect"));
    EXPECT_EQ(GetClipboardViewer(), w.Hwnd()) << "the loaded window is in the viewer chain";

    Copy(MultiFormat());
    EXPECT_TRUE(Clips().empty()) << "automatic capture is off after start";

    w.ToolButton("AutoDetect")->setChecked(true);
    w.UpdateAutoDetect();
    ASSERT_TRUE(AutoDetectOn);
    Copy(MultiFormat());
    EXPECT_EQ(Clips().size(), 1u);

    gDialogOpen = true;
    Copy(MultiFormat());
    EXPECT_EQ(Clips().size(), 1u) << "not while a dialog is open";
    gDialogOpen = false;

    // Our own restore is a change of the clipboard too, but ours.
    w.Nodes().SetSelectedItem(Clips().front());
    ASSERT_TRUE(w.PrepareClipboard());
    EXPECT_EQ(Clips().size(), 1u);

    w.ToolButton("AutoDetect")->setChecked(false);
    w.UpdateAutoDetect();
    EXPECT_FALSE(AutoDetectOn);
    Copy(MultiFormat());
    EXPECT_EQ(Clips().size(), 1u);
}

TEST_F(CaptureTest, AfterCaptureTheWindowMinimisesAndTheCopyingProgramGetsTheFocusBack)
{
    frmMain& w = Start(true);
    gOptions.IconAfterSnap = true;
    gOptions.SnapSound = true;
    gOptions.EditPropAfterSnap = false;
    AutoDetectOn = true;
    SetForegroundWindow(programA);

    Copy(MultiFormat());

    ASSERT_EQ(Clips().size(), 1u);
    EXPECT_EQ(desktop.beeps, 1);
    EXPECT_TRUE(IsIconic(w.Hwnd()));
    EXPECT_EQ(GetForegroundWindow(), programA);
    EXPECT_EQ(gPrevForeground, 0u);

    // The hotkey brings the window back.
    SendMessage(w.Hwnd(), WM_HOTKEY, 1, 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(IsIconic(w.Hwnd()));
    EXPECT_EQ(gPrevForeground, programA);
}

TEST_F(CaptureTest, AutomaticCaptureNeverOpensTheDialogNorTakesTheWindowForward)
{
    frmMain& w = Start(true);
    gOptions.EditPropAfterSnap = true;
    gOptions.SnapSound = true;
    gOptions.IconAfterSnap = false;
    AutoDetectOn = true;
    HWND inFrontOfDialog = 0;
    ScopedModalAnswerer answer([&](QDialog&) {
        inFrontOfDialog = GetForegroundWindow();
        return 0;
    });
    SetForegroundWindow(programA);

    for (int copy = 0; copy < 3; ++copy)
        Copy(MultiFormat());

    EXPECT_EQ(Clips().size(), 3u) << "every copy is captured";
    EXPECT_TRUE(ShownModals().empty());
    EXPECT_EQ(GetForegroundWindow(), programA) << "the copying program keeps the keyboard";
    EXPECT_EQ(desktop.beeps, 3);

    // By hand the option still opens the new clip's dialog in front.
    w.CaptureClip();
    ASSERT_EQ(Clips().size(), 4u);
    ASSERT_EQ(ShownModals().size(), 1u);
    EXPECT_EQ(ShownModals().front().objectName, QStringLiteral("frmClipProp"));
    EXPECT_NE(inFrontOfDialog, 0u);
    EXPECT_NE(inFrontOfDialog, programA) << "the window came forward with its dialog";
    EXPECT_EQ(desktop.beeps, 4);
}

TEST_F(CaptureTest, AutomaticCaptureMinimisesOnlyAWindowTheUserIsNotWorkingIn)
{
    frmMain& w = Start(true);
    gOptions.IconAfterSnap = true;
    gOptions.EditPropAfterSnap = false;
    AutoDetectOn = true;
    SetForegroundWindow(w.Hwnd());
    Copy(MultiFormat());
    ASSERT_EQ(Clips().size(), 1u);
    EXPECT_FALSE(IsIconic(w.Hwnd()));
    EXPECT_EQ(GetForegroundWindow(), w.Hwnd());
}

// What happens to the clipboard while the dialog after a capture by hand is open.
struct MissedChangeCase {
    const char* label;
    std::function<void(CaptureTest&, frmMain&)> duringDialog;
    std::size_t clipsWhileOpen;
    std::vector<std::string> clipsAfter; // names, in order
};

void PrintTo(const MissedChangeCase& c, std::ostream* out) { *out << c.label; }

class CaptureAfterDialog : public CaptureTest, public ::testing::WithParamInterface<MissedChangeCase> {
public:
    void CopyText(const std::string& text) { Copy({{CF_TEXT, text + std::string(1, '\0')}}); }
    using CaptureTest::Clips;
};

TEST_P(CaptureAfterDialog, ChangeMissedWhileADialogIsOpenIsCapturedOnceWhenItCloses)
{
    const MissedChangeCase c = GetParam();
    frmMain& w = Start(true);
    gOptions.EditPropAfterSnap = true;
    gOptions.NewTextMode = 1;
    std::size_t whileOpen = 0;
    bool answered = false, flagged = false;
    ScopedModalAnswerer answer([&](QDialog&) {
        if (!answered) {
            answered = true;
            flagged = gDialogOpen;
            c.duringDialog(*this, w);
            QCoreApplication::processEvents();
            whileOpen = Clips().size();
        }
        return 0;
    });

    CopyText("Erster");
    AutoDetectOn = true;
    w.CaptureClip();
    ASSERT_TRUE(answered);
    EXPECT_TRUE(flagged);
    EXPECT_EQ(whileOpen, c.clipsWhileOpen) << "nothing is captured while the dialog is open";

    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    std::vector<std::string> names;
    for (const TreeNodePtr& clip : Clips())
        names.push_back(clip->Text());
    EXPECT_EQ(names, c.clipsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CaptureAfterDialog,
    ::testing::Values(
        MissedChangeCase{"OneChange", [](CaptureTest& t, frmMain&) { static_cast<CaptureAfterDialog&>(t).CopyText("Zweiter"); },
                         1, {"Erster", "Zweiter"}},
        MissedChangeCase{"TwoChangesGiveTheLatest",
                         [](CaptureTest& t, frmMain&) {
                             auto& d = static_cast<CaptureAfterDialog&>(t);
                             d.CopyText("Zweiter");
                             d.CopyText("Dritter");
                         },
                         1, {"Erster", "Dritter"}},
        MissedChangeCase{"ReplacedByOurRestoredClip",
                         [](CaptureTest& t, frmMain& w) {
                             auto& d = static_cast<CaptureAfterDialog&>(t);
                             d.CopyText("Zweiter");
                             w.Nodes().SetSelectedItem(d.Clips().front());
                             EXPECT_TRUE(w.PrepareClipboard());
                         },
                         1, {"Erster"}},
        MissedChangeCase{"CapturedAlreadyByHand",
                         [](CaptureTest& t, frmMain& w) {
                             static_cast<CaptureAfterDialog&>(t).CopyText("Zweiter");
                             gOptions.EditPropAfterSnap = false;
                             w.CaptureClip();
                         },
                         2, {"Erster", "Zweiter"}},
        MissedChangeCase{"AutoDetectSwitchedOffMeanwhile",
                         [](CaptureTest& t, frmMain&) {
                             static_cast<CaptureAfterDialog&>(t).CopyText("Zweiter");
                             AutoDetectOn = false;
                         },
                         1, {"Erster"}}),
    [](const auto& info) { return std::string(info.param.label); });

struct NamingCase {
    const char* label;
    std::string text; // without its terminating zero
    std::int32_t maxLength;
    std::int16_t unknownFormats; // which formats of unknown content are saved
    std::string name;
};

class CaptureNaming : public CaptureTest, public ::testing::WithParamInterface<NamingCase> {};

TEST_P(CaptureNaming, NewTextModeNamesTheClipAfterItsText)
{
    const NamingCase c = GetParam();
    frmMain& w = Start();
    gOptions.NewTextMode = 1;
    gOptions.NewMaxLen = c.maxLength;
    gOptions.UnknownFormats = c.unknownFormats;
    Copy({{CF_TEXT, c.text + std::string(1, '\0')}, {CF_DIB, SmallDib()}});
    w.CaptureClip();
    ASSERT_EQ(Clips().size(), 1u);
    EXPECT_EQ(Clips().front()->Text(), c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CaptureNaming,
    ::testing::Values(NamingCase{"CutAtMaxLength", "Lorem ipsum dolor sit amet", 20, 255, "Lorem ipsum dolor si"},
                      NamingCase{"ShortTextWithoutItsZero", "Kurz", 20, 255, "Kurz"},
                      NamingCase{"OnlyBlanks", "   ", 20, 255, "   "},
                      NamingCase{"EmptyTextKeepsTheSetName", "", 20, 255, "Clip"},
                      NamingCase{"TextNotSavedKeepsTheSetName", "Lorem", 20, 4, "Clip"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CaptureTest, UnloadRendersEveryFormatSoTheClipboardKeepsCompleteData)
{
    Start();
    const Content content = MultiFormat();
    Copy(content);
    window->CaptureClip();
    window->Nodes().SetSelectedItem(Clips().front());
    ASSERT_TRUE(window->PrepareClipboard());

    const std::uint64_t loads = ClipDataLoadCount();
    window->Unload();
    EXPECT_EQ(ClipDataLoadCount(), loads + content.size()) << "every owed format was rendered";
    EXPECT_EQ(gRenderFormats, nullptr);
    window.reset();
    QCoreApplication::processEvents();

    for (const auto& [id, bytes] : content)
        EXPECT_EQ(Paste(id), bytes) << id;
}

TEST_F(CaptureTest, SetOptionsAppliesAutoDetectAndLockToTheToolbar)
{
    frmMain& w = Start();
    ASSERT_TRUE(w.ToolButton("AutoDetect") && w.ToolButton("Lock"));
    AutoDetectOn = true;
    gOptions.LockEdit = true;
    w.SetOptions();
    EXPECT_TRUE(w.ToolButton("AutoDetect")->isChecked());
    EXPECT_TRUE(AutoDetectOn);
    EXPECT_TRUE(w.ToolButton("Lock")->isChecked());

    AutoDetectOn = false;
    gOptions.LockEdit = false;
    w.SetOptions();
    EXPECT_FALSE(w.ToolButton("AutoDetect")->isChecked());
    EXPECT_FALSE(w.ToolButton("Lock")->isChecked());
    EXPECT_FALSE(w.IsLocked());
}

TEST_F(CaptureTest, PrepareClipboardWithoutAClipSelected)
{
    frmMain& w = Start();
    Copy(MultiFormat());
    w.Nodes().SetSelectedItem(nullptr);
    EXPECT_FALSE(w.PrepareClipboard());
    w.Nodes().SetSelectedItem(NodeByText("Ordner"));
    EXPECT_TRUE(w.PrepareClipboard()) << "a folder: nothing happens";
    EXPECT_EQ(GetClipboardOwner(), programA);
}

TEST_F(CaptureTest, ClipWithoutFormatsRestoresOnlyTheMarker)
{
    frmMain& w = Start();
    gOptions.UnknownFormats = 0;
    Copy(MultiFormat());
    w.CaptureClip();
    ASSERT_EQ(Clips().size(), 1u);
    std::int32_t number = 0;
    std::int16_t formats = -1;
    std::string time, info;
    ParseClipTag(Clips().front()->Tag, number, formats, time, info);
    EXPECT_EQ(formats, 0);
    EXPECT_EQ(std::filesystem::file_size(ClipFile(2)), 0u);

    w.Nodes().SetSelectedItem(Clips().front());
    ASSERT_TRUE(w.PrepareClipboard());
    EXPECT_EQ(Announced(), std::vector<UINT>{gClipFormat});
    EXPECT_EQ(w.StatusText(1), QStringLiteral("Clipboard erfolgreich gesetzt ..."));
}

} // namespace
