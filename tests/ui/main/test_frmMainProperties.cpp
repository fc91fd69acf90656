#include <QLabel>
#include <QLineEdit>

#include "ui/ProfilesFixture.h"
#include "ui/dialogs/frmClipProp.h"

using platform::ScopedModalAnswerer;
using namespace testing_support;

namespace
{

class PropertiesTest : public ProfilesFixture
{
protected:
    void SetUp() override
    {
        ProfilesFixture::SetUp();
        directory = MakeProfile("P", {Folder("F", {Clip("k", 7)})}, 7);
        Loaded();
    }
    static std::string Field(QDialog& dialog, const char* name)
    {
        auto* line = dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
        return line ? line->text().toStdString() : "<none>";
    }
    std::string directory;
};

TEST_F(PropertiesTest, ClipDialogShowsTheFileAndKeepsNumberCountAndTime)
{
    WriteFile(directory + "C7.zvc", ClipBytes("hallo")); // 4 + 2 + 4 + 4 + 6 bytes
    const TreeNodePtr clip = NodeByText("k");
    window->Nodes().SetSelectedItem(clip);
    std::string fileLine;
    {
        ScopedModalAnswerer answer([&](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("frmClipProp"));
            fileLine = Field(dialog, "tbFile");
            return Confirm(dialog, {{"tbName", "Gruß"}, {"tbInfo", "neu & anders"}});
        });
        window->EditClipProperties();
    }
    EXPECT_EQ(fileLine, "C7.zvc, 20 Bytes");
    EXPECT_EQ(clip->Text(), "Gruß");
    EXPECT_EQ(clip->Tag, "C&7,1&01.02.2024 10:20:30&neu & anders");
    EXPECT_EQ(window->GetClipFileName(clip), directory + "C7.zvc");
    EXPECT_EQ(TreeFile(directory)[2], "2:Gruß:Clip");
    EXPECT_FALSE(gProfiles.Item(1)->Changed);
}

TEST_F(PropertiesTest, ClipWithoutFileShowsSizeZeroAndOnlyClipsHaveTheDialog)
{
    window->Nodes().SetSelectedItem(NodeByText("k"));
    std::string fileLine;
    {
        ScopedModalAnswerer answer([&](QDialog& dialog) {
            fileLine = Field(dialog, "tbFile");
            return Cancel(dialog);
        });
        window->EditClipProperties();
        window->Nodes().SetSelectedItem(NodeByText("F"));
        window->EditClipProperties(); // a folder: nothing is shown
    }
    EXPECT_EQ(fileLine, "C7.zvc, 0 Bytes");
    EXPECT_EQ(NodeByText("k")->Tag, BuildClipTag(7, 1, "01.02.2024 10:20:30", ""));
}

TEST_F(PropertiesTest, FolderDialogWritesNameAndTag)
{
    const TreeNodePtr folder = NodeByText("F");
    window->Nodes().SetSelectedItem(folder);
    ScopedModalAnswerer answer([&](QDialog& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("frmStructProp"));
        EXPECT_EQ(Field(dialog, "tbName"), "F");
        return Confirm(dialog, {{"tbName", "Briefe"}, {"tbInfo", "alt"}});
    });
    window->EditFolderProperties();
    EXPECT_EQ(folder->Text(), "Briefe");
    EXPECT_EQ(folder->Tag, "S&alt");
    EXPECT_EQ(TreeFile(directory)[1], "1:Briefe:Structure");
}

TEST_F(PropertiesTest, ProfileDialogWritesBackAlsoWhenCancelledAndTheTitleFollows)
{
    const TreeNodePtr profile = NodeByText("P");
    ASSERT_EQ(window->ActiveContainer(), profile);
    window->Nodes().SetSelectedItem(profile);
    const std::string tag = profile->Tag;
    std::filesystem::remove(directory + kTreeFileName);
    {
        ScopedModalAnswerer answer([](QDialog& dialog) { return Cancel(dialog); });
        window->EditProfileProperties();
    }
    EXPECT_EQ(profile->Tag, tag);
    EXPECT_EQ(TreeFile(directory).size(), 3u); // saved again

    {
        ScopedModalAnswerer answer([&](QDialog& dialog) {
            EXPECT_EQ(dialog.objectName(), QStringLiteral("frmProfileProp"));
            EXPECT_EQ(Field(dialog, "tbDir"), directory);
            return Confirm(dialog, {{"tbName", "Privat"}, {"tbInfo", "meins"}});
        });
        window->EditProfileProperties();
    }
    EXPECT_EQ(profile->Text(), "Privat");
    EXPECT_EQ(profile->Tag, BuildProfileTag(7, directory, false, "meins"));
    EXPECT_EQ(ActiveTitle(), "Privat");
    EXPECT_EQ(TreeFile(directory)[0], "0:Privat:Profile");
}

} // namespace
