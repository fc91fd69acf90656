#include <QApplication>
#include <QMimeData>

#include "ui/ProfilesFixture.h"
#include "clipboard/CFormats.h"
#include "clipboard/modClipboard.h"
#include "ui/widgets/TreeViewWidget.h"

using namespace testing_support;

namespace
{

constexpr const char* kRefused = "Ablage auf diesem Eintrag ist nicht erlaubt !!!";

// Two profiles: P (directory p, counter 3) with folder F holding clips a (C1) and b (C2), folder G,
// clip c (C3); Q (directory q, counter 10) with folder H and clip z (C10).
class CopyMoveTest : public ProfilesFixture
{
protected:
    void SetUp() override
    {
        ProfilesFixture::SetUp();
        p = MakeProfile("P", {Folder("F", {Clip("a", 1), Clip("b", 2)}), Folder("G"), Clip("c", 3)}, 3);
        q = MakeProfile("Q", {Folder("H"), Clip("z", 10)}, 10);
        for (int n = 1; n <= 3; ++n)
            WriteFile(p + "C" + std::to_string(n) + ".zvc", ClipBytes("p" + std::to_string(n)));
        WriteFile(q + "C10.zvc", ClipBytes("q10"));
        Loaded();
    }

    // The clip numbers of the clip children of a node, in order.
    static std::vector<std::int32_t> Numbers(const TreeNodePtr& parent)
    {
        std::vector<std::int32_t> numbers;
        for (TreeNodePtr n = parent->Child(); n; n = n->Next())
            if (IsClipNode(n)) numbers.push_back(ClipNumber(n));
        return numbers;
    }
    static std::vector<std::string> ChildTexts(const TreeNodePtr& parent)
    {
        std::vector<std::string> texts;
        for (TreeNodePtr n = parent ? parent->Child() : nullptr; n; n = n->Next())
            texts.push_back(n->Text());
        return texts;
    }
    std::vector<std::string> TopTexts() const
    {
        std::vector<std::string> texts;
        for (TreeNodePtr n = window->Nodes().Root(); n; n = n->Next())
            texts.push_back(n->Text());
        return texts;
    }

    std::string p, q;
};

TEST_F(CopyMoveTest, CopyOfAClipWithinItsProfileGetsTheNextNumberAndItsOwnFile)
{
    const TreeNodePtr a = NodeByText("a");
    const TreeNodePtr copy = window->CopyOrMoveNode(NodeByText("G"), a, true, false);

    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Parent(), NodeByText("G"));
    EXPECT_EQ(ClipNumber(copy), 4);
    EXPECT_EQ(ReadFile(p + "C4.zvc"), ClipBytes("p1"));
    EXPECT_EQ(ReadFile(p + "C1.zvc"), ClipBytes("p1"));
    EXPECT_TRUE(a->InTree());
    EXPECT_EQ(ClipCounter(NodeByText("P")), 4);
    EXPECT_EQ(window->Nodes().SelectedItem(), copy);
    EXPECT_FALSE(gProfiles.Item(1)->Changed); // saved
    EXPECT_EQ(TreeFile(p).size(), 7u);
    EXPECT_TRUE(desktop.shown.empty()) << desktop.shown.front().text;
}

TEST_F(CopyMoveTest, MoveOfAFolderWithinItsProfileKeepsFilesAndNumbers)
{
    const TreeNodePtr f = NodeByText("F");
    const TreeNodePtr moved = window->CopyOrMoveNode(NodeByText("G"), f, true, true);

    ASSERT_TRUE(moved);
    EXPECT_FALSE(f->InTree());
    EXPECT_EQ(moved->Parent(), NodeByText("G"));
    EXPECT_EQ(Numbers(moved), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(ClipCounter(NodeByText("P")), 3);
    EXPECT_EQ(ReadFile(p + "C1.zvc"), ClipBytes("p1"));
    EXPECT_EQ(ReadFile(p + "C2.zvc"), ClipBytes("p2"));
    EXPECT_FALSE(Exists(p + "C4.zvc"));
    EXPECT_EQ(TreeFile(p), (std::vector<std::string>{"0:P:Profile", "1:G:Structure", "2:F:Structure", "3:a:Clip",
                                                     "3:b:Clip", "1:c:Clip"}));
}

TEST_F(CopyMoveTest, MoveOfAFolderIntoAnotherProfileRenumbersFromTheTargetCounter)
{
    const TreeNodePtr moved = window->CopyOrMoveNode(NodeByText("H"), NodeByText("F"), true, true);

    ASSERT_TRUE(moved);
    EXPECT_EQ(GetProfileNode(moved, false), NodeByText("Q"));
    EXPECT_EQ(Numbers(moved), (std::vector<std::int32_t>{11, 12}));
    EXPECT_EQ(ClipCounter(NodeByText("Q")), 12);
    EXPECT_EQ(ReadFile(q + "C11.zvc"), ClipBytes("p1"));
    EXPECT_EQ(ReadFile(q + "C12.zvc"), ClipBytes("p2"));
    EXPECT_FALSE(Exists(p + "C1.zvc"));
    EXPECT_FALSE(Exists(p + "C2.zvc"));
    EXPECT_TRUE(Exists(p + "C3.zvc"));
    EXPECT_EQ(TreeFile(p), (std::vector<std::string>{"0:P:Profile", "1:G:Structure", "1:c:Clip"}));
    EXPECT_EQ(TreeFile(q).size(), 6u);
    EXPECT_FALSE(gProfiles.Item(1)->Changed);
    EXPECT_FALSE(gProfiles.Item(2)->Changed);
}

TEST_F(CopyMoveTest, TheActiveContainerMovesWithItsFolder)
{
    // F inside G inside... first nest G into F, make G active, then move F to the other profile.
    window->CopyOrMoveNode(NodeByText("F"), NodeByText("G"), true, true);
    window->SetActiveContainer(NodeByText("G"));
    const TreeNodePtr within = window->CopyOrMoveNode(NodeByText("c"), NodeByText("F"), false, true);
    ASSERT_TRUE(within);
    ASSERT_TRUE(window->ActiveContainer());
    EXPECT_EQ(window->ActiveContainer()->Parent(), within);
    EXPECT_EQ(window->ActiveContainer()->Text(), "G");

    const TreeNodePtr across = window->CopyOrMoveNode(NodeByText("Q"), within, true, true);
    ASSERT_TRUE(across);
    ASSERT_TRUE(window->ActiveContainer());
    EXPECT_TRUE(window->ActiveContainer()->InTree());
    EXPECT_EQ(window->ActiveContainer()->Parent(), across);
    EXPECT_EQ(window->ActiveContainer()->Image(), TreeVariant(kImageCamera));
    EXPECT_EQ(ActiveTitle(), "G");
}

TEST_F(CopyMoveTest, ReorderingProfilesKeepsClipNumbersFilesAndTheListEntry)
{
    const TreeNodePtr q0 = NodeByText("Q");
    window->Nodes().SetSelectedItem(q0);
    window->MoveSelectedNode(true);

    EXPECT_EQ(TopTexts(), (std::vector<std::string>{"Q", "P"}));
    const TreeNodePtr moved = NodeByText("Q");
    EXPECT_FALSE(q0->InTree());
    EXPECT_EQ(Numbers(moved), std::vector<std::int32_t>{10});
    EXPECT_EQ(ClipCounter(moved), 10);
    EXPECT_EQ(ReadFile(q + "C10.zvc"), ClipBytes("q10"));
    EXPECT_FALSE(Exists(q + "C11.zvc"));
    const CProfilePtr entry = gProfiles.Item(FindProfileEntry(q));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->Node, moved);
    EXPECT_EQ(gProfiles.Item(1), entry); // the list follows, so the order survives a restart
    EXPECT_EQ(gProfiles.Count(), 2);

    window->MoveSelectedNode(false); // Q is now first of two: down to the end again
    EXPECT_EQ(TopTexts(), (std::vector<std::string>{"P", "Q"}));
    EXPECT_EQ(Numbers(NodeByText("Q")), std::vector<std::int32_t>{10});
    EXPECT_TRUE(desktop.shown.empty()) << desktop.shown.front().text;
}

TEST_F(CopyMoveTest, MovingTheFirstUpOrTheLastDownDoesNothing)
{
    const TreeNodePtr profile = NodeByText("P");
    const auto before = ChildTexts(profile);
    window->Nodes().SetSelectedItem(NodeByText("F"));
    window->MoveSelectedNode(true);
    window->Nodes().SetSelectedItem(NodeByText("c"));
    window->MoveSelectedNode(false);
    window->Nodes().SetSelectedItem(NodeByText("Q"));
    window->MoveSelectedNode(false);
    EXPECT_EQ(ChildTexts(profile), before);
    EXPECT_EQ(TopTexts(), (std::vector<std::string>{"P", "Q"}));
    EXPECT_EQ(ClipCounter(profile), 3);

    window->Nodes().SetSelectedItem(NodeByText("G"));
    window->MoveSelectedNode(false); // before the next but one; here: after the last, into the parent
    EXPECT_EQ(ChildTexts(profile), (std::vector<std::string>{"F", "c", "G"}));
    window->Nodes().SetSelectedItem(NodeByText("F"));
    window->MoveSelectedNode(false);
    EXPECT_EQ(ChildTexts(profile), (std::vector<std::string>{"c", "F", "G"}));
    EXPECT_EQ(Numbers(NodeByText("F")), (std::vector<std::int32_t>{1, 2}));
}

TEST_F(CopyMoveTest, DropRules)
{
    const TreeNodePtr P = NodeByText("P"), Q = NodeByText("Q"), F = NodeByText("F"), a = NodeByText("a");
    EXPECT_FALSE(window->CanDropNode(P, a, false, true)); // onto a descendant
    EXPECT_FALSE(window->CanDropNode(F, a, true, true));
    EXPECT_FALSE(window->CanDropNode(F, F, true, false)); // onto itself
    EXPECT_FALSE(window->CanDropNode(nullptr, F, true, false));
    EXPECT_FALSE(window->CanDropNode(F, nullptr, true, false));
    EXPECT_TRUE(window->CanDropNode(F, Q, true, false));
    EXPECT_TRUE(window->CanDropNode(a, NodeByText("z"), false, true));
    EXPECT_TRUE(window->CanDropNode(Q, P, false, true));   // reorder
    EXPECT_FALSE(window->CanDropNode(Q, P, false, false)); // a profile is never copied
    EXPECT_FALSE(window->CanDropNode(Q, P, true, true));   // nor put inside another
    EXPECT_FALSE(window->CanDropNode(Q, F, false, true));
}

TEST_F(CopyMoveTest, AMissingClipFileIsReportedAndTheCopyKeepsItsNewNumber)
{
    std::filesystem::remove(p + "C3.zvc");
    const TreeNodePtr copy = window->CopyOrMoveNode(NodeByText("G"), NodeByText("c"), true, false);
    ASSERT_TRUE(copy);
    EXPECT_EQ(ClipNumber(copy), 4);
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].text, "Fehler beim Kopieren der Datei \n\n" + p + "C3.zvc");
    EXPECT_EQ(desktop.shown[0].title, "Datei nicht gefunden");
}

TEST_F(CopyMoveTest, DeletingTheClipBeingRenderedClearsTheClipboard)
{
    gRenderFile = p + "C3.zvc";
    gRenderFormats = std::make_shared<CFormats>();
    ASSERT_TRUE(platform::OpenClipboard(window->Hwnd()));
    platform::EmptyClipboard();
    platform::SetClipboardData(1, 0); // announced, rendered from the clip file on request
    platform::CloseClipboard();

    window->DeleteNode(NodeByText("a")); // another clip: the clipboard stays
    EXPECT_EQ(gRenderFile, p + "C3.zvc");
    EXPECT_TRUE(platform::IsClipboardFormatAvailable(1));

    window->DeleteNode(NodeByText("c"));
    EXPECT_EQ(gRenderFile, "");
    EXPECT_FALSE(gRenderFormats);
    EXPECT_FALSE(platform::IsClipboardFormatAvailable(1));
}

// Drops arrive through the tree control's signal, as the desktop delivers them.
class DropTest : public CopyMoveTest
{
protected:
    void SetUp() override
    {
        CopyMoveTest::SetUp();
        ASSERT_TRUE(window->tvTreeView);
        for (const char* text : {"P", "F", "Q"})
            NodeByText(text)->SetExpanded(true);
        window->resize(800, 600);
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Destroying a window that is still shown trips the list view's icon look-up (reported).
        window->hide();
        CopyMoveTest::TearDown();
    }
    QRect Row(const TreeNodePtr& node) const
    {
        return window->tvTreeView->visualRect(window->tvTreeView->indexOf(node.get()));
    }
    QPoint OnText(const TreeNodePtr& node) const { return {Row(node).left() + 30, Row(node).center().y()}; }
    QPoint Beside(const TreeNodePtr& node) const { return {Row(node).left() + 4, Row(node).center().y()}; }
    void Drop(const QMimeData& data, QPoint at, Qt::KeyboardModifiers shift)
    {
        emit window->tvTreeView->dropped(&data, at, shift);
    }
    void DropNode(const TreeNodePtr& source, QPoint at, Qt::KeyboardModifiers shift)
    {
        std::unique_ptr<QMimeData> data(window->tvTreeView->createDragData(*source));
        Drop(*data, at, shift);
    }
};

TEST_F(DropTest, OnTheTextGoesInsideBesideTheTextGoesBefore)
{
    DropNode(NodeByText("c"), OnText(NodeByText("G")), Qt::ShiftModifier);
    EXPECT_EQ(ChildTexts(NodeByText("G")), std::vector<std::string>{"c"});
    EXPECT_EQ(ClipNumber(NodeByText("c")), 3); // moved, not copied

    DropNode(NodeByText("a"), Beside(NodeByText("G")), Qt::NoModifier);
    EXPECT_EQ(ChildTexts(NodeByText("P")), (std::vector<std::string>{"F", "a", "G"}));
    EXPECT_TRUE(NodeByText("F")->Child()->Text() == "a"); // the original stays: a copy
    EXPECT_TRUE(desktop.shown.empty()) << desktop.shown.front().text;
}

TEST_F(DropTest, RefusedDropsChangeNothing)
{
    const auto before = TreeFile(p);
    QMimeData foreign;
    foreign.setText(QStringLiteral("irgendwas"));
    Drop(foreign, OnText(NodeByText("G")), Qt::ShiftModifier);

    QMimeData otherWindow;
    const DragPayload payload = BuildDragPayload(window->tvTreeView->Window() + 1, NodeByText("c")->Index());
    otherWindow.setData(QString::fromLatin1(kDragMimeType),
                        QByteArray(reinterpret_cast<const char*>(payload.data()), qsizetype(payload.size())));
    Drop(otherWindow, OnText(NodeByText("G")), Qt::ShiftModifier);

    QMimeData shortPayload;
    shortPayload.setData(QString::fromLatin1(kDragMimeType),
                         QByteArray(reinterpret_cast<const char*>(payload.data()), 7));
    Drop(shortPayload, OnText(NodeByText("G")), Qt::ShiftModifier);

    DropNode(NodeByText("F"), OnText(NodeByText("a")), Qt::ShiftModifier); // into its own subtree

    ASSERT_EQ(desktop.shown.size(), 4u);
    for (const auto& shown : desktop.shown) {
        EXPECT_EQ(shown.text, kRefused);
        EXPECT_EQ(shown.style & platform::MB_ICONMASK, platform::MB_ICONINFORMATION);
    }
    EXPECT_EQ(TreeFile(p), before);
    EXPECT_EQ(ChildTexts(NodeByText("G")), std::vector<std::string>{});
}

} // namespace
