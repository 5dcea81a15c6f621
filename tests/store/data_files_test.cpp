// SPDX-License-Identifier: MIT
// The data folder: beside the program when portable, the user's folder when installed.
#include "store/data_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The three arguments stand for the sources in order of preference, passed in as plain strings, so
// the order can be checked without touching the environment. Each one is taken only if it is an
// absolute path; otherwise the next is tried.
TEST(DataDirRules, UserDataDirFollowsXdgThenHomeThenTheUserDatabase)
{
    EXPECT_EQ(datafiles::UserDataDir("/x/data", "/home/u", "/home/pw"), CString(u"/x/data/zellik/"));
    EXPECT_EQ(datafiles::UserDataDir(nullptr, "/home/u", "/home/pw"), CString(u"/home/u/.local/share/zellik/"));
    // An empty or relative XDG_DATA_HOME is not a folder to use.
    EXPECT_EQ(datafiles::UserDataDir("", "/home/u", nullptr), CString(u"/home/u/.local/share/zellik/"));
    EXPECT_EQ(datafiles::UserDataDir("rel/data", "/home/u", nullptr), CString(u"/home/u/.local/share/zellik/"));
    EXPECT_EQ(datafiles::UserDataDir(nullptr, nullptr, "/root"), CString(u"/root/.local/share/zellik/"));
    // An empty second argument counts as missing, just like a null one, so the third is used.
    EXPECT_EQ(datafiles::UserDataDir(nullptr, "", "/home/pw"), CString(u"/home/pw/.local/share/zellik/"));
    EXPECT_EQ(datafiles::UserDataDir(nullptr, nullptr, nullptr), CString());
    // A relative home and an empty database entry are both turned down. The result is then an
    // empty string, not a path that would depend on the working directory.
    EXPECT_EQ(datafiles::UserDataDir(nullptr, "home", ""), CString());
    // A folder given with a trailing separator, the root among them, gives no doubled one.
    EXPECT_EQ(datafiles::UserDataDir("/x/data/", nullptr, nullptr), CString(u"/x/data/zellik/"));
    EXPECT_EQ(datafiles::UserDataDir(nullptr, "/", nullptr), CString(u"/.local/share/zellik/"));
}

// Reads the whole file as raw bytes. A file that can't be opened gives an empty string, so a
// missing copy shows up as a failed comparison and not as an exception.
std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

// An installed build's folders in a scratch tree: the delivered files, and a user's data folder. The delivered
// folder stays writable, as it is for root.
class UsersFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time apart, and the removal
        // clears what an earlier run with the same id may have left.
        m_root = fs::temp_directory_path() / ("zellik-installed-" + std::to_string(getpid()));
        fs::remove_all(m_root);
        m_share = m_root / "usr" / "share" / "zellik";
        // Only the path is set: neither this folder nor its parent is created here, so the tests
        // can see DataDir make them and check their modes.
        m_data = m_root / "home" / "data";
        fs::create_directories(m_share);
        std::ofstream(m_share / "score.scr", std::ios::binary) << "delivered";
        setenv("XDG_DATA_HOME", m_data.c_str(), 1);
    }

    void TearDown() override
    {
        unsetenv("XDG_DATA_HOME");
        fs::remove_all(m_root);
    }

    CString Delivered() const { return CString::FromUtf8(m_share.string() + "/"); }
    CString UserDir() const
    {
        // DataDir gets no path for the user's folder, so it depends on the environment at the time
        // of this call. EXPECT is used because ASSERT can't return from a function that has a
        // result.
        const datafiles::DataFolder folder = datafiles::DataDir(datafiles::Place::UsersFolder, Delivered());
        EXPECT_TRUE(folder.usable) << folder.usable.Error();
        return folder.dir;
    }

    fs::path m_root, m_share, m_data;
};

TEST_F(UsersFolder, DataFilesGoToTheUsersFolderEvenBesideAWritableProgram)
{
    // The folder string ends in a separator, since file names such as "lastg.sav" are appended to
    // it directly.
    const std::string userDir = (m_data / "zellik").string() + "/";
    EXPECT_EQ(UserDir(), CString::FromUtf8(userDir));
    EXPECT_EQ(datafiles::SaveFilePath(UserDir()), CString::FromUtf8(userDir + "lastg.sav"));
    ASSERT_TRUE(fs::is_directory(m_data / "zellik"));
    // The folders made for the player's files are the player's alone.
    EXPECT_EQ(fs::status(m_data).permissions() & fs::perms::all, fs::perms::owner_all);
    // The mask drops the set-id and sticky bits, leaving the nine access bits to compare with
    // 0700.
    EXPECT_EQ(fs::status(m_data / "zellik").permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(UsersFolder, DeliveredTableIsCopiedOnlyWhenTheUsersIsMissing)
{
    const fs::path user = m_data / "zellik" / "score.scr";
    EXPECT_EQ(datafiles::ScoreFilePath(UserDir(), Delivered()), CString::FromUtf8(user.string()));
    EXPECT_EQ(ReadText(user), "delivered");
    // Exactly one entry means that the copy left no temporary file beside the table.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_data / "zellik"), fs::directory_iterator()), 1);

    // These bytes differ from the delivered ones, so the next call would show if it copied over a
    // table that has contents.
    std::ofstream(user, std::ios::binary | std::ios::trunc) << "mine";
    (void)datafiles::ScoreFilePath(UserDir(), Delivered());
    EXPECT_EQ(ReadText(user), "mine");

    fs::remove(user);
    (void)datafiles::ScoreFilePath(UserDir(), Delivered());
    EXPECT_EQ(ReadText(user), "delivered");

    // An empty table is what a copy killed between its create and its write leaves: the copy is made again.
    std::ofstream(user, std::ios::binary | std::ios::trunc).flush();
    (void)datafiles::ScoreFilePath(UserDir(), Delivered());
    EXPECT_EQ(ReadText(user), "delivered");
    EXPECT_EQ(ReadText(m_share / "score.scr"), "delivered");
}

TEST_F(UsersFolder, WithoutXdgDataHomeTheFilesGoUnderHome)
{
    unsetenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // The value is copied because the setenv below may invalidate the pointer that getenv
    // returned.
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", (m_root / "home").c_str(), 1);
    EXPECT_EQ(datafiles::SaveFilePath(UserDir()),
              CString::FromUtf8((m_root / "home" / ".local" / "share" / "zellik" / "lastg.sav").string()));
    // A null pointer means HOME was not set at all, so it is unset again and not left as an empty
    // string.
    if (oldHome)
        setenv("HOME", savedHome.c_str(), 1);
    else
        unsetenv("HOME");
}

TEST_F(UsersFolder, AFolderThatCannotHoldTheFilesSaysWhy)
{
    // $XDG_DATA_HOME is a file; then a data folder that may not be written (a user for whom modes bind).
    std::ofstream(m_root / "plain", std::ios::binary) << "x";
    setenv("XDG_DATA_HOME", (m_root / "plain").c_str(), 1);
    const datafiles::DataFolder inFile = datafiles::DataDir(datafiles::Place::UsersFolder, Delivered());
    // The folder's path is filled in even when it can't be used, so a caller can name it together
    // with the error.
    EXPECT_EQ(inFile.dir, CString::FromUtf8((m_root / "plain" / "zellik").string() + "/"));
    EXPECT_EQ(inFile.usable.Error(), ENOTDIR);

    if (geteuid() != 0) {
        fs::create_directories(m_data / "zellik");
        // Mode 0555 keeps reading and searching but takes away writing: the folder exists and can
        // be entered, yet no file can be created in it.
        fs::permissions(m_data / "zellik", fs::perms(0555));
        setenv("XDG_DATA_HOME", m_data.c_str(), 1);
        EXPECT_EQ(datafiles::DataDir(datafiles::Place::UsersFolder, Delivered()).usable.Error(), EACCES);
        fs::permissions(m_data / "zellik", fs::perms(0755));
    }
}

TEST_F(UsersFolder, AFolderNamedInAnotherEncodingIsUsedByItsBytes)
{
    // These bytes are not valid UTF-8: 0xC8 must be followed by a continuation byte, and 0xE3 is
    // not one. The path therefore has to pass through CString and back unchanged.
    const std::string named = m_root.string() + "/\xC8\xE3\xF0\xFB";
    setenv("XDG_DATA_HOME", named.c_str(), 1);
    const datafiles::DataFolder folder = datafiles::DataDir(datafiles::Place::UsersFolder, Delivered());
    ASSERT_TRUE(folder.usable) << folder.usable.Error();
    EXPECT_EQ(folder.dir.ToBytes(), named + "/zellik/");
    EXPECT_TRUE(fs::is_directory(named + "/zellik"));
    // The delivered table is copied into that folder, not into one named with replacement characters.
    EXPECT_EQ(datafiles::ScoreFilePath(folder.dir, Delivered()).ToBytes(), named + "/zellik/score.scr");
    EXPECT_EQ(ReadText(named + "/zellik/score.scr"), "delivered");
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_root))
        names.insert(entry.path().filename().string());
    // "usr" comes from SetUp. A third name would mean that some step had built a second folder
    // from an altered spelling.
    EXPECT_EQ(names, (std::set<std::string> { "\xC8\xE3\xF0\xFB", "usr" }));
}

TEST(PortableProgram, DataFilesStayBesideTheProgramEvenWhenItsFolderIsReadOnly)
{
    const fs::path dir = fs::temp_directory_path() / ("zellik-build-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The variable points at a folder that does not exist, so any use of it by the portable rules
    // would create "xdg" and fail the check at the end.
    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    const CString expected = CString::FromUtf8(dir.string() + "/");
    for (const auto perms : { fs::perms(0755), fs::perms(0555) }) {
        fs::permissions(dir, perms);
        const CString dataDir = datafiles::DataDir(datafiles::Place::BesideProgram, expected).dir;
        EXPECT_EQ(dataDir, expected);
        // The data folder and the delivered folder are the same here, so there is nothing to copy;
        // the path is returned although no such file exists.
        EXPECT_EQ(datafiles::ScoreFilePath(dataDir, expected), expected + u"score.scr");
        EXPECT_EQ(datafiles::SaveFilePath(dataDir), expected + u"lastg.sav");
    }
    // Entries can be removed from a folder only while it is writable, so the mode is restored
    // before the cleanup.
    fs::permissions(dir, fs::perms(0755));
    EXPECT_FALSE(fs::exists(dir / "score.scr"));
    EXPECT_FALSE(fs::exists(dir / "xdg"));
    unsetenv("XDG_DATA_HOME");
    fs::remove_all(dir);
}

}
