// SPDX-License-Identifier: MIT
// LockHolder: the process that holds a lock file's lock, found in the kernel's list of locks.
#include "platform/system/file_lock.h"
#include "platform/system/lock_holder.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using platform::system::LockHolder;
using platform::system::LockHolderIn;

TEST(LockHolder, TheHolderOfThisFilesFlockAndNoOneElse)
{
    // Other kinds, other files, a waiter ("->") and a line of another shape hold nothing of it.
    const char* locks = "1: POSIX  ADVISORY  WRITE 111 08:02:4242 0 EOF\n"
                        "2: FLOCK  ADVISORY  WRITE 222 08:03:4242 0 EOF\n"
                        "3: FLOCK  ADVISORY  WRITE 333 08:02:4243 0 EOF\n"
                        "4: FLOCK  ADVISORY  WRITE 444 fd:02:4242 0 EOF\n"
                        "5: -> FLOCK  ADVISORY  WRITE 555 08:02:4242 0 EOF\n"
                        "6: FLOCK  ADVISORY  WRITE 08:02:4242\n"
                        "7: FLOCK  ADVISORY  WRITE 777 08:02:4242 0 EOF\n";
    EXPECT_EQ(LockHolderIn(locks, 8, 2, 4242), 777);
    EXPECT_EQ(LockHolderIn(locks, 0xfd, 2, 4242), 444);
    EXPECT_EQ(LockHolderIn(locks, 8, 2, 9999), std::nullopt);
    EXPECT_EQ(LockHolderIn("", 8, 2, 4242), std::nullopt);
}

TEST(LockHolder, FindsThisProcessHoldingARealLock)
{
    TempDir dir;
    const CString path = dir.File("zellik.lock");
    EXPECT_EQ(LockHolder(path), std::nullopt);  // no file yet
    {
        platform::system::FileLock lock;
        ASSERT_EQ(lock.Acquire(path), platform::system::FileLock::Result::Acquired);
        EXPECT_EQ(LockHolder(path), static_cast<int>(getpid()));
    }
    EXPECT_EQ(LockHolder(path), std::nullopt);  // the file stays, the lock went with its holder
}

}
