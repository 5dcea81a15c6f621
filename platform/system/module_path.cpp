// SPDX-License-Identifier: MIT
// Reads the executable's path from /proc/self/exe, growing the buffer until the whole link fits.
#include "platform/system/module_path.h"

#include <unistd.h>

#include <string>

namespace {
CString g_overridePath;
}

void SetModulePathOverride(const CString& path)
{
    g_overridePath = path;
}

CString GetModuleFilePath()
{
    if (!g_overridePath.IsEmpty())
        return g_overridePath;
    std::string buffer(256, '\0');
    while (true) {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return {};
        // A result that fills the buffer may have been cut short: try again with more room.
        if (static_cast<size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<size_t>(n));
            return CString::FromBytes(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}
