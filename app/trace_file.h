// SPDX-License-Identifier: MIT
// The driver's trace: one line per observable event, stamped with the virtual time.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace startup {

class TraceFile {
public:
    TraceFile() = default;  // traces nothing
    // False when the file cannot be created.
    [[nodiscard]] bool Open(const std::string& path);
    bool IsOpen() const { return m_file != nullptr; }
    // Writes "T=<ms> <event>" and flushes, so a run that crashes still leaves what happened before.
    void Write(std::uint64_t ms, std::string_view event);
    // True once a line could not be written whole (a full disk): the trace is not the whole run.
    bool Failed() const { return m_failed; }

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> m_file;
    bool m_failed = false;
};

}
