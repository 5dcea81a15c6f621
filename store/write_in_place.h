// SPDX-License-Identifier: MIT
// Reading and writing the data files in place, as the device did: one write of the whole content at offset 0,
// then a flush.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/system/cfile.h"
#include "store/file_status.h"

#include <span>
#include <vector>

namespace datafiles {

// At most `count` bytes from the start of the regular file `path` (fewer when it is shorter), never through a
// link and never blocking on the open. A missing file fails with ENOENT, a link with ELOOP, a folder with EISDIR,
// anything else that is not a regular file with kNotRegularFile; a read the system refuses, with its reason.
FileResult<std::vector<BYTE>> ReadStart(const CString& path, size_t count);

// Writes `bytes` over the start of the open `file` and flushes it; every byte after them stays. The file keeps
// its inode, owner and mode. A file with more than one hard link is refused (EMLINK): writing it would change
// the other names too. A write that fails part way puts the old bytes back where it can.
FileStatus WriteOverStart(CFile& file, std::span<const BYTE> bytes);

// Makes the regular file `path` hold exactly `bytes`, written in place and flushed; a missing file is created
// (mode 0644 less the umask) and removed again if its first write fails. A link (never followed), a folder,
// a FIFO or a file with more than one hard link is refused and left as it is.
FileStatus WriteWholeFile(const CString& path, std::span<const BYTE> bytes);

// Removes the name `path` (a link itself, never what it names); a missing file counts as removed.
FileStatus RemoveFile(const CString& path);

// Copies the regular file `from` (never through a link) to `to`, which must not exist yet; a failed copy
// leaves nothing at `to`. The copy goes in bounded pieces, whatever the size of `from`.
FileStatus CopyToNewFile(const CString& from, const CString& to);

}
