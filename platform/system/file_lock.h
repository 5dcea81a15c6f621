// SPDX-License-Identifier: MIT
// An advisory lock on a lock file, held for the life of the object and released by the kernel if the process dies.
#pragma once

#include "platform/base/cstring.h"

namespace platform::system {

class FileLock {
public:
    enum class Result {
        Acquired,       // this process holds the lock now
        HeldElsewhere,  // another process holds it
        Unavailable,    // no lock file is there and none can be made (a read-only folder, say): nothing is held
        Blocked,        // something that is no lock file stands there and cannot be replaced: nothing is held
    };

    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates `path` if needed (never through a link, never blocking) and takes its exclusive lock without
    // waiting. A link, a FIFO, an empty folder or a file this user cannot open in its place is removed (never
    // what a link names) and a real lock file made instead, where the folder allows.
    [[nodiscard]] Result Acquire(const CString& path);

private:
    int m_fd = -1;
};

}
