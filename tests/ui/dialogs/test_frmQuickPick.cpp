// The quick pick's popup off-screen: filtering as the user types, the keys and the click that
// choose, and closing without a choice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <optional>

#include "support/ClipFileBytes.h"
#include "support/TempDir.h"
#include "tree/ClipTextIndex.h"
#include "tree/TreeNodes.h"
#include "tree/modProfile.h"
#include "ui/dialogs/frmQuickPick.h"

using testing_support::Record;
using testing_support::Utf16;

namespace {

class QuickPickTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        profile = nodes.Add("Verlauf", std::string(kImageProfile));
        profile->Tag = BuildProfileTag(100, temp.str(), false, "");
        // Captured one after another: the last one is the newest.
        const std::vector<std::pair<std::string, std::u16string>> clips{
            {"Clip", u"Grüße aus Köln"}, {"Clip", u"Rechnung März"}, {"Clip", u"Kölner Dom"},
            {"Telefon", u"0221 123"},    {"Clip", u"Einkauf"},       {"Clip", u"Mahnung"},
            {"Clip", u"sieben"},         {"Clip", u"acht"},          {"Clip", u"neun"},
            {"Clip", u"zehn"}};
        for (std::size_t i = 0; i < clips.size(); ++i) {
            const auto number = static_cast<std::int32_t>(i + 1);
            TreeNodePtr clip = nodes.Add(profile, TreeRelation::Child, clips[i].first, std::string(kImageClip));
            clip->Tag = BuildClipTag(number, 1, "01.01.2024 10:00:00", "");
            temp.write("C" + std::to_string(number) + ".zvc", Record(13, "Unicode", Utf16(clips[i].second)));
            byText[clips[i].second] = clip;
        }
        index.PutTree(profile);
        for (const ClipIndexEntry* entry : index.Unread())
            index.SetText(entry->self, entry->file, entry->stamp, ReadClipIndexText(entry->file));
        popup = new frmQuickPick(index, nullptr);
        popup->onClosed = [this](const TreeNodePtr& clip) {
            EXPECT_FALSE(closed.has_value()) << "told twice";
            closed = clip;
        };
        popup->ShowNear(QPoint(100, 100));
        QApplication::processEvents();
        search = popup->findChild<QLineEdit*>(QStringLiteral("tbQuickSearch"));
        list = popup->findChild<QListView*>(QStringLiteral("lvQuickPick"));
        ASSERT_NE(search, nullptr);
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override
    {
        delete popup.data();
        QApplication::processEvents();
    }
    std::vector<std::u16string> Rows() const
    {
        std::vector<std::u16string> rows;
        for (int row = 0; row < popup->RowCount(); ++row)
            for (const auto& [text, clip] : byText)
                if (clip == popup->ClipAt(row)) rows.push_back(text);
        return rows;
    }
    TreeNodePtr Clip(const std::u16string& text) { return byText.at(text); }
    // Typed key by key; QTest knows no keys for umlauts, so each one comes as its text.
    void Type(const QString& text)
    {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(search, &press);
        }
    }

    testing_support::TempDir temp;
    TreeNodes nodes;
    TreeNodePtr profile;
    std::map<std::u16string, TreeNodePtr> byText;
    ClipTextIndex index;
    QPointer<frmQuickPick> popup;
    QLineEdit* search = nullptr;
    QListView* list = nullptr;
    std::optional<TreeNodePtr> closed;
};

TEST_F(QuickPickTest, FiltersAsTheUserTypesNewestFirst)
{
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(search->hasFocus());
    EXPECT_EQ(popup->RowCount(), 10);
    EXPECT_EQ(popup->ClipAt(0), Clip(u"zehn"));

    Type(QStringLiteral("kö"));
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Kölner Dom", u"Grüße aus Köln"}));
    QTest::keyClick(search, Qt::Key_Backspace);
    QTest::keyClick(search, Qt::Key_Backspace);
    Type(QStringLiteral("KOLN")); // letter case and umlauts alike
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"Kölner Dom", u"Grüße aus Köln"}));
    search->clear();
    Type(QStringLiteral("telef")); // the name counts as well
    EXPECT_EQ(Rows(), (std::vector<std::u16string>{u"0221 123"}));
    Type(QStringLiteral("x"));
    EXPECT_EQ(popup->RowCount(), 0);
    QTest::keyClick(search, Qt::Key_Return); // nothing to choose: the popup stays
    EXPECT_FALSE(closed.has_value());
    EXPECT_TRUE(popup->isVisible());
}

TEST_F(QuickPickTest, ArrowsAndEnterChooseTheCurrentRow)
{
    Type(QStringLiteral("n"));
    const std::vector<std::u16string> rows = Rows();
    ASSERT_GE(rows.size(), 3u);
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Up);
    QTest::keyClick(search, Qt::Key_Up);
    QTest::keyClick(search, Qt::Key_Up); // stops at the first row
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(*closed, Clip(rows[1]));
    QApplication::processEvents();
    EXPECT_TRUE(!popup || !popup->isVisible());
}

struct DigitCase {
    const char* typed;
    Qt::KeyboardModifiers modifiers;
    char key;
    const char16_t* chosen; // nullptr: nothing is chosen
    const char* searchAfter;
};

class QuickPickDigitTest : public QuickPickTest, public ::testing::WithParamInterface<DigitCase> {};

TEST_P(QuickPickDigitTest, DigitsChooseTheirRow)
{
    Type(QString::fromUtf8(GetParam().typed));
    QTest::keyClick(search, GetParam().key, GetParam().modifiers);
    if (GetParam().chosen) {
        ASSERT_TRUE(closed.has_value());
        EXPECT_EQ(*closed, Clip(GetParam().chosen));
    } else {
        EXPECT_FALSE(closed.has_value());
        EXPECT_EQ(search->text(), QString::fromUtf8(GetParam().searchAfter));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, QuickPickDigitTest,
                         ::testing::Values(DigitCase{"", Qt::NoModifier, '1', u"zehn", ""},
                                           DigitCase{"", Qt::NoModifier, '9', u"Rechnung März", ""},
                                           DigitCase{"köl", Qt::AltModifier, '2', u"Grüße aus Köln", ""},
                                           // with a search typed, a digit is part of it
                                           DigitCase{"02", Qt::NoModifier, '2', nullptr, "022"},
                                           // a row that is not there chooses nothing
                                           DigitCase{"köl", Qt::AltModifier, '3', nullptr, "köl"}));

TEST_F(QuickPickTest, AClickChoosesItsRow)
{
    Type(QStringLiteral("köl"));
    const QRect second = list->visualRect(list->model()->index(1, 0));
    ASSERT_TRUE(second.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(*closed, Clip(u"Grüße aus Köln"));
}

TEST_F(QuickPickTest, EscapeClosesWithoutAChoice)
{
    Type(QStringLiteral("dom"));
    QTest::keyClick(search, Qt::Key_Escape);
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(*closed, nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(!popup || !popup->isVisible());
}

TEST_F(QuickPickTest, TheCurrentClipStaysCurrentWhenTheIndexChanges)
{
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Down);
    const TreeNodePtr current = popup->ClipAt(2);
    // A capture while the popup is open.
    TreeNodePtr clip = nodes.Add(profile, TreeRelation::Child, "Neu", std::string(kImageClip));
    clip->Tag = BuildClipTag(11, 1, "01.01.2024 11:00:00", "");
    index.Put(clip);
    popup->IndexChanged();
    EXPECT_EQ(popup->ClipAt(0), clip);
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(*closed, current);
}

TEST_F(QuickPickTest, AClipThatWentIsNotChosen)
{
    const TreeNodePtr newest = popup->ClipAt(0);
    nodes.Remove(newest);
    byText.erase(u"zehn");
    QTest::keyClick(search, '1');
    EXPECT_FALSE(closed.has_value()) << "a row of a clip that is gone";
}

} // namespace
