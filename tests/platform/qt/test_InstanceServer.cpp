#include <QCoreApplication>
#include <QMainWindow>
#include <QThread>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/Window.h"
#include "platform/qt/InstanceServer.h"
#include "platform/qt/QtDesktop.h"
#include "platform/qt/WindowHandles.h"
#include "support/TempDir.h"

using namespace platform;

namespace
{

// The asking side blocks like a second process does; the serving side needs its event loop.
template <class F> auto AskAside(F ask)
{
    auto answer = std::async(std::launch::async, ask);
    while (answer.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return answer.get();
}

class InstanceServerTest : public ::testing::Test
{
protected:
    void SetUp() override { InstallWindowHandles(); }

    testing_support::TempDir runtime;
    QString name = QString::fromStdString(runtime.file("korbalo-test"));
};

TEST_F(InstanceServerTest, NoServerNoInstance)
{
    EXPECT_FALSE(InstanceAnswers(name, 300));
    EXPECT_FALSE(ActivateInstanceWindow(name, "Korbalo", 300));
    QtDesktop desktop({}, name);
    EXPECT_FALSE(desktop.otherInstanceRunning());
}

TEST_F(InstanceServerTest, AnswersTrueOnlyForExactlyTheCaptionAndRestoresThatWindow)
{
    QtDesktop desktop({}, name);
    ASSERT_TRUE(desktop.startInstanceServer());
    QMainWindow window;
    window.setWindowTitle("Korbalo");
    window.show();
    window.showMinimized();

    EXPECT_TRUE(AskAside([&] { return desktop.otherInstanceRunning(); }));
    for (const char* other : {"korbalo", "Korbalo ", "Korbal", "", "Korbalo\nKorbalo"}) {
        EXPECT_FALSE(AskAside([&] { return desktop.activateOtherInstanceWindow(other); })) << other;
        EXPECT_TRUE(window.isMinimized()) << other;
    }
    EXPECT_TRUE(AskAside([&] { return desktop.activateOtherInstanceWindow("Korbalo"); }));
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(GetForegroundWindow(), HandleOf(&window));
}

TEST_F(InstanceServerTest, SecondServerOfALiveNameRefusesAndAStaleOneIsReplaced)
{
    {
        // The running instance, with an event loop of its own as in another process.
        QThread running;
        running.start();
        auto* first = new InstanceServer(name);
        first->moveToThread(&running);
        bool listening = false;
        QMetaObject::invokeMethod(
            first, [&] { listening = first->listen(); }, Qt::BlockingQueuedConnection);
        ASSERT_TRUE(listening);

        InstanceServer second(name);
        EXPECT_FALSE(second.listen());
        EXPECT_TRUE(InstanceAnswers(name)) << "the running instance keeps its socket";
        QMetaObject::invokeMethod(
            first, [first] { delete first; }, Qt::BlockingQueuedConnection);
        running.quit();
        running.wait();
    }

    // A socket file left by a process that died: bound, nobody listening.
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = name.toLocal8Bit();
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);

    InstanceServer revived(name);
    EXPECT_TRUE(revived.listen());
    EXPECT_TRUE(AskAside([&] { return InstanceAnswers(name); }));
}

TEST(InstanceName, IsPerUser)
{
    EXPECT_TRUE(DefaultInstanceName().endsWith(QStringLiteral("korbalo-%1").arg(getuid())));
}

} // namespace
