#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/modMain.h"
#include "platform/qt/shell/ModalSeam.h"
#include "tree/SearchFixture.h"
#include "ui/main/FindNode.h"
#include "ui/dialogs/frmSearch.h"

using platform::ScopedModalAnswerer;
using searchtest::SearchTree;

namespace
{

template <typename T> T* Child(QWidget& parent, const char* name)
{
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Clicks where a user clicks a check box or option: on its box, not in the empty space beside it.
void Click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

QPushButton* Ok(QWidget& dialog)
{
    return Child<QPushButton>(dialog, "cb_ok");
}

// Types the search text as a user would and leaves the rest of the dialog as it is.
int TypeAndConfirm(QDialog& dialog, const char* text)
{
    auto* box = Child<QLineEdit>(dialog, "tbSearch");
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    const QString typed = QString::fromUtf8(text);
    // The test keyboard knows only ASCII keys; other characters arrive as typed text.
    for (const QChar c : typed) {
        if (c.unicode() < 0x80)
            QTest::keyClicks(box, QString(c));
        else
            box->insert(QString(c));
    }
    QTest::keyClick(box, Qt::Key_Return);
    return dialog.result();
}

TEST(frmSearch, ShowsTheSettingsAndStoresWhatOkConfirms)
{
    testing_support::TestDesktop desktop;
    SetDefaultSearchOptions();
    gSearchOptions.Text = "alt";
    gSearchOptions.Down = false;
    gSearchOptions.Elements = 2 | 4;
    gSearchOptions.Fields = 2;
    gSearchOptions.Prefix = false;

    frmSearch dialog;
    bool openWhileShown = false;
    ScopedModalAnswerer answer([&](QDialog& d) {
        openWhileShown = gDialogOpen;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Suchen"));
        EXPECT_EQ(Child<QLineEdit>(d, "tbSearch")->text(), QStringLiteral("alt"));
        EXPECT_EQ(Child<QLineEdit>(d, "tbSearch")->selectedText(), QStringLiteral("alt"));
        EXPECT_FALSE(Child<QCheckBox>(d, "chkProfile")->isChecked());
        EXPECT_TRUE(Child<QCheckBox>(d, "chkStruct")->isChecked());
        EXPECT_TRUE(Child<QCheckBox>(d, "chkClip")->isChecked());
        EXPECT_FALSE(Child<QCheckBox>(d, "chkName")->isChecked());
        EXPECT_TRUE(Child<QCheckBox>(d, "chkInfo")->isChecked());
        EXPECT_FALSE(Child<QCheckBox>(d, "chkValue")->isChecked());
        EXPECT_TRUE(Child<QRadioButton>(d, "optSearchPattern_1")->isChecked());
        EXPECT_TRUE(Child<QRadioButton>(d, "optUpDown_0")->isChecked());
        EXPECT_EQ(Child<QCheckBox>(d, "chkValue")->text(), QStringLiteral("Inhalten (Texte)"));

        Click(Child<QCheckBox>(d, "chkProfile"));
        Click(Child<QCheckBox>(d, "chkValue"));
        Click(Child<QRadioButton>(d, "optSearchPattern_0"));
        Click(Child<QRadioButton>(d, "optUpDown_1"));
        return TypeAndConfirm(d, "Brief");
    });
    platform::ExecModal(dialog);

    EXPECT_TRUE(openWhileShown);
    EXPECT_FALSE(gDialogOpen);
    EXPECT_TRUE(dialog.Result);
    EXPECT_EQ(gSearchOptions.Text, "Brief");
    EXPECT_EQ(gSearchOptions.Elements, 7);
    EXPECT_EQ(gSearchOptions.Fields, 2 | 4);
    EXPECT_TRUE(gSearchOptions.Prefix);
    EXPECT_TRUE(gSearchOptions.Down);
}

TEST(frmSearch, OkOnlyWhileTheEntriesAreValid)
{
    testing_support::TestDesktop desktop;
    SetDefaultSearchOptions();
    gSearchOptions.Text = "Tel";
    frmSearch dialog;
    ScopedModalAnswerer answer([&](QDialog& d) {
        EXPECT_TRUE(Ok(d)->isEnabled());
        auto* box = Child<QLineEdit>(d, "tbSearch");
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        EXPECT_FALSE(Ok(d)->isEnabled());
        QTest::keyClick(box, Qt::Key_Return); // does nothing
        EXPECT_TRUE(d.isVisible());
        QTest::keyClicks(box, QStringLiteral("x"));
        EXPECT_TRUE(Ok(d)->isEnabled());

        for (const char* name : {"chkProfile", "chkStruct", "chkClip"})
            Click(Child<QCheckBox>(d, name));
        EXPECT_FALSE(Ok(d)->isEnabled()) << "no kind of element";
        Click(Child<QCheckBox>(d, "chkStruct"));
        EXPECT_TRUE(Ok(d)->isEnabled());
        Click(Child<QCheckBox>(d, "chkName"));
        EXPECT_FALSE(Ok(d)->isEnabled()) << "no field";
        // Contents alone are a valid choice.
        Click(Child<QCheckBox>(d, "chkValue"));
        EXPECT_TRUE(Ok(d)->isEnabled());
        QTest::keyClick(&d, Qt::Key_Escape);
        return d.result();
    });
    platform::ExecModal(dialog);
    EXPECT_FALSE(dialog.Result);
    EXPECT_EQ(gSearchOptions.Text, "Tel") << "Abbruch keeps the settings";
    EXPECT_EQ(gSearchOptions.Fields, 1);
    EXPECT_FALSE(gDialogOpen);
}

TEST(FindNode, SearchThenContinueToTheEndOfTheTree)
{
    SearchTree tree;
    int dialogs = 0;
    ScopedModalAnswerer answer([&](QDialog& d) {
        ++dialogs;
        EXPECT_EQ(d.objectName(), QStringLiteral("frmSearch"));
        return TypeAndConfirm(d, "te");
    });
    std::vector<std::string> selected;
    const SelectFoundNode select = [&](const TreeNodePtr& node) {
        selected.push_back(node->Text());
        tree.nodes.SetSelectedItem(node);
    };

    // "&Weitersuchen" without a search text asks first.
    tree.nodes.SetSelectedItem(tree.Texte);
    EXPECT_TRUE(FindNode(nullptr, tree.tv, false, select));
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(FindNode(nullptr, tree.tv, false, select));
    EXPECT_FALSE(FindNode(nullptr, tree.tv, false, select));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(selected, (std::vector<std::string>{"Tel", "Telefonliste"}));
    ASSERT_EQ(tree.desktop.shown.size(), 1u);
    EXPECT_EQ(tree.desktop.shown[0].text, "Suchtext nicht gefunden.");
    EXPECT_EQ(tree.desktop.shown[0].title, "Zorvex");
    EXPECT_EQ(tree.nodes.SelectedItem(), tree.Telefonliste) << "no hit leaves the selection";

    // "&Suchen" always asks; a cancelled dialog searches nothing.
    ScopedModalAnswerer cancel([&](QDialog&) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(FindNode(nullptr, tree.tv, true, select));
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(tree.desktop.shown.size(), 1u);
}

TEST(FindNode, ContentSearchReadsRichText)
{
    SearchTree tree;
    tree.SetContent(tree.Notiz, {{8, "DIB", std::string(40, '\0')},
                                 {0xC010, "Rich Text Format",
                                  "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0 Sehr geehrte {\\b Frau} M\\'fcller\\par}"}});
    tree.SetContent(tree.Tel, {{13, "Unicode", testing_support::Utf16(u"Rückruf bei Frau Müller")}});
    ScopedModalAnswerer answer([&](QDialog& d) {
        Click(Child<QCheckBox>(d, "chkValue"));
        Click(Child<QRadioButton>(d, "optSearchPattern_1"));
        return TypeAndConfirm(d, "Frau Müller");
    });
    EXPECT_TRUE(FindNode(nullptr, tree.tv, true, {}));
    EXPECT_EQ(tree.nodes.SelectedItem(), tree.Tel);
    EXPECT_TRUE(FindNode(nullptr, tree.tv, false, {}));
    EXPECT_EQ(tree.nodes.SelectedItem(), tree.Notiz) << "bold run inside the rich text";
    EXPECT_EQ(RtfToPlainText("{\\rtf1 Hallo {\\*\\generator x;}Welt}").find("generator"), std::string::npos);
}

} // namespace
