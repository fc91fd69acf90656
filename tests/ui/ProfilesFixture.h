// Helpers for the tests of profiles, copy/move/delete and the property dialogs of the main window:
// clip nodes with their files made by hand, dialogs answered through the modal seam, tree files
// read back.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "MainWindowFixture.h"
#include "platform/Clipboard.h"
#include "platform/Memory.h"
#include "support/ClipFileBytes.h"
#include "ui/dialogs/frmProfileProp.h"

namespace testing_support
{

class ProfilesFixture : public MainWindowFixture
{
protected:
    void TearDown() override
    {
        frmProfileProp::ChooseDirectory = {};
        frmProfileProp::ChooseTemplate = {};
        MainWindowFixture::TearDown();
    }

    // Loaded as at start-up: the listed profiles in the tree, the active container restored.
    frmMain& Loaded() { return LoadedWindow(); }

    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // A clip file of one "Text" record, as a capture of that text writes it.
    static std::string ClipBytes(const std::string& text) { return Record(1, "Text", text + '\0'); }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
    // What a program pasting "Text" with the window reads now.
    static std::string PastedTextFor(platform::HWND reader)
    {
        if (!platform::OpenClipboard(reader))
            return "<busy>";
        const platform::HANDLE block = platform::GetClipboardData(1);
        std::string text;
        if (void* data = platform::GlobalLock(block)) {
            text.assign(static_cast<const char*>(data));
            platform::GlobalUnlock(block);
        }
        platform::CloseClipboard();
        return text;
    }

    // A clip captured into the container: the next number of its profile, a file holding bytes.
    TreeNodePtr AddClip(const TreeNodePtr& container, const std::string& text, const std::string& bytes)
    {
        std::int32_t number = 0;
        const std::string file = GetNewClipFileName(container, true, number);
        EXPECT_FALSE(file.empty());
        WriteFile(file, ClipBytes(bytes));
        TreeNodePtr node = window->Nodes().Add(container, TreeRelation::Child, text, std::string(kImageClip));
        node->Tag = BuildClipTag(number, 1, "01.02.2024 10:20:30", "info " + text);
        window->SetProfileChanged(node);
        return node;
    }

    static std::int32_t ClipNumber(const TreeNodePtr& clip)
    {
        std::int32_t number = -1;
        std::int16_t formats = 0;
        std::string time, info;
        ParseClipTag(clip->Tag, number, formats, time, info);
        return number;
    }
    static std::int32_t ClipCounter(const TreeNodePtr& profile)
    {
        std::int32_t counter = -1;
        std::string directory, info;
        bool free = false;
        ParseProfileTag(profile->Tag, counter, directory, free, info);
        return counter;
    }

    // The records of a tree file as "depth:text:image" lines, or "unreadable".
    static std::vector<std::string> TreeFile(const std::string& directory)
    {
        TreeNodes nodes;
        CTreeViewEx tree;
        tree.Init(&nodes);
        if (!tree.LoadDataFromFile(directory + kTreeFileName)) return {"unreadable"};
        std::vector<std::string> lines;
        for (std::int32_t i = 1; i <= tree.TreeData.Count && i < std::int32_t(tree.TreeData.Records.size()); ++i) {
            const TreeNodeRecord& r = tree.TreeData.Records[std::size_t(i)];
            lines.push_back(std::to_string(r.Depth) + ":" + r.Text + ":" + r.Image.text);
        }
        return lines;
    }

    std::vector<std::string> Texts() const { return desktop.texts(); }
    bool Shown(const std::string& text) const
    {
        const auto texts = desktop.texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    std::string ActiveTitle() const
    {
        QLabel* label = window->TitleLabel(0);
        return label ? label->text().toStdString() : "<no label>";
    }

    // Fills and confirms a dialog by its control names; "tbInfo" is the multi-line box.
    static int Confirm(QDialog& dialog, const std::map<std::string, std::string>& fields)
    {
        for (const auto& [name, value] : fields) {
            if (auto* line = dialog.findChild<QLineEdit*>(QString::fromStdString(name)))
                line->setText(QString::fromStdString(value));
            else if (auto* box = dialog.findChild<QPlainTextEdit*>(QString::fromStdString(name)))
                box->setPlainText(QString::fromStdString(value));
            else
                ADD_FAILURE() << "no control " << name;
        }
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("cb_ok"));
        EXPECT_TRUE(ok && ok->isEnabled());
        if (ok) ok->click();
        return dialog.result();
    }
    static int Cancel(QDialog& dialog)
    {
        if (auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("cb_cancel"))) cancel->click();
        return QDialog::Rejected;
    }
};

} // namespace testing_support
