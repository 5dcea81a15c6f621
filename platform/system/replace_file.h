// SPDX-License-Identifier: MIT
// Replacing a file so that a crash or a full disk never leaves a damaged file where a good one was.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/system/cfile.h"

#include <span>

// Writes `bytes`, then whatever `rest` holds from its current position to its end (copied in bounded pieces,
// holes kept), to path + ".tmp" beside it with the old file's permissions (0644 for a new file), syncs it to
// the disk and renames it over `path`. `path` must name a regular file or nothing: a link (never followed),
// a folder or anything else is refused. False on any failure; the old file is then untouched and the
// temporary file is gone.
[[nodiscard]] bool ReplaceFileSafely(const CString& path, std::span<const BYTE> bytes, const CFile* rest = nullptr);

// A copy of the regular file `from` (never through a link) as `to`, made in the same safe way.
[[nodiscard]] bool CopyFileSafely(const CString& from, const CString& to);
