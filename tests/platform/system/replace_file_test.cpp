// SPDX-License-Identifier: MIT
// ReplaceFileSafely: exact bytes, kept permissions, and the old file untouched whenever the write fails.
#include "platform/system/replace_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs ReplaceFileSafely and CopyFileSafely on real files and judges them by what is on disk
// afterwards as well as by the returned value. Each test makes its own TempDir, sets up the
// starting files, makes the call and reads the folder back. Several tests rely on the temporary
// file being named after the target with ".tmp" added, so a change of that name must be made here
// too.
std::vector<BYTE> Bytes(const std::string& s)
{
    return { s.begin(), s.end() };
}

// The mask drops the file type bits, so a regular file's 0100600 compares as 0600.
mode_t ModeOf(const std::filesystem::path& p)
{
    struct stat st {};
    stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

TEST(ReplaceFileSafely, WritesExactBytesAndKeepsTheMode)
{
    TempDir dir;
    // The length is given because the literal holds a zero byte, which would otherwise end the
    // string after "a".
    std::string payload("a\0b\xff\r\n", 6);
    // The old text has 28 bytes against 6 new ones, so any leftover tail would show in the
    // comparison.
    dir.Write("score.scr", "old contents that are longer");
    // 0600 differs from the 0644 that a new file gets below, so a kept mode cannot be mistaken for
    // the default.
    chmod((dir.path / "score.scr").c_str(), 0600);
    ASSERT_TRUE(ReplaceFileSafely(dir.File("score.scr"), Bytes(payload)));
    EXPECT_EQ(dir.Read("score.scr"), payload);
    EXPECT_EQ(ModeOf(dir.path / "score.scr"), 0600u);
    EXPECT_FALSE(dir.Exists("score.scr.tmp"));

    ASSERT_TRUE(ReplaceFileSafely(dir.File("fresh"), Bytes("")));
    EXPECT_EQ(dir.Read("fresh"), "");
    EXPECT_EQ(ModeOf(dir.path / "fresh"), 0644u);
}

TEST(ReplaceFileSafely, NeverWritesThroughALink)
{
    TempDir dir;
    dir.Write("real", "old");
    std::filesystem::create_symlink(dir.path / "real", dir.path / "link");
    std::filesystem::create_symlink(dir.path / "missing", dir.path / "dangling");
    EXPECT_FALSE(ReplaceFileSafely(dir.File("link"), Bytes("new")));
    // The link's target does not exist, so a check that follows links would take this name for a
    // free one.
    EXPECT_FALSE(ReplaceFileSafely(dir.File("dangling"), Bytes("new")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path / "link"));
    EXPECT_EQ(dir.Read("real"), "old");
    EXPECT_FALSE(dir.Exists("missing"));
    EXPECT_FALSE(dir.Exists("link.tmp"));

    // Links planted at the temporary name, symbolic or hard, are replaced by a fresh file, never written into.
    dir.Write("score.scr", "table");
    std::filesystem::create_symlink(dir.path / "real", dir.path / "score.scr.tmp");
    ASSERT_TRUE(ReplaceFileSafely(dir.File("score.scr"), Bytes("one")));
    // Creating the hard link throws if the name is taken, so this also proves that the previous
    // call left no temporary file.
    std::filesystem::create_hard_link(dir.path / "real", dir.path / "score.scr.tmp");
    ASSERT_TRUE(ReplaceFileSafely(dir.File("score.scr"), Bytes("two")));
    EXPECT_EQ(dir.Read("score.scr"), "two");
    EXPECT_EQ(dir.Read("real"), "old");
}

TEST(ReplaceFileSafely, KeepsTheRestOfALargeSparseFileWithoutReadingItIntoMemory)
{
    TempDir dir;
    // 190 bytes, a 16 GiB hole, then a marker: the file takes a few blocks on disk.
    const std::int64_t hole = std::int64_t(16) << 30;
    {
        std::ofstream out(dir.path / "score.scr", std::ios::binary);
        out << std::string(190, 'a');
    }
    // Growing the file this way leaves a hole: its size becomes 17179869374 bytes with almost no
    // blocks allocated.
    std::filesystem::resize_file(dir.path / "score.scr", std::uintmax_t(190 + hole));
    {
        // Opening with both in and out keeps the contents; out alone would truncate the file and
        // lose the hole.
        std::ofstream out(dir.path / "score.scr", std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(190 + hole);
        out << "end";
    }
    CFile file;
    ASSERT_TRUE(file.Open(dir.File("score.scr"), CFile::modeReadWrite));
    // The position marks where the kept part starts: the first 190 bytes come from the vector, the
    // rest from the open file.
    ASSERT_EQ(file.Seek(190, CFile::begin), 190);
    ASSERT_TRUE(ReplaceFileSafely(dir.File("score.scr"), std::vector<BYTE>(190, 'b'), &file));
    file.Close();

    struct stat st {};
    ASSERT_EQ(stat((dir.path / "score.scr").c_str(), &st), 0);
    EXPECT_EQ(std::int64_t(st.st_size), 190 + hole + 3);
    // st_blocks counts units of 512 bytes; the 1 MiB bound leaves room for file system overhead
    // but not for 16 GiB of zeros.
    EXPECT_LT(std::int64_t(st.st_blocks) * 512, std::int64_t(1) << 20) << "the hole was written out";
    CFile check;
    ASSERT_TRUE(check.Open(dir.File("score.scr"), CFile::modeRead));
    char head[191] = {};
    ASSERT_EQ(check.Read(head, 190), 190u);
    EXPECT_EQ(std::string(head, 190), std::string(190, 'b'));
    char tail[4] = {};
    // Seek returns the new position from the start: 190 + hole + 3 - 3.
    ASSERT_EQ(check.Seek(-3, CFile::end), 190 + hole);
    ASSERT_EQ(check.Read(tail, 3), 3u);
    EXPECT_STREQ(tail, "end");
}

TEST(CopyFileSafely, CopiesARegularFileAndNothingElse)
{
    TempDir dir;
    std::string bytes(200000, 'x');
    bytes[12345] = '\0';
    dir.Write("delivered", bytes);
    ASSERT_TRUE(CopyFileSafely(dir.File("delivered"), dir.File("copy")));
    EXPECT_EQ(dir.Read("copy"), bytes);

    std::filesystem::create_symlink(dir.path / "delivered", dir.path / "link");
    // The link's target was copied successfully above, so only the link itself can be the reason
    // for refusal.
    EXPECT_FALSE(CopyFileSafely(dir.File("link"), dir.File("from-link")));
    EXPECT_FALSE(CopyFileSafely(dir.File("missing"), dir.File("from-missing")));
    EXPECT_FALSE(dir.Exists("from-link"));
    EXPECT_FALSE(dir.Exists("from-missing"));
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
    // By default SIGXFSZ ends the process; when it is ignored, the write returns an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, since an unprivileged process could not raise the hard one
    // again.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, so that the limit and the handler are restored before
    // any failure is reported.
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
    // Without write permission no name can be created or renamed in the folder, while the old file
    // can still be read. TempDir gives the permission back before it cleans up.
    std::filesystem::permissions(dir.path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(ReplaceFileSafely(dir.File("score.scr"), Bytes("bad")));
    EXPECT_EQ(dir.Read("score.scr"), "good");
}

}
