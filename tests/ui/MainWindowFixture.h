// A real main window for window tests: temporary program and profile directories, a test desktop
// that records message boxes and holds an in-memory settings store, a fresh clipboard session,
// and the windows the main window opens answered by RecordingDialogs.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLayout>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/modMain.h"
#include "clipboard/modFormatDesc.h"
#include "formatsets/modFormatSet.h"
#include "options/modOption.h"
#include "platform/Clipboard.h"
#include "platform/Settings.h"
#include "platform/qt/shell/ModalSeam.h"
#include "platform/qt/shell/WindowHandles.h"
#include "support/TempDir.h"
#include "support/TestDesktop.h"
#include "tree/CProfiles.h"
#include "tree/CTreeViewEx.h"
#include "tree/TreeData.h"
#include "tree/modDragDrop.h"
#include "tree/modProfile.h"
#include "ui/main/MainDialogs.h"
#include "ui/widgets/SplitterHandle.h"
#include "ui/main/frmMain.h"

// The main window's private event handlers, for window tests.
struct FrmMainTestAccess {
    static void SplitterDown(frmMain& w) { w.SplitterMouseDown(); }
    static void SplitterMove(frmMain& w, int x) { w.SplitterMouseMove(x); }
    static void SplitterUp(frmMain& w) { w.SplitterMouseUp(); }
    static void ToggleToolbar(frmMain& w) { w.ToggleToolbar(); }
    static void ToggleStatusBar(frmMain& w) { w.ToggleStatusBar(); }
    static void SortByColumn(frmMain& w, int column) { w.SortListByColumn(column); }
    static void ToolButtonClicked(frmMain& w, const std::string& key) { w.ToolButtonClicked(key); }
    static void ListDoubleClick(frmMain& w) { w.ListDoubleClick(); }
    static void TreeDoubleClick(frmMain& w) { w.TreeDoubleClick(); }
    static float PlaceFirstWindow(frmMain& w, const QRect& available) { return w.PlaceFirstWindow(available); }
    static void SetTrayArea(bool (*available)()) { frmMain::trayAreaAvailable = available; }
};

namespace testing_support {

// Records which window the main window asked for and answers with preset results.
class RecordingDialogs final : public MainDialogs {
public:
    std::string SelectProfileFile(QWidget*) override { return note("SelectProfileFile"), profileFile; }
    bool ShowOptions(QWidget*) override
    {
        note("ShowOptions");
        if (duringOptions)
            duringOptions();
        return optionsAccepted;
    }
    void ShowFormatSets(QWidget*) override { note("ShowFormatSets"); }
    void ShowFormatQueries(QWidget*) override { note("ShowFormatQueries"); }
    void ShowDiagnosis(QWidget*) override { note("ShowDiagnosis"); }
    void ShowFirstStart(QWidget*) override { note("ShowFirstStart"); }
    void ShowSplash(QWidget*) override { note("ShowSplash"); }
    void ShowAbout(QWidget*) override { note("ShowAbout"); }
    void FindNode(QWidget*, bool withDialog) override { note(withDialog ? "FindNode(dialog)" : "FindNode"); }

    std::vector<std::string> calls;
    std::string profileFile;
    bool optionsAccepted = false;
    std::function<void()> duringOptions;

private:
    void note(const std::string& call) { calls.push_back(call); }
};

// One node of a profile tree to write: text, tag, image and children.
struct NodeOutline {
    std::string text;
    std::string tag;
    std::string image;
    std::vector<NodeOutline> children;
};

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::InstallWindowHandles();
        platform::StartNewLogon();
        platform::ClearShownModals();
        gAppPath = temp.str();
        if (const QByteArray dir = qgetenv("KORBALO_APP_DIR"); !dir.isEmpty())
            gResourcePath = AddBackslash(dir.toStdString());
        gFormatSetFile = gAppPath + "Zorvex.zvf";
        gProductTitle = kProductTitle;
        gDebugMode = false;
        gDialogOpen = false;
        gFirstStart = false;
        gNewUser = false;
        gTraceFormatQueries = false;
        gPrevForeground = 0;
        ClearFormatSets();
        InitFormatDescs();
        RegisterDragFormat();
        RegisterClipFormat();
        SetDefaultOptions();
        SetDefaultSearchOptions();
        AutoDetectOn = false;
        InitProfiles();
    }

    void TearDown() override
    {
        window.reset();
        gProfiles.Clear();
        QCoreApplication::processEvents();
    }

    // The window, created (Initialize) on first use but not loaded.
    frmMain& Window()
    {
        if (!window) {
            window = std::make_unique<frmMain>();
            auto recorder = std::make_unique<RecordingDialogs>();
            dialogs = recorder.get();
            window->SetDialogs(std::move(recorder));
        }
        return *window;
    }

    // Created and loaded, as start-up leaves it before showing.
    frmMain& LoadedWindow()
    {
        Window().load();
        return *window;
    }

    // Loaded, shown and first painted.
    frmMain& ShownWindow()
    {
        LoadedWindow();
        window->show();
        QCoreApplication::processEvents();
        window->FirstPaint();
        return *window;
    }

    // Resizes the window and lays out its client area at once, shown or not.
    void Resize(int width, int height)
    {
        window->resize(width, height);
        // A hidden window's layout does not hear of the resize: it is told to lay out again.
        if (QLayout* frame = window->layout()) {
            frame->invalidate();
            frame->activate();
        }
        // A hidden window hears of its new size only when shown; lay the panes out now.
        float x = static_cast<float>(frmMain::Twips(window->imgSplitter->x()));
        window->SizeControls(x);
    }

    // A directory under the temporary directory, created; ends in "/".
    std::string ProfileDirectory(const std::string& name) const
    {
        std::filesystem::create_directories(temp.path() / name);
        return temp.str() + name + "/";
    }

    // Writes a profile's tree file (the profile node with the given children) into a new
    // directory and lists the profile, as a previous run would have left it. Returns the directory.
    std::string MakeProfile(const std::string& name, const std::vector<NodeOutline>& children = {},
                            std::int32_t clipCounter = 1)
    {
        const std::string directory = ProfileDirectory(name);
        WriteProfileTree(directory, name, children, clipCounter);
        gProfiles.Add(name, directory, false, nullptr);
        return directory;
    }

    // The tree file of a profile, replaced as another program replaces it (beside it, renamed over it).
    static void WriteProfileTree(const std::string& directory, const std::string& name,
                                 const std::vector<NodeOutline>& children, std::int32_t clipCounter = 1)
    {
        TreeNodes nodes;
        CTreeViewEx tree;
        tree.Init(&nodes);
        TreeNodePtr root = nodes.Add(name, std::string(kImageProfile));
        root->Tag = BuildProfileTag(clipCounter, directory, false, "");
        std::function<void(const TreeNodePtr&, const std::vector<NodeOutline>&)> addChildren =
            [&](const TreeNodePtr& parent, const std::vector<NodeOutline>& outlines) {
                for (const NodeOutline& outline : outlines) {
                    TreeNodePtr node = nodes.Add(parent, TreeRelation::Child, outline.text, outline.image);
                    node->Tag = outline.tag;
                    addChildren(node, outline.children);
                }
            };
        addChildren(root, children);
        EXPECT_TRUE(tree.BuildTreeData(root));
        EXPECT_TRUE(tree.SaveDataToFile(directory + kTreeFileName));
        tree.ReleaseData();
    }

    static NodeOutline Folder(const std::string& text, std::vector<NodeOutline> children = {})
    {
        return {text, "S&", kImageStructure, std::move(children)};
    }
    static NodeOutline Clip(const std::string& text, std::int32_t number)
    {
        return {text, BuildClipTag(number, 1, "01.02.2024 10:20:30", ""), kImageClip, {}};
    }

    // The first node of the window's tree whose text is text (depth-first), or none.
    TreeNodePtr NodeByText(const std::string& text)
    {
        for (TreeNodePtr node = window->TreeEx().FirstNode(); node; node = window->TreeEx().NextNode(node, false))
            if (node->Text() == text)
                return node;
        return nullptr;
    }

    std::string Setting(const std::string& key, const std::string& fallback = "<none>")
    {
        return platform::GetSetting(kAppTitle, "Settings", key, fallback);
    }
    void PutSetting(const std::string& key, const std::string& value)
    {
        platform::SaveSetting(kAppTitle, "Settings", key, value);
    }

    TempDir temp;
    TestDesktop desktop;
    std::unique_ptr<frmMain> window;
    RecordingDialogs* dialogs = nullptr;
};

} // namespace testing_support
