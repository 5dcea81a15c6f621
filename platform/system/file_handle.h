// SPDX-License-Identifier: MIT
// A small Win32-like file layer for reading picture files: CreateFile, ReadFile and CloseHandle.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <cstdint>

struct FileHandleTag;
using HANDLE = FileHandleTag*;
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));

constexpr DWORD GENERIC_READ = 0x80000000;
constexpr DWORD GENERIC_WRITE = 0x40000000;
constexpr DWORD FILE_SHARE_READ = 0x00000001;
constexpr DWORD FILE_SHARE_WRITE = 0x00000002;
constexpr DWORD CREATE_ALWAYS = 2;
constexpr DWORD OPEN_EXISTING = 3;
constexpr DWORD OPEN_ALWAYS = 4;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;

// Opens a regular file without blocking; INVALID_HANDLE_VALUE on failure, also for a FIFO, a device or a folder.
// A link is followed for reading only. Sharing, security and attributes are accepted and have no effect here
// (other readers are always allowed).
HANDLE CreateFile(const CString& path, DWORD access, DWORD share, void* security, DWORD disposition, DWORD flags,
                  HANDLE templateFile);

// Reads up to `count` bytes; *read gets the number read (0 at the end of the file). FALSE on a failed read.
BOOL ReadFile(HANDLE file, void* buffer, DWORD count, DWORD* read, void* overlapped);

BOOL CloseHandle(HANDLE file);
