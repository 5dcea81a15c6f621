// SPDX-License-Identifier: MIT
// Which process holds the lock of a lock file, as the kernel lists it: a second instance finds the first.
#pragma once

#include "platform/base/cstring.h"

#include <optional>
#include <string_view>

namespace platform::system {

// The process id that holds a flock on the file `path`, from /proc/locks; nothing when none does, the file
// is missing or the kernel does not say.
[[nodiscard]] std::optional<int> LockHolder(const CString& path);

// The same from the text of /proc/locks, for the file on device major:minor with inode `inode`.
[[nodiscard]] std::optional<int> LockHolderIn(std::string_view locks, unsigned major, unsigned minor,
                                              unsigned long long inode);

}
