// SPDX-License-Identifier: MIT
// CFile's open modes, counts, seeks and removal, the Win32-like read handles, and the module path.
#include "platform/system/cfile.h"
#include "platform/system/file_handle.h"
#include "platform/system/module_path.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(CFileTest, OpenModes)
{
    TempDir dir;
    CFile f;
    EXPECT_FALSE(f.Open(dir.File("missing"), CFile::modeRead));
    EXPECT_FALSE(f.Open(dir.File("missing"), CFile::modeReadWrite));
    EXPECT_FALSE(dir.Exists("missing")) << "read-write must not create";
    EXPECT_FALSE(f.Open(CString::FromUtf8(dir.path.string()), CFile::modeRead)) << "a folder is not a file";

    dir.Write("old", "0123456789");
    ASSERT_TRUE(f.Open(dir.File("old"), CFile::modeCreate | CFile::modeWrite));
    EXPECT_EQ(f.GetLength(), 0) << "create truncates";
    EXPECT_TRUE(f.Write("ab", 2));
    EXPECT_TRUE(f.Close());
    EXPECT_EQ(dir.Read("old"), "ab");

    ASSERT_TRUE(f.Open(dir.File("new"), CFile::modeCreate | CFile::modeWrite));
    f.Close();
    EXPECT_TRUE(dir.Exists("new"));

    // Read-write keeps the bytes and writes over them in place.
    dir.Write("rw", "abcdef");
    ASSERT_TRUE(f.Open(dir.File("rw"), CFile::modeReadWrite));
    char c = 0;
    EXPECT_EQ(f.Read(&c, 1), 1u);
    EXPECT_TRUE(f.Write("XY", 2));
    f.Close();
    EXPECT_EQ(dir.Read("rw"), "aXYdef");

    // A file opened only for reading refuses writes.
    ASSERT_TRUE(f.Open(dir.File("rw"), CFile::modeRead));
    EXPECT_FALSE(f.Write("Z", 1));
}

TEST(CFileTest, LinksFifosAndDevicesAreFilesThatCannotBeOpened)
{
    // Each open must return at once: a FIFO without a writer would block a plain open for ever.
    TempDir dir;
    dir.Write("real", "secret");
    std::filesystem::create_symlink(dir.path / "real", dir.path / "link");
    std::filesystem::create_symlink(dir.path / "missing", dir.path / "dangling");
    ASSERT_EQ(mkfifo((dir.path / "fifo").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", dir.path / "device");
    const UINT modes[] = { CFile::modeRead, CFile::modeReadWrite, CFile::modeCreate | CFile::modeWrite,
                           CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite };
    auto readHandle = [&](const char* name) {
        return CreateFile(dir.File(name), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                          nullptr);
    };
    for (const char* name : { "link", "dangling", "fifo", "device" }) {
        for (UINT mode : modes) {
            CFile f;
            EXPECT_FALSE(f.Open(dir.File(name), mode)) << name << " mode " << mode;
        }
    }
    // Pictures are only read: a link to a regular file is followed, a link to anything else is still refused.
    for (const char* name : { "dangling", "fifo", "device" })
        EXPECT_EQ(readHandle(name), INVALID_HANDLE_VALUE) << name;
    HANDLE picture = readHandle("link");
    ASSERT_NE(picture, INVALID_HANDLE_VALUE);
    CloseHandle(picture);
    EXPECT_EQ(dir.Read("real"), "secret");
    EXPECT_FALSE(dir.Exists("missing"));

    // A regular file opened this way reads and writes as usual (the open did not leave it non-blocking).
    CFile f;
    ASSERT_TRUE(f.Open(dir.File("real"), CFile::modeRead));
    char buffer[6] = {};
    EXPECT_EQ(f.Read(buffer, 6), 6u);
}

TEST(CFileTest, ReadCountsAndSeeks)
{
    TempDir dir;
    std::string bytes;
    for (int i = 0; i < 40; ++i)
        bytes += static_cast<char>('A' + i % 26);
    dir.Write("table", bytes);
    CFile f;
    ASSERT_TRUE(f.Open(dir.File("table"), CFile::modeReadWrite));
    EXPECT_EQ(f.GetLength(), 40);

    char record[19];
    EXPECT_EQ(f.Read(record, 15), 15u);
    EXPECT_EQ(f.Read(record + 15, 4), 4u);
    // Back to the start of the record just read.
    EXPECT_EQ(f.Seek(-19, CFile::current), 0);
    char again[19];
    EXPECT_EQ(f.Read(again, 19), 19u);
    EXPECT_EQ(std::string(again, 19), std::string(record, 19));

    EXPECT_EQ(f.Seek(-5, CFile::end), 35);
    char tail[10];
    EXPECT_EQ(f.Read(tail, 10), 5u) << "a read past the end counts only what was there";
    EXPECT_EQ(f.Read(tail, 10), 0u);
    EXPECT_EQ(f.Seek(-1, CFile::begin), -1) << "before the start fails";
    EXPECT_EQ(f.Seek(0, CFile::current), 40) << "and leaves the position alone";
}

TEST(CFileTest, RemoveAndRename)
{
    TempDir dir;
    dir.Write("a", "x");
    EXPECT_TRUE(CFile::Rename(dir.File("a"), dir.File("b")));
    EXPECT_FALSE(dir.Exists("a"));
    EXPECT_TRUE(CFile::Remove(dir.File("b")));
    EXPECT_FALSE(dir.Exists("b"));
    EXPECT_FALSE(CFile::Remove(dir.File("b")));
}

TEST(FileHandleTest, ReadsUntilTheEnd)
{
    TempDir dir;
    dir.Write("data", "hello");
    EXPECT_EQ(CreateFile(dir.File("none"), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr),
              INVALID_HANDLE_VALUE);
    HANDLE h = CreateFile(dir.File("data"), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    ASSERT_NE(h, nullptr);
    char buf[4];
    DWORD n = 99;
    EXPECT_TRUE(ReadFile(h, buf, 4, &n, nullptr));
    EXPECT_EQ(n, 4u);
    EXPECT_TRUE(ReadFile(h, buf, 4, &n, nullptr));
    EXPECT_EQ(n, 1u);
    EXPECT_TRUE(ReadFile(h, buf, 4, &n, nullptr));
    EXPECT_EQ(n, 0u);
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_FALSE(ReadFile(INVALID_HANDLE_VALUE, buf, 4, &n, nullptr));
    EXPECT_EQ(n, 0u);
}

TEST(ModulePathTest, NamesThisExecutable)
{
    CString path = GetModuleFilePath();
    ASSERT_FALSE(path.IsEmpty());
    EXPECT_EQ(path[0], u'/');
    EXPECT_EQ(access(path.ToUtf8().c_str(), X_OK), 0);
    EXPECT_EQ(path.Mid(path.ReverseFind(u'/') + 1), CString(u"zellik_system_tests"));
}

TEST(ModulePathTest, LongPathsAreNotCut)
{
    // A copy of the probe deep below long folder names (far past 260 characters) prints its own path.
    TempDir dir;
    std::filesystem::path deep = dir.path;
    for (int i = 0; i < 6; ++i)
        deep /= std::string(60, static_cast<char>('a' + i));
    std::filesystem::create_directories(deep);
    std::filesystem::path copy = deep / "probe";
    std::filesystem::copy_file(ZELLIK_MODULE_PATH_PROBE, copy);
    FILE* out = popen(copy.string().c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buf[512];
    while (fgets(buf, sizeof buf, out))
        text += buf;
    pclose(out);
    EXPECT_EQ(text, copy.string());
}

}
