// What users expect of the tree and the list: F2 renames, several rows of the list are deleted,
// moved or copied at once, Ctrl+Z brings the last delete back, "Ordner leeren", the limit of a
// profile and a copy equal to the newest clip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMimeData>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSpinBox>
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

// ---- several rows at once, Ctrl+Z ----

// Lists the container and marks the rows with these texts.
void Mark(frmMain& w, const TreeNodePtr& container, const std::vector<std::string>& texts)
{
    w.Nodes().SetSelectedItem(container);
    w.UpdateListview(true);
    std::vector<int> rows;
    for (int row = 0; row < w.lvListView->Count(); ++row)
        for (const std::string& text : texts)
            if (w.lvListView->ItemText(row, 0).toStdString() == text)
                rows.push_back(row);
    w.lvListView->SetSelectedRows(rows);
}

struct MarkedDeleteCase {
    const char* name;
    std::vector<std::string> marked; // in the list of P (d, F) or of F (a, b, c)
    bool inProfile;
    const char* question;
    const char* title;
    std::vector<int> goneFiles;
};

class MarkedDeleteTest : public ListHabitsTest, public ::testing::WithParamInterface<MarkedDeleteCase> {};

TEST_P(MarkedDeleteTest, OneQuestionDeletesEveryMarkedRowAndCtrlZBringsThemBackWithTheirFiles)
{
    const MarkedDeleteCase& c = GetParam();
    frmMain& w = Shown();
    const TreeNodePtr container = NodeByText(c.inProfile ? "P" : "F");
    const std::vector<std::string> before = TreeFile(p);

    // "Nein" changes nothing.
    Mark(w, container, c.marked);
    desktop.answerNext(platform::IDNO);
    QTest::keyClick(w.tvTreeView, Qt::Key_Delete);
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].text, c.question);
    EXPECT_EQ(desktop.shown[0].title, c.title);
    EXPECT_EQ(desktop.shown[0].style, platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2);
    EXPECT_EQ(TreeFile(p), before);

    Mark(w, container, c.marked);
    desktop.answerNext(platform::IDYES);
    QTest::keyClick(w.tvTreeView, Qt::Key_Delete);
    EXPECT_EQ(desktop.shown.size(), 2u) << "one question for all rows";
    for (const std::string& text : c.marked)
        EXPECT_FALSE(NodeByText(text)) << text;
    EXPECT_TRUE(NodeByText(c.inProfile ? "P" : "F")) << "the listed container stays";
    for (const int n : c.goneFiles)
        EXPECT_FALSE(Exists(ClipFile(n))) << n;
    EXPECT_NE(TreeFile(p), before) << "saved";

    QTest::keyClick(w.tvTreeView, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(TreeFile(p), before) << "the nodes are back in their places, saved";
    for (const int n : c.goneFiles)
        EXPECT_EQ(ReadFile(ClipFile(n)), ClipBytes("p" + std::to_string(n))) << n;
    EXPECT_FALSE(w.MenuItem("m_undo_delete")->isEnabled()) << "once only";
    for (const auto& entry : std::filesystem::directory_iterator(temp.path() / "P"))
        EXPECT_EQ(entry.path().string().find(".geloescht"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkedDeleteTest,
    ::testing::Values(
        MarkedDeleteCase{"OneClip", {"b"}, false, "Wollen Sie wirklich den Clip löschen ?", "Clip löschen", {2}},
        MarkedDeleteCase{"TwoClips", {"a", "c"}, false, "Wollen Sie wirklich die 2 markierten Clips löschen ?",
                         "Clips löschen", {1, 3}},
        MarkedDeleteCase{"FolderAndClip",
                         {"F", "d"},
                         true,
                         "Wollen Sie wirklich die 2 markierten Einträge, sowie alle untergeordneten Ordner und Clips "
                         "löschen ?",
                         "Einträge löschen",
                         {1, 2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListHabitsTest, WithoutMarkedRowsDeleteTakesTheSelectedNodeAndTheProgramsEndEmptiesTheTrash)
{
    frmMain& w = Shown();
    w.Nodes().SetSelectedItem(NodeByText("d"));
    desktop.answerNext(platform::IDYES);
    QTest::keyClick(w.tvTreeView, Qt::Key_Delete);
    EXPECT_EQ(desktop.texts(), (std::vector<std::string>{"Wollen Sie wirklich den Clip löschen ?"}));
    EXPECT_FALSE(NodeByText("d"));
    EXPECT_TRUE(Exists(ClipFile(4) + ".geloescht")) << "kept aside for Ctrl+Z";
    EXPECT_TRUE(w.MenuItem("m_undo_delete")->isEnabled());
    w.close();
    EXPECT_FALSE(Exists(ClipFile(4) + ".geloescht")) << "gone with the program";
    EXPECT_FALSE(Exists(ClipFile(4)));
}

// What a crash leaves: a file in the trash whose clip the saved tree still has (the crash came
// before the save) goes back; one whose clip the tree no longer has goes.
TEST_F(ListHabitsTest, TheNextStartSettlesWhatACrashLeftInTheTrash)
{
    std::filesystem::rename(ClipFile(2), ClipFile(2) + ".geloescht");
    WriteFile(ClipFile(9) + ".geloescht", ClipBytes("p9"));
    WriteFile(p + "C7.zvc.geloescht.txt", "fremd");
    Loaded();
    EXPECT_EQ(ReadFile(ClipFile(2)), ClipBytes("p2"));
    EXPECT_FALSE(Exists(ClipFile(2) + ".geloescht"));
    EXPECT_FALSE(Exists(ClipFile(9) + ".geloescht"));
    EXPECT_FALSE(Exists(ClipFile(9)));
    EXPECT_TRUE(Exists(p + "C7.zvc.geloescht.txt")) << "not a file of the trash";
}

// ---- several rows dragged onto the tree ----

// What the list hands to a drag of its marked rows.
std::unique_ptr<QMimeData> DragOfMarkedRows(frmMain& w)
{
    QAbstractItemView* view = w.lvListView->CurrentView();
    return std::unique_ptr<QMimeData>(view->model()->mimeData(view->selectionModel()->selectedIndexes()));
}

struct RowDropCase {
    const char* name;
    Qt::KeyboardModifiers shift;
    std::vector<std::string> folder; // F afterwards
    std::vector<std::string> profile; // P afterwards
    std::vector<int> files;          // clip files afterwards
};

class RowDropTest : public ListHabitsTest, public ::testing::WithParamInterface<RowDropCase> {};

TEST_P(RowDropTest, MarkedRowsDroppedOnAClipGoBeforeItCopiedOrWithShiftMoved)
{
    const RowDropCase& c = GetParam();
    frmMain& w = Shown();
    Mark(w, NodeByText("F"), {"a", "c"});
    const auto data = DragOfMarkedRows(w);
    const TreeNodePtr d = NodeByText("d");
    const QPoint at = w.tvTreeView->visualRect(w.tvTreeView->indexOf(d.get())).center();
    emit w.tvTreeView->dropped(data.get(), at, c.shift);

    EXPECT_TRUE(desktop.shown.empty()) << desktop.texts().front();
    EXPECT_EQ(ChildTexts(NodeByText("F")), c.folder);
    EXPECT_EQ(ChildTexts(NodeByText("P")), c.profile);
    for (const int n : c.files)
        EXPECT_TRUE(Exists(ClipFile(n))) << n;
    EXPECT_FALSE(Exists(ClipFile(c.files.back() + 1)));
}

INSTANTIATE_TEST_SUITE_P(Cases, RowDropTest,
                         ::testing::Values(RowDropCase{"Copy", Qt::NoModifier, {"a", "b", "c"}, {"F", "a", "c", "d"},
                                                       {1, 2, 3, 4, 5, 6}},
                                           RowDropCase{"Move", Qt::ShiftModifier, {"b"}, {"F", "a", "c", "d"},
                                                       {1, 2, 3, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListHabitsTest, RowsOfAnotherProgramOrOntoThemselvesAreRefused)
{
    frmMain& w = Shown();
    Mark(w, NodeByText("F"), {"a", "b"});
    const TreeNodePtr b = NodeByText("b");
    const QPoint onB = w.tvTreeView->visualRect(w.tvTreeView->indexOf(b.get())).center();
    QMimeData foreign;
    foreign.setData(QString::fromLatin1(ListViewWidget::kRowsMimeType), "1:" + QByteArray::number(b->Index()));
    emit w.tvTreeView->dropped(&foreign, onB, Qt::ShiftModifier);
    EXPECT_EQ(desktop.texts(), std::vector<std::string>{"Ablage auf diesem Eintrag ist nicht erlaubt !!!"});
    EXPECT_EQ(ChildTexts(NodeByText("F")), (std::vector<std::string>{"a", "b", "c"}));
}

// ---- "Ordner leeren" ----

struct EmptyCase {
    const char* name;
    const char* container;
    const char* command;
    const char* question;
    const char* title;
    std::vector<std::string> left; // children of P afterwards
    std::vector<int> goneFiles;
};

class EmptyContainerTest : public ListHabitsTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyContainerTest, OneQuestionEmptiesItAndCtrlZFillsItAgain)
{
    const EmptyCase& c = GetParam();
    frmMain& w = Shown();
    const std::vector<std::string> before = TreeFile(p);
    w.Nodes().SetSelectedItem(NodeByText(c.container));
    desktop.answerNext(platform::IDYES);
    w.MenuItem(c.command)->trigger();

    EXPECT_EQ(desktop.texts(), std::vector<std::string>{c.question});
    EXPECT_EQ(desktop.shown.at(0).title, c.title);
    EXPECT_TRUE(NodeByText(c.container)) << "the container itself stays";
    EXPECT_EQ(NodeByText(c.container)->Children(), 0);
    EXPECT_EQ(ChildTexts(NodeByText("P")), c.left);
    for (const int n : c.goneFiles)
        EXPECT_FALSE(Exists(ClipFile(n))) << n;

    w.MenuItem("m_undo_delete")->trigger();
    EXPECT_EQ(TreeFile(p), before);
    for (const int n : c.goneFiles)
        EXPECT_TRUE(Exists(ClipFile(n))) << n;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmptyContainerTest,
    ::testing::Values(EmptyCase{"Folder", "F", "m_struct_empty",
                                "Wollen Sie wirklich alle Ordner und Clips in diesem Ordner löschen ?", "Ordner leeren",
                                {"F", "d"}, {1, 2, 3}},
                      EmptyCase{"Profile", "P", "m_profile_empty",
                                "Wollen Sie wirklich alle Ordner und Clips in diesem Profil löschen ?", "Profil leeren",
                                {}, {1, 2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListHabitsTest, EmptyingAsksNothingForAnEmptyFolderAndNoKeepsEverything)
{
    frmMain& w = Shown();
    w.Nodes().SetSelectedItem(NodeByText("F"));
    desktop.answerNext(platform::IDNO);
    w.MenuItem("m_struct_empty")->trigger();
    EXPECT_EQ(NodeByText("F")->Children(), 3);
    w.Nodes().Add(NodeByText("P"), TreeRelation::Child, "leer", std::string(kImageStructure))->Tag = "S&";
    w.Nodes().SetSelectedItem(NodeByText("leer"));
    w.MenuItem("m_struct_empty")->trigger();
    EXPECT_EQ(desktop.shown.size(), 1u) << "an empty folder asks nothing";
}

// ---- the rules in the profile's properties ----

TEST_F(ListHabitsTest, TheProfileDialogShowsAndSetsTheProfilesRulesAndCancelKeepsThem)
{
    frmMain& w = Shown();
    w.Nodes().SetSelectedItem(NodeByText("P"));
    bool shownOff = false;
    {
        platform::ScopedModalAnswerer answer([&](QDialog& dialog) {
            shownOff = !dialog.findChild<QCheckBox*>(QStringLiteral("chkMaxClips"))->isChecked() &&
                       !dialog.findChild<QSpinBox*>(QStringLiteral("tbMaxClips"))->isEnabled() &&
                       !dialog.findChild<QCheckBox*>(QStringLiteral("chkJoinEqual"))->isChecked();
            dialog.findChild<QCheckBox*>(QStringLiteral("chkMaxClips"))->setChecked(true);
            dialog.findChild<QSpinBox*>(QStringLiteral("tbMaxClips"))->setValue(25);
            dialog.findChild<QCheckBox*>(QStringLiteral("chkJoinEqual"))->setChecked(true);
            return Confirm(dialog, {});
        });
        w.EditProfileProperties();
    }
    EXPECT_TRUE(shownOff) << "off by default";
    EXPECT_EQ(gProfiles.Item(1)->Rules, (ProfileClipRules{25, true}));

    int shownLimit = 0;
    {
        platform::ScopedModalAnswerer answer([&](QDialog& dialog) {
            shownLimit = dialog.findChild<QSpinBox*>(QStringLiteral("tbMaxClips"))->value();
            dialog.findChild<QCheckBox*>(QStringLiteral("chkMaxClips"))->setChecked(false);
            return Cancel(dialog);
        });
        w.EditProfileProperties();
    }
    EXPECT_EQ(shownLimit, 25);
    EXPECT_EQ(gProfiles.Item(1)->Rules, (ProfileClipRules{25, true})) << "Abbruch keeps them";
}

} // namespace
