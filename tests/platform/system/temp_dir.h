// SPDX-License-Identifier: MIT
// A fresh folder per test under the system's temporary folder, removed with everything in it afterwards.
#pragma once

#include "platform/base/cstring.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Gives a test its own folder and small helpers to fill and inspect it by plain file name. The
// constructor creates the folder and the destructor removes it, so paths from File are valid only
// while the object lives.
struct TempDir {
    std::filesystem::path path;

    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zellik-test-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir()
    {
        std::error_code ec;
        // A test may have taken away write permission, which would block the removal. The error
        // code overloads keep the destructor from throwing.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path, ec);
    }

    CString File(const std::string& name) const { return CString::FromUtf8((path / name).string()); }

    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(path / name, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(path / name); }
};
