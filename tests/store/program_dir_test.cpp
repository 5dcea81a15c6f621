// SPDX-License-Identifier: MIT
// The program directory: the folder of the executable, or an installed build's data folder beside it.
#include "store/program_dir.h"

#include "platform/system/module_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The result is everything up to and including the last slash, so "/zellik" gives "/", and a bare
// name with no slash gives an empty string.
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
    // The folder is 402 characters long, well past the 260 of a classic Windows path buffer, so a
    // fixed buffer of that size would cut it.
    const std::u16string longDir = u"/" + std::u16string(400, u'd') + u"/";
    EXPECT_EQ(appdir::FolderOf(CString(longDir + u"zellik")), CString(longDir));
}

TEST(ProgramDirRules, ProgramDirIsTheExecutablesFolder)
{
    // The override stays in force after this call, so the test replaces it with an empty string at
    // the end; otherwise later tests in the same program would see this path.
    SetModulePathOverride(u"/usr/lib/zellik/zellik");
    EXPECT_EQ(ProgramDir(), CString(u"/usr/lib/zellik/"));
    SetModulePathOverride(CString());
}

TEST(ProgramDirRules, InstalledProgramDirIsTheDataFolderBesideTheExecutables)
{
    struct Case {
        const char16_t* executableFolder;
        const char16_t* dataDir;
        const char16_t* programDir;
    };
    // A relative data folder is resolved against the executable's folder: from "/usr/games/", the
    // ".." drops "games" and leaves "/usr/share/zellik/". An absolute one replaces that folder
    // entirely. Either way the result ends in one separator.
    const Case cases[] = {
        { u"/usr/games/", u"../share/zellik", u"/usr/share/zellik/" },
        { u"/tmp/root/usr/games/", u"../share/zellik", u"/tmp/root/usr/share/zellik/" },
        { u"/opt/z/bin/", u"../share/zellik/", u"/opt/z/share/zellik/" },
        { u"/usr/bin/", u"/srv/zellik", u"/srv/zellik/" },
        { u"", u"/srv/zellik", u"/srv/zellik/" },
        // An executable whose folder is unknown has no folder to start from.
        { u"", u"../share/zellik", u"" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(appdir::InstalledProgramDir(c.executableFolder, c.dataDir), CString(c.programDir))
            << CString(c.executableFolder).ToUtf8() << " + " << CString(c.dataDir).ToUtf8();
}

}
