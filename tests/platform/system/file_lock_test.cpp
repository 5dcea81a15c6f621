// SPDX-License-Identifier: MIT
// FileLock: one holder at a time, the lock gone with its holder, and a real lock file in place of anything else.
#include "platform/system/file_lock.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::system::FileLock;
using Result = FileLock::Result;

// The inner scope is what releases the lock: no release call is made, so the last Acquire succeeds
// only if destroying the first holder let go of it.
TEST(FileLock, OneHolderAtATimeAndFreeAgainAfterIt)
{
    TempDir dir;
    {
        FileLock first;
        ASSERT_EQ(first.Acquire(dir.File("zellik.lock")), Result::Acquired);
        FileLock second;
        EXPECT_EQ(second.Acquire(dir.File("zellik.lock")), Result::HeldElsewhere);

        // Another process sees it held too.
        const pid_t child = fork();
        // The child reports through its exit status, since a failed EXPECT there would not reach
        // the parent. It leaves by _exit, which runs no destructors or exit handlers, so the
        // parent's objects are not torn down twice.
        if (child == 0) {
            FileLock other;
            _exit(other.Acquire(dir.File("zellik.lock")) == Result::HeldElsewhere ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // WEXITSTATUS means something only after a normal exit, so a child killed by a signal
        // fails here as well.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    FileLock later;
    EXPECT_EQ(later.Acquire(dir.File("zellik.lock")), Result::Acquired);
}

TEST(FileLock, WhatIsNoLockFileMakesWayForARealOne)
{
    struct Case {
        const char* what;
        // The makers capture nothing, so they convert to this plain pointer. ASSERT_EQ in the fifo
        // maker needs the void return, and its failure leaves only the maker, not the test.
        void (*make)(const TempDir&);
    };
    const Case cases[] = {
        { "link to a file",
          [](const TempDir& d) { std::filesystem::create_symlink(d.path / "elsewhere", d.path / "zellik.lock"); } },
        { "dangling link",
          [](const TempDir& d) { std::filesystem::create_symlink(d.path / "missing", d.path / "zellik.lock"); } },
        { "fifo", [](const TempDir& d) { ASSERT_EQ(mkfifo((d.path / "zellik.lock").c_str(), 0600), 0); } },
        { "empty folder", [](const TempDir& d) { std::filesystem::create_directory(d.path / "zellik.lock"); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        // Written before the maker runs, so the first link has a real target whose text would show
        // a write through the link.
        dir.Write("elsewhere", "keep");
        c.make(dir);
        FileLock first;
        ASSERT_EQ(first.Acquire(dir.File("zellik.lock")), Result::Acquired);
        // symlink_status does not follow links; plain status would accept a link to a regular file
        // as the lock file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir.path / "zellik.lock")));
        EXPECT_EQ(dir.Read("elsewhere"), "keep");
        // Creating the lock through the dangling link would have made this target.
        EXPECT_FALSE(dir.Exists("missing"));
        // The new file guards as any lock file does.
        FileLock second;
        EXPECT_EQ(second.Acquire(dir.File("zellik.lock")), Result::HeldElsewhere);
    }
}

TEST(FileLock, WhatCannotBeReplacedBlocksAndStays)
{
    TempDir dir;
    // The inner folder makes zellik.lock non-empty, unlike the empty folder above, which gives way
    // to a lock file.
    std::filesystem::create_directories(dir.path / "zellik.lock" / "inside");
    FileLock lock;
    EXPECT_EQ(lock.Acquire(dir.File("zellik.lock")), Result::Blocked);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path / "zellik.lock" / "inside"));
}

TEST(FileLock, AReadOnlyLockFileStillLocks)
{
    TempDir dir;
    dir.Write("zellik.lock", "");
    // This replaces all permission bits, so an ordinary user can open the file for reading only.
    std::filesystem::permissions(dir.path / "zellik.lock", std::filesystem::perms::owner_read);
    FileLock first;
    ASSERT_EQ(first.Acquire(dir.File("zellik.lock")), Result::Acquired);
    FileLock second;
    EXPECT_EQ(second.Acquire(dir.File("zellik.lock")), Result::HeldElsewhere);
}

TEST(FileLock, AMissingFolderHoldsNothing)
{
    TempDir dir;
    FileLock missing;
    EXPECT_EQ(missing.Acquire(dir.File("no-folder/zellik.lock")), Result::Unavailable);
}

}
