// SPDX-License-Identifier: MIT
// FileLock: one holder at a time, the lock gone with its holder, and no lock through a link or in a read-only place.
#include "platform/system/file_lock.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::system::FileLock;
using Result = FileLock::Result;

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
        if (child == 0) {
            FileLock other;
            _exit(other.Acquire(dir.File("zellik.lock")) == Result::HeldElsewhere ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    FileLock later;
    EXPECT_EQ(later.Acquire(dir.File("zellik.lock")), Result::Acquired);
}

TEST(FileLock, ALinkOrAMissingFolderHoldsNothing)
{
    TempDir dir;
    dir.Write("elsewhere", "keep");
    std::filesystem::create_symlink(dir.path / "elsewhere", dir.path / "zellik.lock");
    FileLock viaLink;
    EXPECT_EQ(viaLink.Acquire(dir.File("zellik.lock")), Result::Unavailable);
    EXPECT_EQ(dir.Read("elsewhere"), "keep");
    FileLock missing;
    EXPECT_EQ(missing.Acquire(dir.File("no-folder/zellik.lock")), Result::Unavailable);
}

}
