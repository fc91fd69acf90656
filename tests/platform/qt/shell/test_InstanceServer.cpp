#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMainWindow>
#include <QMessageBox>
#include <cerrno>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "platform/InstanceLock.h"
#include "platform/Window.h"
#include "platform/qt/shell/InstanceServer.h"
#include "platform/qt/shell/ModalSeam.h"
#include "platform/qt/shell/QtDesktop.h"
#include "platform/qt/shell/WindowHandles.h"
#include "support/TempDir.h"

using namespace platform;

namespace
{

// The asking side blocks like a later start does; the running side needs its event loop, as
// under its splash. Gives up after timeoutMs (the future then is not ready).
template <class F> auto AskAside(F ask, int timeoutMs = 20000)
{
    auto answer = std::async(std::launch::async, ask);
    const QDeadlineTimer deadline(timeoutMs);
    while (answer.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return answer;
}

ino_t InodeOf(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A socket file left by a process that died: bound, nobody listening.
void LeaveStaleSocket(const std::string& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);
}

// A client of this user's own on a raw socket, as a hostile one would be: it writes what it likes
// and reads only when told to.
class RawClient
{
public:
    explicit RawClient(const std::string& path) : fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy(path.begin(), path.end(), address.sun_path);
        connected = fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        // A server that neither reads nor drops ends the writing instead of hanging the test.
        const timeval patience{10, 0};
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    }
    ~RawClient()
    {
        if (fd >= 0) close(fd);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool isConnected() const { return connected; }

    // Writes pattern again and again until limit bytes are written or the server ends the
    // connection (then true). sent says how much the server let in.
    bool writeUntilDropped(const std::string& pattern, std::size_t limit, std::size_t& sent)
    {
        std::string chunk;
        while (chunk.size() < 65536)
            chunk += pattern;
        sent = 0;
        while (sent < limit) {
            const ssize_t put = send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            if (put < 0) return errno == EPIPE || errno == ECONNRESET;
            sent += static_cast<std::size_t>(put);
        }
        return false;
    }

    bool write(const std::string& bytes)
    {
        return send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }

    // What the server sent until it had sent expected bytes or closed the connection.
    std::string read(std::size_t expected)
    {
        std::string got;
        char buffer[4096];
        while (got.size() < expected) {
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }

    // True when the server has closed the connection (after whatever it had sent).
    bool closedByServer()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n == 0 || (n < 0 && errno == ECONNRESET)) return true;
            if (n < 0) return false;
        }
    }

private:
    int fd;
    bool connected = false;
};

class InstanceServerTest : public ::testing::Test
{
protected:
    void SetUp() override { InstallWindowHandles(); }

    std::function<LockPlace()> place() const
    {
        return [directory = runtime.path().string()] { return LockPlace{directory, {}, {}}; };
    }
    std::string lockFile() const { return LockFileIn(runtime.path().string()); }
    std::string socketFile() const { return SocketFileIn(runtime.path().string()); }

    testing_support::TempDir runtime; // 0700, as a runtime directory
};

TEST_F(InstanceServerTest, ALaterStartIsAnsweredOnceStartUpIsFinishedAndOnlyForTheExactCaption)
{
    QMainWindow window;
    {
        QtDesktop first({}, place());
        EXPECT_FALSE(first.otherInstanceRunning());
        EXPECT_EQ(first.instanceLockPlace(), runtime.path().string());
        EXPECT_TRUE(InstanceReachable(QString::fromStdString(socketFile())));

        // The running one is still starting: its main window is not there yet, and its event loop
        // has not run. The later start finds it all the same and waits for its answer.
        QtDesktop second({}, place());
        EXPECT_TRUE(second.otherInstanceRunning());
        EXPECT_EQ(second.instanceLockPlace(), "");
        auto early = AskAside([&] { return second.activateOtherInstanceWindow("Korbalo"); }, 500);
        EXPECT_NE(early.wait_for(std::chrono::milliseconds(0)), std::future_status::ready)
            << "answered before its window was there";
        window.setWindowTitle("Korbalo");
        window.show();
        window.showMinimized();
        first.startupFinished();
        auto answered = AskAside([&] { return early.get(); });
        ASSERT_EQ(answered.wait_for(std::chrono::milliseconds(0)), std::future_status::ready);
        EXPECT_TRUE(answered.get());
        EXPECT_FALSE(window.isMinimized());
        EXPECT_EQ(GetForegroundWindow(), HandleOf(&window));

        window.showMinimized();
        for (const char* other : {"korbalo", "Korbalo ", "Korbal", "", "Korbalo\nKorbalo"}) {
            EXPECT_FALSE(AskAside([&] { return second.activateOtherInstanceWindow(other); }).get()) << other;
            EXPECT_TRUE(window.isMinimized()) << other;
        }
    }
    // The running one went: its socket with it, and the lock is free.
    EXPECT_EQ(InodeOf(socketFile()), 0u);
    InstanceLock next;
    EXPECT_EQ(next.tryAcquire(lockFile()), InstanceLock::Result::Held);
}

TEST_F(InstanceServerTest, OnlyTheHolderReplacesASocketFileAndALaterStartWaitsBoundedForIt)
{
    InstanceLock holder; // a running instance before its listen
    ASSERT_EQ(holder.tryAcquire(lockFile()), InstanceLock::Result::Held);
    LeaveStaleSocket(socketFile());
    const ino_t stale = InodeOf(socketFile());

    QtDesktop waiting({}, place(), 300);
    EXPECT_TRUE(waiting.otherInstanceRunning()) << "the lock is held: another instance runs";
    EXPECT_FALSE(waiting.activateOtherInstanceWindow("Korbalo"));
    EXPECT_EQ(InodeOf(socketFile()), stale) << "a start without the lock touched the socket file";

    holder.release();
    QtDesktop next({}, place(), 300);
    EXPECT_FALSE(next.otherInstanceRunning());
    EXPECT_TRUE(InstanceReachable(QString::fromStdString(socketFile()))) << "the holder replaced the stale file";
}

TEST_F(InstanceServerTest, AHolderThatEndsWhileStartingLeavesTheLockToTheWaitingStart)
{
    InstanceLock holder;
    ASSERT_EQ(holder.tryAcquire(lockFile()), InstanceLock::Result::Held);
    std::thread ending([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        holder.release();
    });
    QtDesktop waiting({}, place());
    const bool other = waiting.otherInstanceRunning();
    ending.join();
    EXPECT_FALSE(other);
    EXPECT_EQ(waiting.instanceLockPlace(), runtime.path().string());
}

struct NoLockCase {
    const char* name;
    bool placeRefused; // else the place is fine and its lock file cannot be opened
};

class InstanceLockFailure : public InstanceServerTest, public testing::WithParamInterface<NoLockCase>
{
};

TEST_P(InstanceLockFailure, IsToldAndTheProgramRuns)
{
    const std::string directory = runtime.path().string();
    std::function<LockPlace()> choice = place();
    if (GetParam().placeRefused)
        choice = [directory] { return LockPlace{{}, directory + "/.cache/korbalo", "hat die Rechte 0777 statt 0700"}; };
    else
        ASSERT_EQ(::mkdir(lockFile().c_str(), 0700), 0);
    const std::string shown = GetParam().placeRefused ? directory + "/.cache/korbalo" : lockFile();

    ScopedModalAnswerer answer([](QDialog&) { return int(QMessageBox::Ok); });
    QtDesktop desktop({}, choice, 300);
    EXPECT_FALSE(desktop.otherInstanceRunning());
    EXPECT_EQ(desktop.instanceLockPlace(), "");
    EXPECT_FALSE(desktop.activateOtherInstanceWindow("Korbalo"));
    ASSERT_EQ(ShownModals().size(), 1u);
    const std::string text = ShownModals()[0].text.toStdString();
    EXPECT_EQ(text.rfind("Die Sperre gegen einen zweiten Programmstart konnte nicht angelegt werden: " + shown +
                             "\r\n" + shown + " ",
                         0),
              0u)
        << text;
    EXPECT_EQ(ShownModals()[0].title, "Zorvex");
}

INSTANTIATE_TEST_SUITE_P(Cases, InstanceLockFailure,
                         testing::Values(NoLockCase{"PlaceRefused", true}, NoLockCase{"LockFileUnusable", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstanceServerTest, ASocketThatCannotBeMadeIsToldAndTheLockStillKeepsOthersOut)
{
    // Longer than a local socket's name may be.
    const std::string directory = runtime.file(std::string(120, 'k'));
    ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);
    const auto longPlace = [directory] { return LockPlace{directory, {}, {}}; };

    ScopedModalAnswerer answer([](QDialog&) { return int(QMessageBox::Ok); });
    QtDesktop first({}, longPlace, 300);
    EXPECT_FALSE(first.otherInstanceRunning());
    EXPECT_EQ(first.instanceLockPlace(), directory);
    ASSERT_EQ(ShownModals().size(), 1u);
    EXPECT_EQ(ShownModals()[0].text.toStdString().rfind(
                  "Ein weiterer Programmstart kann dieses Programm nicht erreichen: " + SocketFileIn(directory), 0),
              0u)
        << ShownModals()[0].text.toStdString();

    QtDesktop second({}, longPlace, 300);
    EXPECT_TRUE(second.otherInstanceRunning());
    EXPECT_FALSE(second.activateOtherInstanceWindow("Korbalo"));
}

TEST_F(InstanceServerTest, EveryLineOfOneWriteIsAnswered)
{
    QtDesktop desktop({}, place());
    ASSERT_FALSE(desktop.otherInstanceRunning());
    desktop.startupFinished();
    RawClient client(socketFile());
    ASSERT_TRUE(client.isConnected());
    ASSERT_TRUE(client.write("PING\nACTIVATE nothing of that name\nPING\n"));
    auto answers = AskAside([&] { return client.read(6); });
    ASSERT_EQ(answers.wait_for(std::chrono::milliseconds(0)), std::future_status::ready);
    EXPECT_EQ(answers.get(), "0\n0\n0\n");
}

struct FloodCase {
    const char* name;
    std::string pattern;  // written again and again, the answers never read
    bool startupFinished; // else every activation request waits for the main window
};

class InstanceFlood : public InstanceServerTest, public testing::WithParamInterface<FloodCase>
{
};

// Whatever a client of this user writes, the running instance keeps a bounded amount of it and of
// its answers: a client that floods is dropped long before it has written the limit, and a later
// start is still answered.
TEST_P(InstanceFlood, DropsTheClientAndStillAnswersOthers)
{
    constexpr std::size_t kLimit = 16 << 20;
    QMainWindow window;
    window.setWindowTitle("Korbalo");
    window.show();
    QtDesktop first({}, place());
    ASSERT_FALSE(first.otherInstanceRunning());
    if (GetParam().startupFinished) first.startupFinished();

    RawClient flooder(socketFile());
    ASSERT_TRUE(flooder.isConnected());
    std::size_t sent = 0;
    auto dropped = AskAside([&] { return flooder.writeUntilDropped(GetParam().pattern, kLimit, sent); }, 60000);
    ASSERT_EQ(dropped.wait_for(std::chrono::milliseconds(0)), std::future_status::ready);
    EXPECT_TRUE(dropped.get()) << "not dropped after " << sent << " bytes";
    EXPECT_LT(sent, kLimit);

    first.startupFinished();
    QtDesktop second({}, place());
    ASSERT_TRUE(second.otherInstanceRunning());
    EXPECT_TRUE(AskAside([&] { return second.activateOtherInstanceWindow("Korbalo"); }).get());
}

INSTANTIATE_TEST_SUITE_P(Cases, InstanceFlood,
                         testing::Values(FloodCase{"NewlinesWithoutReadingTheAnswers", "\n", true},
                                         FloodCase{"RequestsWithoutReadingTheAnswers", "ACTIVATE Niemand\n", true},
                                         FloodCase{"RequestsWhileStarting", "ACTIVATE Korbalo\n", false},
                                         FloodCase{"OneEndlessLine", "ACTIVATE Korbalo", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InstanceServerTest, ClientsBeyondTheBoundAreRefusedUntilOthersGo)
{
    constexpr int kServed = 16; // clients served at once
    QMainWindow window;
    window.setWindowTitle("Korbalo");
    window.show();
    QtDesktop first({}, place());
    ASSERT_FALSE(first.otherInstanceRunning());
    first.startupFinished();
    {
        std::vector<std::unique_ptr<RawClient>> idle;
        for (int i = 0; i < kServed; ++i) {
            idle.push_back(std::make_unique<RawClient>(socketFile()));
            ASSERT_TRUE(idle.back()->isConnected());
        }
        RawClient beyond(socketFile());
        ASSERT_TRUE(beyond.isConnected()); // the kernel accepts it; the program ends it
        EXPECT_TRUE(AskAside([&] { return beyond.closedByServer(); }).get());
        ASSERT_TRUE(idle.front()->write("PING\n"));
        EXPECT_EQ(AskAside([&] { return idle.front()->read(2); }).get(), "0\n") << "a served client lost its place";
    }
    QtDesktop second({}, place());
    ASSERT_TRUE(second.otherInstanceRunning());
    EXPECT_TRUE(AskAside([&] { return second.activateOtherInstanceWindow("Korbalo"); }).get());
}

} // namespace
