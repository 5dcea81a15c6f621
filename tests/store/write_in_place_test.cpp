// SPDX-License-Identifier: MIT
// Writing the data files in place: exact bytes, the same inode and mode, links refused, the old bytes kept on failure.
#include "store/write_in_place.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The length comes from the string and not from a terminator, so zero bytes inside it are kept.
std::vector<BYTE> Bytes(const std::string& s)
{
    return { s.begin(), s.end() };
}

class InPlace : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X characters, so it needs a writable buffer,
        // which then holds the real path.
        std::string pattern = (fs::temp_directory_path() / "zellik-inplace-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        // A test may have made the folder read-only, so the owner's rights are given back before
        // its entries are removed. The error_code forms keep a failed cleanup from throwing.
        fs::permissions(m_dir, fs::perms::owner_all, ec);
        fs::remove_all(m_dir, ec);
    }

    CString File(const std::string& name) const { return CString::FromUtf8((m_dir / name).string()); }
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(m_dir / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(m_dir / name, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), {} };
    }
    struct stat Stat(const std::string& name) const
    {
        struct stat st {};
        // lstat describes a symbolic link itself, not the file it points to.
        EXPECT_EQ(::lstat((m_dir / name).c_str(), &st), 0) << name;
        return st;
    }
    // Every name in the folder, so a stray temporary file shows.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no set order; sorting lets the tests compare against a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_dir;
};

TEST_F(InPlace, WholeFileKeepsItsInodeAndModeAndEndsAfterTheNewBytes)
{
    Write("lastg.sav", "old contents that are longer than the new");
    ::chmod((m_dir / "lastg.sav").c_str(), 0640);
    const struct stat before = Stat("lastg.sav");
    // The explicit length of 6 keeps the zero byte, at which the constructor would otherwise stop.
    // The bytes 0xFF, CR and LF would reveal any text conversion.
    const std::string payload("a\0b\xff\r\n", 6);
    ASSERT_TRUE(datafiles::WriteWholeFile(File("lastg.sav"), Bytes(payload)));
    EXPECT_EQ(Read("lastg.sav"), payload);
    const struct stat after = Stat("lastg.sav");
    // An unchanged inode shows that the file was rewritten in place and not replaced by renaming
    // another over it.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(Names(), std::vector<std::string> { "lastg.sav" });
}

TEST_F(InPlace, NewFileTakesTheUsualModeWithinTheUmask)
{
    for (const mode_t mask : { 022, 077 }) {
        // The umask belongs to the whole process, so it is put back right after the write, before
        // an ASSERT can leave the test. Mask 022 gives mode 0644, and 077 gives 0600.
        const mode_t old = ::umask(mask);
        const std::string name = "new-" + std::to_string(mask);
        const datafiles::FileStatus status = datafiles::WriteWholeFile(File(name), Bytes("fresh"));
        ::umask(old);
        ASSERT_TRUE(status) << mask;
        EXPECT_EQ(Read(name), "fresh");
        EXPECT_EQ(Stat(name).st_mode & 07777, 0644u & ~mask) << mask;
    }
}

TEST_F(InPlace, LinksFoldersAndFifosAreRefusedAndLeftAsTheyAre)
{
    Write("real", "old");
    fs::create_symlink(m_dir / "real", m_dir / "link");
    // Creating a file through this link would make "missing" appear, which is checked below.
    fs::create_symlink(m_dir / "missing", m_dir / "dangling");
    // "real" and "hard" are now two names of one inode, so writing through either would change
    // both.
    fs::create_hard_link(m_dir / "real", m_dir / "hard");
    fs::create_directory(m_dir / "folder");
    // A blocking open of a FIFO for writing waits for a reader, and there is none here, so the
    // refusal must come without such a wait.
    ASSERT_EQ(::mkfifo((m_dir / "fifo").c_str(), 0600), 0);
    struct Case {
        const char* name;
        int error;
    };
    for (const Case& c : { Case { "link", ELOOP }, Case { "dangling", ELOOP }, Case { "hard", EMLINK },
                           Case { "folder", EISDIR }, Case { "fifo", datafiles::kNotRegularFile } }) {
        const datafiles::FileStatus status = datafiles::WriteWholeFile(File(c.name), Bytes("new"));
        EXPECT_FALSE(status) << c.name;
        EXPECT_EQ(status.Error(), c.error) << c.name;
    }
    EXPECT_EQ(Read("real"), "old");
    EXPECT_TRUE(fs::is_symlink(m_dir / "link"));
    EXPECT_FALSE(fs::exists(m_dir / "missing"));
    EXPECT_TRUE(fs::is_fifo(m_dir / "fifo"));
    EXPECT_EQ(Names(), (std::vector<std::string> { "dangling", "fifo", "folder", "hard", "link", "real" }));
}

TEST_F(InPlace, OverStartKeepsEveryByteAfterTheTableWithItsHoles)
{
    // 190 bytes, a 16 GiB hole, then a marker: the file takes a few blocks on disk.
    const std::int64_t hole = std::int64_t(16) << 30;
    Write("score.scr", std::string(190, 'a'));
    fs::resize_file(m_dir / "score.scr", std::uintmax_t(190 + hole));
    {
        // Opening with in and out together keeps the existing contents; out alone would truncate
        // the file.
        std::ofstream out(m_dir / "score.scr", std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(190 + hole);
        out << "end";
    }
    const struct stat before = Stat("score.scr");
    CFile file;
    ASSERT_TRUE(file.Open(File("score.scr"), CFile::modeReadWrite));
    ASSERT_TRUE(datafiles::WriteOverStart(file, std::vector<BYTE>(190, 'b')));
    file.Close();

    const struct stat after = Stat("score.scr");
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(std::int64_t(after.st_size), 190 + hole + 3);
    // st_blocks counts units of 512 bytes. The limit is 1 MiB, while a hole written out as zeros
    // would take 16 GiB.
    EXPECT_LT(std::int64_t(after.st_blocks) * 512, std::int64_t(1) << 20) << "the hole was written out";
    CFile check;
    ASSERT_TRUE(check.Open(File("score.scr"), CFile::modeRead));
    char head[190] = {};
    ASSERT_EQ(check.Read(head, 190), 190u);
    EXPECT_EQ(std::string(head, 190), std::string(190, 'b'));
    // The fourth byte stays zero and ends the string for the comparison.
    char tail[4] = {};
    // Seek returns the position from the start: the size is 190 + hole + 3, so three bytes before
    // the end is 190 + hole.
    ASSERT_EQ(check.Seek(-3, CFile::end), 190 + hole);
    ASSERT_EQ(check.Read(tail, 3), 3u);
    EXPECT_STREQ(tail, "end");
}

TEST_F(InPlace, OverStartRefusesATableWithASecondName)
{
    Write("score.scr", "table");
    fs::create_hard_link(m_dir / "score.scr", m_dir / "elsewhere");
    CFile file;
    ASSERT_TRUE(file.Open(File("score.scr"), CFile::modeReadWrite));
    EXPECT_EQ(datafiles::WriteOverStart(file, Bytes("other")).Error(), EMLINK);
    file.Close();
    EXPECT_EQ(Read("elsewhere"), "table");
}

// A file size limit makes a write fail part way, as a full disk would for bytes that need new blocks.
class SizeLimit {
public:
    explicit SizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // By default SIGXFSZ ends the process. With the signal ignored, a write beyond the limit
        // fails with an error instead, so this comes before the limit is lowered.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_saved;
        // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the
        // soft one again without privileges.
        small.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~SizeLimit()
    {
        // The limit is lifted before the signal handler returns, so no write can meet the low
        // limit with the default action in force.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    bool Ok() const { return m_ok; }

private:
    rlimit m_saved {};
    void (*m_handler)(int) = nullptr;
    bool m_ok = false;
};

TEST_F(InPlace, AFailedWriteLeavesTheOldBytesAndNoNewFile)
{
    Write("lastg.sav", "good");
    {
        // The limit of 100 lies between the 4 old bytes and the 1000 new ones, so a write can
        // begin but not finish. The inner scope lifts it before the results are read.
        SizeLimit limit(100);
        ASSERT_TRUE(limit.Ok());
        EXPECT_FALSE(datafiles::WriteWholeFile(File("lastg.sav"), std::vector<BYTE>(1000, 'x')));
        EXPECT_FALSE(datafiles::WriteWholeFile(File("fresh"), std::vector<BYTE>(1000, 'x')));
    }
    EXPECT_EQ(Read("lastg.sav"), "good");
    // "fresh" must be gone as well, even if it was created before its write failed.
    EXPECT_EQ(Names(), std::vector<std::string> { "lastg.sav" });
    EXPECT_FALSE(datafiles::WriteWholeFile(File("no-such-folder/file"), Bytes("x")));
}

TEST_F(InPlace, AFolderThatCannotBeWrittenStillTakesItsFilesInPlace)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    Write("lastg.sav", "good");
    // Without write permission on the folder no name can be added, removed or renamed, but opening
    // an existing file for writing depends on that file's own mode. Saving through a temporary
    // file and a rename would fail here.
    fs::permissions(m_dir, fs::perms(0555));
    EXPECT_TRUE(datafiles::WriteWholeFile(File("lastg.sav"), Bytes("new")));
    EXPECT_EQ(Read("lastg.sav"), "new");
    EXPECT_EQ(datafiles::WriteWholeFile(File("fresh"), Bytes("x")).Error(), EACCES);
}

TEST_F(InPlace, CopyMakesANewFileFromARegularOneOnly)
{
    std::string bytes(200000, 'x');
    // A zero byte in the middle would cut short a copy that treated the contents as a string.
    bytes[12345] = '\0';
    Write("delivered", bytes);
    ASSERT_TRUE(datafiles::CopyToNewFile(File("delivered"), File("copy")));
    EXPECT_EQ(Read("copy"), bytes);
    // Never over an existing file, never from a link or a missing file.
    Write("taken", "mine");
    EXPECT_EQ(datafiles::CopyToNewFile(File("delivered"), File("taken")).Error(), EEXIST);
    EXPECT_EQ(Read("taken"), "mine");
    fs::create_symlink(m_dir / "delivered", m_dir / "link");
    EXPECT_FALSE(datafiles::CopyToNewFile(File("link"), File("from-link")));
    EXPECT_FALSE(datafiles::CopyToNewFile(File("missing"), File("from-missing")));
    // Neither "from-link" nor "from-missing" is listed, so a refused source leaves no empty target
    // behind.
    EXPECT_EQ(Names(), (std::vector<std::string> { "copy", "delivered", "link", "taken" }));
}

}
