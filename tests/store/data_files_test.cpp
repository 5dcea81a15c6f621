// The data folder: beside a writable program, the user's folder for a read-only install.
#include "store/data_files.h"

#include "store/file_bytes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST(DataDirRules, UserDataDirFollowsXdgThenHome)
{
    EXPECT_EQ(datafiles::UserDataDir("/x/data", "/home/u"), CString(u"/x/data/zellik/"));
    EXPECT_EQ(datafiles::UserDataDir(nullptr, "/home/u"), CString(u"/home/u/.local/share/zellik/"));
    // An empty or relative XDG_DATA_HOME is not a folder to use.
    EXPECT_EQ(datafiles::UserDataDir("", "/home/u"), CString(u"/home/u/.local/share/zellik/"));
    EXPECT_EQ(datafiles::UserDataDir("rel/data", "/home/u"), CString(u"/home/u/.local/share/zellik/"));
    EXPECT_EQ(datafiles::UserDataDir(nullptr, nullptr), CString());
}

TEST(DataDirRules, DataStaysBesideAWritableProgram)
{
    EXPECT_EQ(datafiles::ChooseDataDir(u"/opt/z/", true, u"/home/u/.local/share/zellik/"), CString(u"/opt/z/"));
    EXPECT_EQ(datafiles::ChooseDataDir(u"/usr/lib/zellik/", false, u"/home/u/.local/share/zellik/"),
              CString(u"/home/u/.local/share/zellik/"));
    // With nowhere else to go the program directory is still tried.
    EXPECT_EQ(datafiles::ChooseDataDir(u"/usr/lib/zellik/", false, u""), CString(u"/usr/lib/zellik/"));
}

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

// A program folder the process cannot write: read-only for a user, immutable for root.
class ReadOnlyInstall : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("zellik-install-" + std::to_string(getpid()));
        fs::remove_all(m_root);
        m_program = m_root / "lib" / "zellik";
        m_data = m_root / "data";
        fs::create_directories(m_program);
        std::ofstream(m_program / "score.scr", std::ios::binary) << "delivered";
        setenv("XDG_DATA_HOME", m_data.c_str(), 1);

        chmod(m_program.c_str(), 0555);
        if (access(m_program.c_str(), W_OK) == 0) {
            m_immutable = std::system(("chattr +i '" + m_program.string() + "' 2>/dev/null").c_str()) == 0;
            if (!m_immutable || access(m_program.c_str(), W_OK) == 0)
                GTEST_SKIP() << "cannot make a folder read-only here";
        }
    }

    void TearDown() override
    {
        if (m_immutable)
            (void)std::system(("chattr -i '" + m_program.string() + "'").c_str());
        chmod(m_program.c_str(), 0755);
        unsetenv("XDG_DATA_HOME");
        fs::remove_all(m_root);
    }

    CString ProgramFolder() const { return CString::FromUtf8(m_program.string() + "/"); }

    fs::path m_root, m_program, m_data;
    bool m_immutable = false;
};

TEST_F(ReadOnlyInstall, DataFilesMoveToTheUserFolder)
{
    const std::string userDir = (m_data / "zellik").string() + "/";
    EXPECT_EQ(datafiles::DataDir(ProgramFolder()), CString::FromUtf8(userDir));
    EXPECT_EQ(datafiles::SaveFilePath(ProgramFolder()), CString::FromUtf8(userDir + "lastg.sav"));
    EXPECT_TRUE(fs::is_directory(m_data / "zellik"));
}

TEST_F(ReadOnlyInstall, DeliveredTableIsCopiedOnlyWhenTheUsersIsMissing)
{
    const fs::path user = m_data / "zellik" / "score.scr";
    EXPECT_EQ(datafiles::ScoreFilePath(ProgramFolder()), CString::FromUtf8(user.string()));
    EXPECT_EQ(ReadText(user), "delivered");
    EXPECT_FALSE(fs::exists(user.string() + ".tmp"));

    std::ofstream(user, std::ios::binary | std::ios::trunc) << "mine";
    (void)datafiles::ScoreFilePath(ProgramFolder());
    EXPECT_EQ(ReadText(user), "mine");

    fs::remove(user);
    (void)datafiles::ScoreFilePath(ProgramFolder());
    EXPECT_EQ(ReadText(user), "delivered");
}

TEST(WritableProgram, DataFilesStayBesideTheExecutable)
{
    const fs::path dir = fs::temp_directory_path() / ("zellik-build-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const CString expected = CString::FromUtf8(dir.string() + "/");
    EXPECT_EQ(datafiles::DataDir(expected), expected);
    EXPECT_EQ(datafiles::ScoreFilePath(expected), expected + u"score.scr");
    EXPECT_EQ(datafiles::SaveFilePath(expected), expected + u"lastg.sav");
    EXPECT_FALSE(fs::exists(dir / "score.scr"));
    fs::remove_all(dir);
}

// A whole file, whatever its length; nothing for a missing one.
TEST(FileBytes, ReadsTheWholeFile)
{
    const fs::path dir = fs::temp_directory_path() / ("zellik-bytes-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string longer(300, '\0');
    for (size_t i = 0; i < longer.size(); ++i)
        longer[i] = char(i * 7);
    for (const std::string& content : { std::string(), std::string("x"), longer }) {
        std::ofstream(dir / "f", std::ios::binary | std::ios::trunc) << content;
        const std::vector<BYTE> got = datafiles::ReadFileBytes(CString::FromUtf8((dir / "f").string()));
        EXPECT_EQ(std::string(got.begin(), got.end()), content) << content.size() << " bytes";
    }
    EXPECT_TRUE(datafiles::ReadFileBytes(CString::FromUtf8((dir / "missing").string())).empty());
    fs::remove_all(dir);
}

}
