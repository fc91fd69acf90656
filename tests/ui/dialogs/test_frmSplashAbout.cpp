#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QObject>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "app/modMain.h"
#include "platform/qt/shell/ModalSeam.h"
#include "support/TempDir.h"
#include "support/TestDesktop.h"
#include "ui/Version.h"
#include "ui/dialogs/frmAbout.h"
#include "ui/dialogs/frmSplash.h"

namespace
{

QString LabelText(QWidget& window, const char* name)
{
    auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
    EXPECT_NE(label, nullptr) << name;
    return label ? label->text() : QString();
}

int OpenSplashWindows()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += widget->objectName() == QStringLiteral("frmSplash") && widget->isVisible() ? 1 : 0;
    return count;
}

// Receives the addresses the about window hands to the desktop.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

// ---- the version ----------------------------------------------------------------------------

TEST(Version, IsTheBuildsMajorMinorRevisionInBothWindows)
{
    testing_support::TestDesktop desktop;
    const std::string expected = "Version " + std::to_string(kVersionMajor) + "." + std::to_string(kVersionMinor) +
                                 "." + std::to_string(kVersionRevision);
    EXPECT_EQ(VersionText(), expected);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Version \\d+\\.\\d+\\.\\d+$"))
                    .match(QString::fromStdString(VersionText()))
                    .hasMatch());

    frmSplash splash;
    EXPECT_EQ(LabelText(splash, "lblProduct"), QStringLiteral("Korbalo"));
    EXPECT_EQ(LabelText(splash, "lblVersion").toStdString(), expected);
    frmAbout about;
    EXPECT_EQ(LabelText(about, "lblTitle"), QStringLiteral("Korbalo"));
    EXPECT_EQ(LabelText(about, "lblVersion").toStdString(), expected);
}

// ---- the splash window ----------------------------------------------------------------------

enum class SplashClose { Escape, CloseLabel, Timer };

class SplashClosing : public ::testing::TestWithParam<SplashClose>
{
protected:
    void SetUp() override { gDialogOpen = false; }
    void TearDown() override { gDialogOpen = false; }
    testing_support::TestDesktop desktop;
};

TEST_P(SplashClosing, ClosesAndClearsTheDialogFlag)
{
    frmSplash splash;
    splash.SetDisplayTime(GetParam() == SplashClose::Timer ? 30 : 60000);
    splash.show();
    EXPECT_TRUE(gDialogOpen);
    switch (GetParam()) {
    case SplashClose::Escape:
        QTest::keyClick(&splash, Qt::Key_Escape);
        break;
    case SplashClose::CloseLabel:
        QTest::mouseClick(splash.findChild<QLabel*>(QStringLiteral("lblClose")), Qt::LeftButton);
        break;
    case SplashClose::Timer:
        QTest::qWait(5);
        EXPECT_TRUE(splash.isVisible()) << "not before its time";
        break;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!splash.isVisible(), 2000);
    EXPECT_FALSE(gDialogOpen);
}

INSTANTIATE_TEST_SUITE_P(Ways, SplashClosing,
                         ::testing::Values(SplashClose::Escape, SplashClose::CloseLabel, SplashClose::Timer),
                         [](const auto& info) {
                             switch (info.param) {
                             case SplashClose::Escape:
                                 return std::string("Escape");
                             case SplashClose::CloseLabel:
                                 return std::string("CloseLabel");
                             case SplashClose::Timer:
                                 return std::string("Timer");
                             }
                             return std::string();
                         });

TEST(SplashWindow, ModalAtStartModelessAndSingleFromTheMenu)
{
    testing_support::TestDesktop desktop;
    {
        platform::ScopedModalAnswerer answers([](QDialog& dialog) {
            EXPECT_TRUE(dialog.isModal());
            QTest::keyClick(&dialog, Qt::Key_Escape);
            return int(QDialog::Rejected);
        });
        ShowSplashWindow(nullptr, true);
        ASSERT_EQ(platform::ShownModals().size(), 1u);
        EXPECT_EQ(platform::ShownModals()[0].objectName, QStringLiteral("frmSplash"));
    }
    EXPECT_FALSE(gDialogOpen);

    QWidget owner;
    owner.show();
    ShowSplashWindow(&owner, false);
    ShowSplashWindow(&owner, false);
    EXPECT_EQ(OpenSplashWindows(), 1);
    auto* splash = owner.findChild<frmSplash*>();
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->isModal());
    QTest::keyClick(splash, Qt::Key_Escape);
    QTRY_COMPARE(OpenSplashWindows(), 0);
    QTRY_VERIFY(owner.findChild<frmSplash*>() == nullptr);
    EXPECT_FALSE(gDialogOpen);
}

// ---- the about window -----------------------------------------------------------------------

class AboutWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedPath = qgetenv("PATH");
        savedResourcePath = gResourcePath;
        gResourcePath = temp.str();
        std::filesystem::create_directory(temp.path() / "bin");
        qputenv("PATH", QByteArray::fromStdString(temp.file("bin")));
    }
    void TearDown() override
    {
        qputenv("PATH", savedPath);
        gResourcePath = savedResourcePath;
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        gDialogOpen = false;
    }

    // A system-information program that notes that it ran.
    void InstallProgram(const std::string& name)
    {
        const std::string path = temp.file("bin/" + name);
        temp.write("bin/" + name, "#!/bin/sh\necho ran > '" + temp.file("ran") + "'\n");
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }

    QPushButton* Button(QWidget& window, const char* name)
    {
        auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }

    testing_support::TestDesktop desktop;
    testing_support::TempDir temp;
    QByteArray savedPath;
    std::string savedResourcePath;
};

TEST_F(AboutWindow, OffersNeitherProgramNorLinkWhereThereIsNone)
{
    frmAbout about;
    about.show();
    EXPECT_TRUE(gDialogOpen);
    EXPECT_FALSE(Button(about, "cmdSysInfo")->isVisible());
    EXPECT_FALSE(Button(about, "cmdHomepage")->isVisible());
    EXPECT_TRUE(Button(about, "cmdOK")->isVisible());
    Button(about, "cmdOK")->click();
    EXPECT_FALSE(about.isVisible());
    EXPECT_FALSE(gDialogOpen);
}

TEST_F(AboutWindow, StartsTheSystemInformationProgramFoundOnThePath)
{
    InstallProgram("gnome-system-monitor");
    frmAbout about;
    about.show();
    QPushButton* sysInfo = Button(about, "cmdSysInfo");
    ASSERT_TRUE(sysInfo->isVisible());
    sysInfo->click();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QString::fromStdString(temp.file("ran"))), 5000);
    EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(AboutWindow, OpensTheDeliveredLinkWithTheDesktopsHandler)
{
    temp.write(frmAbout::kLinkFile, "[Desktop Entry]\nType=Link\nName=Korbalo\nURL=https://example.org/korbalo\n");
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    frmAbout about;
    about.show();
    QPushButton* homepage = Button(about, "cmdHomepage");
    ASSERT_TRUE(homepage->isVisible());
    homepage->click();
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened[0], QUrl(QStringLiteral("https://example.org/korbalo")));
}

TEST(AboutWindowModal, OpensThroughTheSeam)
{
    testing_support::TestDesktop desktop;
    platform::ScopedModalAnswerer answers([](QDialog& dialog) {
        EXPECT_TRUE(gDialogOpen);
        EXPECT_TRUE(dialog.isModal());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return int(QDialog::Rejected);
    });
    ShowAboutDialog(nullptr);
    ASSERT_EQ(platform::ShownModals().size(), 1u);
    EXPECT_EQ(platform::ShownModals()[0].objectName, QStringLiteral("frmAbout"));
    EXPECT_EQ(platform::ShownModals()[0].title, QStringLiteral("Info zu Korbalo"));
    EXPECT_FALSE(gDialogOpen);
}

struct LinkCase {
    const char* name;
    const char* content;
    const char* url; // "" when the file offers no address
};

class LinkFile : public ::testing::TestWithParam<LinkCase>
{
protected:
    testing_support::TempDir temp;
};

TEST_P(LinkFile, OnlyWebAddressesOfLinkEntries)
{
    temp.write("link.desktop", GetParam().content);
    const QUrl url = frmAbout::ReadLinkFileUrl(QString::fromStdString(temp.file("link.desktop")));
    EXPECT_EQ(url.toString(QUrl::FullyEncoded).toStdString(), GetParam().url);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, LinkFile,
    ::testing::Values(
        LinkCase{"Https", "[Desktop Entry]\nType=Link\nURL=https://example.org/\n", "https://example.org/"},
        LinkCase{"HttpWithCommentsAndBlanks",
                 "# Homepage\n\n[Desktop Entry]\n Type = Link \nURL = http://example.org/a\n", "http://example.org/a"},
        LinkCase{"EscapedBlank", "[Desktop Entry]\nType=Link\nURL=https://example.org/a\\sb\n",
                 "https://example.org/a%20b"},
        LinkCase{"LocalisedKeyIgnored",
                 "[Desktop Entry]\nType=Link\nURL[de]=https://example.de/\nURL=https://example.org/\n",
                 "https://example.org/"},
        LinkCase{"NotALink", "[Desktop Entry]\nType=Application\nURL=https://example.org/\nExec=sh\n", ""},
        LinkCase{"OtherGroup", "[Desktop Action x]\nType=Link\nURL=https://example.org/\n", ""},
        LinkCase{"FileScheme", "[Desktop Entry]\nType=Link\nURL=file:///etc/passwd\n", ""},
        LinkCase{"ProgramScheme", "[Desktop Entry]\nType=Link\nURL=steam://run/1\n", ""},
        LinkCase{"NoHost", "[Desktop Entry]\nType=Link\nURL=https:///nothing\n", ""},
        LinkCase{"NoUrl", "[Desktop Entry]\nType=Link\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinkFileMissing, GivesNoAddress)
{
    EXPECT_TRUE(frmAbout::ReadLinkFileUrl(QStringLiteral("/nonexistent/Korbalo-Homepage.desktop")).isEmpty());
}

TEST(LinkFileDelivered, TheBuildsLinkFileOffersAWebAddress)
{
    // The program directory of the build (KORBALO_APP_DIR) holds the delivered copy.
    const QString file =
        qEnvironmentVariable("KORBALO_APP_DIR") + QStringLiteral("/") + QString::fromLatin1(frmAbout::kLinkFile);
    if (!QFile::exists(file)) GTEST_SKIP() << "the program directory has not been assembled";
    const QUrl url = frmAbout::ReadLinkFileUrl(file);
    EXPECT_TRUE(url.scheme() == QStringLiteral("https") || url.scheme() == QStringLiteral("http"));
}

} // namespace

#include "test_frmSplashAbout.moc"
