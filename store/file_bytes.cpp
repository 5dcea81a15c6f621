// Reading a data file whole through CFile.
#include "store/file_bytes.h"

namespace datafiles {

// Sizes a buffer from the file's length, then trims it to what Read reports, so a short read
// leaves no padding zeros; ReadFileBytes opens the path first.
std::vector<BYTE> ReadWholeFile(CFile& file)
{
    const std::int64_t length = file.GetLength();
    std::vector<BYTE> bytes(length > 0 ? size_t(length) : 0);
    const UINT got = bytes.empty() ? 0 : file.Read(bytes.data(), UINT(bytes.size()));
    bytes.resize(got);
    return bytes;
}

std::vector<BYTE> ReadFileBytes(const CString& path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return {};
    return ReadWholeFile(file);
}

}
