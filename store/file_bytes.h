// Reading a data file whole: the bytes a rewrite must keep, and the delivered table's copy.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/system/cfile.h"

#include <vector>

namespace datafiles {

// The whole file from its start, as far as it can be read; empty for an empty file.
std::vector<BYTE> ReadWholeFile(CFile& file);

// The whole file at `path`; empty when it cannot be opened.
std::vector<BYTE> ReadFileBytes(const CString& path);

}
