// ReplaceFileSafely: exact bytes, kept permissions, and the old file untouched whenever the write fails.
#include "platform/system/replace_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::vector<BYTE> Bytes(const std::string& s)
{
    return { s.begin(), s.end() };
}

mode_t ModeOf(const std::filesystem::path& p)
{
    struct stat st {};
    stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(ReplaceFileSafely, WritesExactBytesAndKeepsTheMode)
{
    TempDir dir;
    std::string payload("a\0b\xff\r\n", 6);
    dir.Write("score.scr", "old contents that are longer");
    chmod((dir.path / "score.scr").c_str(), 0600);
    ASSERT_TRUE(ReplaceFileSafely(dir.File("score.scr"), Bytes(payload)));
    EXPECT_EQ(dir.Read("score.scr"), payload);
    EXPECT_EQ(ModeOf(dir.path / "score.scr"), 0600u);
    EXPECT_FALSE(dir.Exists("score.scr.tmp"));

    ASSERT_TRUE(ReplaceFileSafely(dir.File("fresh"), Bytes("")));
    EXPECT_EQ(dir.Read("fresh"), "");
    EXPECT_EQ(ModeOf(dir.path / "fresh"), 0644u);
}

TEST(ReplaceFileSafely, ReplacesTheFileALinkNames)
{
    TempDir dir;
    dir.Write("real", "old");
    std::filesystem::create_symlink(dir.path / "real", dir.path / "link");
    ASSERT_TRUE(ReplaceFileSafely(dir.File("link"), Bytes("new")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path / "link"));
    EXPECT_EQ(dir.Read("real"), "new");
}

TEST(ReplaceFileSafely, FailureLeavesTheOldFileUntouched)
{
    TempDir dir;
    dir.Write("lastg.sav", "good");

    // The temporary name is taken by a folder: it cannot be created.
    std::filesystem::create_directory(dir.path / "lastg.sav.tmp");
    EXPECT_FALSE(ReplaceFileSafely(dir.File("lastg.sav"), Bytes("bad")));
    EXPECT_EQ(dir.Read("lastg.sav"), "good");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "lastg.sav.tmp")) << "someone else's folder stays";

    EXPECT_FALSE(ReplaceFileSafely(dir.File("no-such-folder/file"), Bytes("x")));
    EXPECT_FALSE(ReplaceFileSafely(CString::FromUtf8(dir.path.string()), Bytes("x"))) << "a folder is not replaced";
}

TEST(ReplaceFileSafely, AFailedWriteRemovesTheTemporaryFile)
{
    TempDir dir;
    dir.Write("score.scr", "good");
    // A file size limit makes the write fail part way, as a full disk would.
    rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool ok = ReplaceFileSafely(dir.File("score.scr"), std::vector<BYTE>(1000, 'x'));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(dir.Read("score.scr"), "good");
    EXPECT_FALSE(dir.Exists("score.scr.tmp"));
}

TEST(ReplaceFileSafely, ReadOnlyFolder)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    TempDir dir;
    dir.Write("score.scr", "good");
    std::filesystem::permissions(dir.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(ReplaceFileSafely(dir.File("score.scr"), Bytes("bad")));
    EXPECT_EQ(dir.Read("score.scr"), "good");
}

}
