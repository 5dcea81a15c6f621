// The POSIX side shared by the file layers: opening regular files by UTF-16 path, whole writes, syncing.
#pragma once

#include "platform/base/cstring.h"

#include <cstddef>

namespace platform::system {

struct OpenMode {
    bool read = false;
    bool write = false;
    bool create = false;
    bool truncate = false;
};

// A descriptor of a regular file (never a folder or a device), or -1. New files get 0644 less the umask.
int OpenRegularFile(const CString& path, OpenMode mode);

// Writes every byte, retrying short writes; false on any failure.
bool WriteAll(int fd, const void* data, size_t size);

}
