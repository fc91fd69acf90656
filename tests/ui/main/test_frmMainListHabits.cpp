// What users expect of the tree and the list: F2 renames, several rows of the list are deleted,
// moved or copied at once, Ctrl+Z brings the last delete back, "Ordner leeren", the limit of a
// profile and a copy equal to the newest clip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/Desktop.h"
#include "ui/ProfilesFixture.h"
#include "ui/widgets/ListViewWidget.h"
#include "ui/widgets/TreeViewWidget.h"

using namespace testing_support;

namespace {

// Profile P (directory p, counter 4): folder F with clips a (C1), b (C2), c (C3), clip d (C4).
class ListHabitsTest : public ProfilesFixture {
protected:
    void SetUp() override
    {
        ProfilesFixture::SetUp();
        p = MakeProfile("P", {Folder("F", {Clip("a", 1), Clip("b", 2), Clip("c", 3)}), Clip("d", 4)}, 4);
        for (int n = 1; n <= 4; ++n)
            WriteFile(ClipFile(n), ClipBytes("p" + std::to_string(n)));
    }
    std::string ClipFile(int number) const { return p + "C" + std::to_string(number) + ".zvc"; }

    frmMain& Shown()
    {
        frmMain& w = ShownWindow();
        w.activateWindow();
        QApplication::setActiveWindow(&w);
        w.tvTreeView->setFocus();
        return w;
    }
    static std::vector<std::string> ChildTexts(const TreeNodePtr& parent)
    {
        std::vector<std::string> texts;
        for (TreeNodePtr n = parent ? parent->Child() : nullptr; n; n = n->Next())
            texts.push_back(n->Text());
        return texts;
    }

    std::string p;
};

// ---- F2 ----

TEST_F(ListHabitsTest, F2RenamesTheSelectedNodeInPlaceAndSavesItsProfile)
{
    frmMain& w = Shown();
    w.Nodes().SetSelectedItem(NodeByText("b"));
    QTest::keyClick(w.tvTreeView, Qt::Key_F2);
    auto* editor = w.tvTreeView->findChild<QLineEdit*>();
    ASSERT_TRUE(editor && editor->isVisible()) << "F2 opened no editor";
    EXPECT_EQ(editor->text(), QStringLiteral("b"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Brief an Ärzte"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor hands its text over once the key is through

    EXPECT_EQ(ChildTexts(NodeByText("F")), (std::vector<std::string>{"a", "Brief an Ärzte", "c"}));
    EXPECT_EQ(TreeFile(p)[3], "2:Brief an Ärzte:Clip") << "the tree file holds the new name";

    // Escape leaves the name; a locked structure opens no editor.
    w.Nodes().SetSelectedItem(NodeByText("a"));
    QTest::keyClick(w.tvTreeView, Qt::Key_F2);
    editor = w.tvTreeView->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("x"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(NodeByText("a"));
    w.ToolButton("Lock")->setChecked(true);
    w.tvTreeView->setFocus();
    QTest::keyClick(w.tvTreeView, Qt::Key_F2);
    const auto* lockedEditor = w.tvTreeView->findChild<QLineEdit*>();
    EXPECT_FALSE(lockedEditor && lockedEditor->isVisible()) << "renamed while locked";
}

} // namespace
