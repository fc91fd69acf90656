#include <gtest/gtest.h>

#include <cerrno>

#include "app/modFileIO.h"
#include "support/TempDir.h"
#include "support/TestDesktop.h"

using testing_support::TempDir;
using testing_support::TestDesktop;

class FileIO : public testing::Test
{
protected:
    TestDesktop desktop;
    TempDir dir;
};

TEST_F(FileIO, FileHeldForWritingCannotBeOpenedForWriting)
{
    dir.write("C1.zvc", "record");
    FILEHANDLE writer = CreateFileHandle(dir.file("C1.zvc"), true);
    ASSERT_NE(writer, 0);
    EXPECT_EQ(CreateFileHandle(dir.file("C1.zvc"), true), 0);
    EXPECT_EQ(desktop.texts(),
              std::vector<std::string>{"CreateFile fehlgeschlagen mit Fehlercode: " + std::to_string(EAGAIN)});
    EXPECT_EQ(desktop.shown[0].title, "Zorvex");
    EXPECT_EQ(desktop.shown[0].style, platform::MB_OK);
    CloseClipFile(writer);
    EXPECT_EQ(writer, 0);
}

TEST_F(FileIO, MissingDirectoryOrFileShowsTheErrorNumber)
{
    EXPECT_EQ(CreateFileHandle(dir.file("Daten/C1.zvc"), true), 0);
    EXPECT_EQ(CreateFileHandle(dir.file("C1.zvc"), false), 0);
    EXPECT_EQ(OpenClipFile(dir.file("C2.zvc"), false, false), 0);
    const std::string message = "CreateFile fehlgeschlagen mit Fehlercode: " + std::to_string(ENOENT);
    EXPECT_EQ(desktop.texts(), (std::vector<std::string>{message, message, message}));
}

TEST_F(FileIO, MustExistOnMissingFileGivesZeroSilently)
{
    EXPECT_EQ(OpenClipFile(dir.file("C1.zvc"), false, true), 0);
    EXPECT_EQ(OpenClipFile(dir.file("none/C1.zvc"), true, true), 0);
    EXPECT_EQ(OpenClipFile("", false, true), 0);
    EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(FileIO, WriteThenReadThroughTheWrappers)
{
    FILEHANDLE file = OpenClipFile(dir.file("C1.zvc"), true, false);
    ASSERT_NE(file, 0);
    std::uint32_t count = 0;
    ASSERT_TRUE(platform::WriteFile(file, "abcdef", 6, count));
    EXPECT_EQ(GetFilePos(file), 6);
    CloseClipFile(file);

    file = OpenClipFile(dir.file("C1.zvc"), false, true);
    ASSERT_NE(file, 0);
    EXPECT_EQ(SetFilePos(file, 2), 2);
    char bytes[4] = {};
    ASSERT_TRUE(platform::ReadFile(file, bytes, 3, count));
    EXPECT_EQ(std::string(bytes, count), "cde");
    EXPECT_EQ(GetFilePos(file), 5);
    EXPECT_EQ(SetFilePos(file, -1), -1);
    CloseFileHandle(file);
    EXPECT_FALSE(platform::CloseHandle(file)); // already closed
    EXPECT_TRUE(desktop.shown.empty());
}

TEST_F(FileIO, CloseClipFileOnZeroDoesNothing)
{
    FILEHANDLE file = 0;
    CloseClipFile(file);
    EXPECT_EQ(file, 0);
    EXPECT_TRUE(desktop.shown.empty());
}
