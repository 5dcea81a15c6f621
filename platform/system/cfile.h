// SPDX-License-Identifier: MIT
// CFile: the saved-game and best-results files, opened, read, written, sought and closed as on the device.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <cstdint>

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyNone = 0x0040,
        modeCreate = 0x1000,      // create, or truncate an existing file
        modeNoTruncate = 0x2000,  // with modeCreate: keep an existing file's bytes
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    ~CFile() { Close(); }
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Closes whatever was open first. Without modeCreate the file must exist.
    BOOL Open(const CString& path, UINT flags);
    bool IsOpen() const { return m_fd >= 0; }

    // The number of bytes read: fewer than asked at the end of the file, 0 on failure.
    UINT Read(void* buffer, UINT count);
    // False unless every byte was written.
    [[nodiscard]] bool Write(const void* buffer, UINT count);
    // The new position from the start, or -1 (position unchanged) on failure, such as a seek before the start.
    std::int64_t Seek(LONG offset, UINT from);
    std::int64_t GetLength() const;
    // The position from the start, or -1 when nothing is open.
    std::int64_t Position() const;
    // The descriptor, for the system layer's own bounded copies; -1 when nothing is open.
    int Descriptor() const { return m_fd; }
    // Pushes what was written to the disk.
    bool Flush();
    // False when the last writes could not be completed.
    bool Close();

    static bool Remove(const CString& path);
    static bool Rename(const CString& from, const CString& to);

private:
    int m_fd = -1;
};
