// SPDX-License-Identifier: MIT
// The POSIX side shared by the file layers: opening regular files by UTF-16 path, whole writes, syncing.
#pragma once

#include "platform/base/cstring.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::system {

struct OpenMode {
    bool read = false;
    bool write = false;
    bool create = false;
    bool truncate = false;
    // Pictures may be links (a package may share them); data files never are, since they are written.
    bool followLinks = false;
};

// A descriptor of a regular file, or -1 for anything else: a folder, a FIFO, a device, or a symbolic link
// unless `followLinks` (then what it names must be a regular file). The open never blocks. New files get
// 0644 less the umask.
int OpenRegularFile(const CString& path, OpenMode mode);

// open(2) of `path` with `flags`, never through a link and never blocking (O_NOFOLLOW, O_NONBLOCK, O_CLOEXEC
// added), retried when interrupted; a new file gets 0644 less the umask. -1 with errno on failure.
int OpenNoFollow(const std::string& path, int flags);

// Writes every byte, retrying short writes; false on any failure.
bool WriteAll(int fd, const void* data, size_t size);

// Copies `in` from `from` to `to` (offsets in `in`) into `out` at `outAt`, in pieces of at most 64 KiB, so memory
// use does not depend on the size. Holes of a sparse file stay holes. False on any read or write failure.
bool CopyRange(int in, std::int64_t from, std::int64_t to, int out, std::int64_t outAt);

}
