// SPDX-License-Identifier: MIT
// The outcome of an operation on a data file: done, or the system's reason (an errno value) why not.
#pragma once

namespace datafiles {

class [[nodiscard]] FileStatus {
public:
    static FileStatus Done() { return FileStatus(0); }
    // `error` is an errno value; 0 is taken as an unknown failure, never as success.
    static FileStatus Failed(int error) { return FileStatus(error != 0 ? error : kUnknown); }

    bool Ok() const { return m_error == 0; }
    explicit operator bool() const { return Ok(); }
    // The errno value of a failure; 0 when done.
    int Error() const { return m_error; }

private:
    // EIO: the system said nothing more precise.
    static constexpr int kUnknown = 5;

    explicit FileStatus(int error) : m_error(error) {}

    int m_error;
};

}
