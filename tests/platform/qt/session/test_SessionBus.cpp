#include "platform/qt/session/SessionBus.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "support/TempDir.h"

namespace
{

using platform::SessionBusFound;

// A runtime directory whose "bus" is a listening socket, a plain file, or absent.
class SessionBusFoundTest : public ::testing::Test
{
protected:
    void listenAtBus()
    {
        listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const std::string path = runtime.file("bus");
        ASSERT_LT(path.size(), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::listen(listener, 1), 0);
    }
    ~SessionBusFoundTest() override
    {
        if (listener >= 0) ::close(listener);
    }
    QByteArray directory() const { return QByteArray::fromStdString(runtime.path().string()); }

    testing_support::TempDir runtime;
    int listener = -1;
};

TEST_F(SessionBusFoundTest, AnAddressCountsUnlessItIsTheOneLeadingNowhere)
{
    EXPECT_TRUE(SessionBusFound("unix:path=/run/user/1000/bus", directory()));
    EXPECT_TRUE(SessionBusFound("unix:path=/nonexistent", QByteArray()));
    EXPECT_FALSE(SessionBusFound(platform::kNoSessionBus, directory()));
}

TEST_F(SessionBusFoundTest, WithoutAnAddressOnlyASocketInTheRuntimeDirectoryCounts)
{
    EXPECT_FALSE(SessionBusFound(QByteArray(), directory()));
    EXPECT_FALSE(SessionBusFound(QByteArray(), QByteArray()));
    runtime.write("bus", "no socket");
    EXPECT_FALSE(SessionBusFound(QByteArray(), directory()));
    ::unlink(runtime.file("bus").c_str());
    listenAtBus();
    EXPECT_TRUE(SessionBusFound(QByteArray(), directory()));
    EXPECT_FALSE(SessionBusFound(QByteArray(), QByteArray())) << "no runtime directory, no place to look";
}

} // namespace
