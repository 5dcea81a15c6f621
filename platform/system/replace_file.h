// Replacing a file so that a crash or a full disk never leaves a damaged file where a good one was.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <span>

// Writes `bytes` to path + ".tmp" beside it (with the old file's permissions, 0644 for a new file), syncs it
// to the disk and renames it over `path`. False on any failure; the old file is then untouched and the
// temporary file is gone.
[[nodiscard]] bool ReplaceFileSafely(const CString& path, std::span<const BYTE> bytes);
