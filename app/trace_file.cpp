// SPDX-License-Identifier: MIT
// Writes the driver's trace lines.
#include "app/trace_file.h"

namespace startup {

bool TraceFile::Open(const std::string& path)
{
    m_file.reset(std::fopen(path.c_str(), "w"));
    return m_file != nullptr;
}

void TraceFile::Write(std::uint64_t ms, std::string_view event)
{
    // Until Open succeeds there is no file, so the event is dropped and m_failed stays false.
    if (!m_file)
        return;
    // A string_view need not end in a null, hence the explicit length.
    if (std::fprintf(m_file.get(), "T=%llu %.*s\n", static_cast<unsigned long long>(ms), static_cast<int>(event.size()),
                     event.data())
            < 0
        || std::fflush(m_file.get()) != 0)
        m_failed = true;
}

}
