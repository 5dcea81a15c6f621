// SPDX-License-Identifier: MIT
// The outcome of an operation on a data file: done (with its value), or the system's reason (an errno value) why not.
#pragma once

#include <cassert>
#include <optional>
#include <utility>

namespace datafiles {

// The store's own reason beside the errno values: something other than a file (a FIFO, a device) stands there.
constexpr int kNotRegularFile = -1;
// Neither $XDG_DATA_HOME, $HOME nor the user database names a folder for the user's files.
constexpr int kNoHomeFolder = -2;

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

// A value, or the failure that kept it from being made.
template <class T> class [[nodiscard]] FileResult {
public:
    FileResult(T value) : m_value(std::move(value)), m_status(FileStatus::Done()) {}
    FileResult(FileStatus failure) : m_status(failure) { assert(!failure.Ok()); }

    bool Ok() const { return m_value.has_value(); }
    explicit operator bool() const { return Ok(); }
    int Error() const { return m_status.Error(); }
    const T& operator*() const { return *m_value; }
    const T* operator->() const { return &*m_value; }

private:
    std::optional<T> m_value;
    FileStatus m_status;
};

}
