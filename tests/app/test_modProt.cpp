#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

#include "AppFixture.h"
#include "app/modProt.h"

using app_test::AppFixture;

TEST_F(AppFixture, ProtocolLineBytes)
{
    EXPECT_TRUE(WriteProtocol("X"));
    const std::string bytes = dir.read("protokol.txt");
    EXPECT_EQ(bytes, "\"17.12.2026 10:45:03: X\"\r\n");
    EXPECT_EQ(bytes.size(), 22u + 4u); // 22 characters between the quotes, then CR LF

    EXPECT_TRUE(WriteProtocol("Größe"));
    EXPECT_EQ(dir.read("protokol.txt"), "\"17.12.2026 10:45:03: X\"\r\n\"17.12.2026 10:45:03: Gr\xf6\xdf"
                                        "e\"\r\n");

    struct stat info;
    ASSERT_EQ(stat(ProtocolFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(AppFixture, InitProtocolDeletesTheFile)
{
    dir.write("protokol.txt", "\"old\"\r\n");
    InitProtocol();
    EXPECT_FALSE(FileExists(ProtocolFile()));
    InitProtocol(); // nothing to delete: no message
    EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(AppFixture, ProtocolErrorShowsTheSystemDescription)
{
    gAppPath = dir.str() + "missing/";
    EXPECT_FALSE(WriteProtocol("X"));
    ASSERT_EQ(desktop.shown.size(), 1u);
    EXPECT_EQ(desktop.shown[0].text, std::strerror(ENOENT));
    EXPECT_EQ(desktop.shown[0].title, "Zorvex");
}
