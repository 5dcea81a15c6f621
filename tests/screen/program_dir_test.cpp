// The program directory and the data folder: folder of the executable, user folder for a read-only install.
#include "app/program_dir.h"

#include "platform/system/module_path.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// The folder returned runs through the last slash, so a file name can be appended to it directly:
// "/zellik" gives "/", and a bare "zellik" has no slash and gives the empty string.
TEST(ProgramDirRules, FolderOfKeepsTheTrailingSeparator)
{
    struct Case {
        const char16_t* path;
        const char16_t* folder;
    };
    const Case cases[] = {
        { u"/usr/lib/zellik/zellik", u"/usr/lib/zellik/" },
        { u"/zellik", u"/" },
        { u"zellik", u"" },
        { u"", u"" },
        { u"/home/a b/\u0438\u0433\u0440\u0430/zellik-headless", u"/home/a b/\u0438\u0433\u0440\u0430/" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(appdir::FolderOf(c.path), CString(c.folder)) << CString(c.path).ToUtf8();
}

TEST(ProgramDirRules, FolderOfHasNoLengthLimit)
{
    // The folder is 402 characters long, well past the 260 of a Windows MAX_PATH buffer, so a
    // fixed buffer of that size would cut it.
    const std::u16string longDir = u"/" + std::u16string(400, u'd') + u"/";
    EXPECT_EQ(appdir::FolderOf(CString(longDir + u"zellik")), CString(longDir));
}

// The values of XDG_DATA_HOME and HOME come in as arguments, so the order of choice is tested
// without touching the process environment.
TEST(ProgramDirRules, UserDataDirFollowsXdgThenHome)
{
    EXPECT_EQ(appdir::UserDataDir("/x/data", "/home/u"), CString(u"/x/data/zellik/"));
    EXPECT_EQ(appdir::UserDataDir(nullptr, "/home/u"), CString(u"/home/u/.local/share/zellik/"));
    // An empty or relative XDG_DATA_HOME is not a folder to use.
    EXPECT_EQ(appdir::UserDataDir("", "/home/u"), CString(u"/home/u/.local/share/zellik/"));
    EXPECT_EQ(appdir::UserDataDir("rel/data", "/home/u"), CString(u"/home/u/.local/share/zellik/"));
    // With neither value the result is empty, which ChooseDataDir in the next test takes as having
    // no user folder.
    EXPECT_EQ(appdir::UserDataDir(nullptr, nullptr), CString());
}

// The flag tells whether the program folder can be written: true picks the first folder, false the
// third unless that one is empty.
TEST(ProgramDirRules, DataStaysBesideAWritableProgram)
{
    EXPECT_EQ(appdir::ChooseDataDir(u"/opt/z/", true, u"/home/u/.local/share/zellik/"), CString(u"/opt/z/"));
    EXPECT_EQ(appdir::ChooseDataDir(u"/usr/lib/zellik/", false, u"/home/u/.local/share/zellik/"),
              CString(u"/home/u/.local/share/zellik/"));
    // With nowhere else to go the program directory is still tried.
    EXPECT_EQ(appdir::ChooseDataDir(u"/usr/lib/zellik/", false, u""), CString(u"/usr/lib/zellik/"));
}

// A file that cannot be opened reads as an empty string, so a missing table shows up as a failed
// comparison and not as an exception.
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
        // The process id keeps test programs running at the same time out of each other's folders.
        m_root = fs::temp_directory_path() / ("zellik-install-" + std::to_string(getpid()));
        fs::remove_all(m_root);
        m_program = m_root / "lib" / "zellik";
        m_data = m_root / "data";
        fs::create_directories(m_program);
        // The table has to be written before the folder loses its write permission below.
        std::ofstream(m_program / "score.scr", std::ios::binary) << "delivered";
        // No file named zellik is created: the override only supplies a path whose folder part is
        // used.
        SetModulePathOverride(CString::FromUtf8((m_program / "zellik").string()));
        setenv("XDG_DATA_HOME", m_data.c_str(), 1);

        chmod(m_program.c_str(), 0555);
        // Root passes this check whatever the mode bits say, so for root the immutable flag is
        // tried as well, and the test is skipped if the folder can still be written.
        if (access(m_program.c_str(), W_OK) == 0) {
            m_immutable = std::system(("chattr +i '" + m_program.string() + "' 2>/dev/null").c_str()) == 0;
            if (!m_immutable || access(m_program.c_str(), W_OK) == 0)
                GTEST_SKIP() << "cannot make a folder read-only here";
        }
    }

    void TearDown() override
    {
        // The order matters: an immutable folder refuses chmod, and without write permission its
        // entries cannot be deleted. TearDown also runs after a skip in SetUp, so m_immutable
        // records whether there is a flag to take off.
        if (m_immutable)
            (void)std::system(("chattr -i '" + m_program.string() + "'").c_str());
        chmod(m_program.c_str(), 0755);
        SetModulePathOverride(CString());
        unsetenv("XDG_DATA_HOME");
        fs::remove_all(m_root);
    }

    fs::path m_root, m_program, m_data;
    bool m_immutable = false;
};

TEST_F(ReadOnlyInstall, DataFilesMoveToTheUserFolderAndPicturesStay)
{
    EXPECT_EQ(ProgramDir(), CString::FromUtf8(m_program.string() + "/"));
    const std::string userDir = (m_data / "zellik").string() + "/";
    EXPECT_EQ(DataDir(), CString::FromUtf8(userDir));
    EXPECT_EQ(SaveFilePath(), CString::FromUtf8(userDir + "lastg.sav"));
    // SetUp never creates this folder, so its presence shows that asking for the paths made it.
    EXPECT_TRUE(fs::is_directory(m_data / "zellik"));
}

// ScoreFilePath does more than build a path: it puts the delivered table in the user's folder when
// none is there. The three calls cover a first run, a table the user already has, and one deleted
// later.
TEST_F(ReadOnlyInstall, DeliveredTableIsCopiedOnlyWhenTheUsersIsMissing)
{
    const fs::path user = m_data / "zellik" / "score.scr";
    EXPECT_EQ(ScoreFilePath(), CString::FromUtf8(user.string()));
    EXPECT_EQ(ReadText(user), "delivered");
    EXPECT_FALSE(fs::exists(user.string() + ".tmp"));

    std::ofstream(user, std::ios::binary | std::ios::trunc) << "mine";
    (void)ScoreFilePath();
    EXPECT_EQ(ReadText(user), "mine");

    fs::remove(user);
    (void)ScoreFilePath();
    EXPECT_EQ(ReadText(user), "delivered");
}

TEST(WritableProgram, DataFilesStayBesideTheExecutable)
{
    const fs::path dir = fs::temp_directory_path() / ("zellik-build-" + std::to_string(getpid()));
    fs::create_directories(dir);
    SetModulePathOverride(CString::FromUtf8((dir / "zellik").string()));
    const CString expected = CString::FromUtf8(dir.string() + "/");
    EXPECT_EQ(DataDir(), expected);
    EXPECT_EQ(ScoreFilePath(), expected + u"score.scr");
    // Asking for the path creates no table when the data folder is the program folder itself.
    EXPECT_FALSE(fs::exists(dir / "score.scr"));
    // The override is shared by the whole process, so later tests would otherwise resolve paths in
    // the deleted folder.
    SetModulePathOverride(CString());
    fs::remove_all(dir);
}

}
