// The program directory: the folder of the executable, with its trailing separator.
#include "app/program_dir.h"

#include "platform/system/module_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks how the program directory is derived: FolderOf cuts a path after its last slash, and
// ProgramDir applies the same rule to the module path, which a test sets through a process-wide
// override.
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
    // The folder alone is 402 characters, past the 260 of a classic Windows path buffer.
    const std::u16string longDir = u"/" + std::u16string(400, u'd') + u"/";
    EXPECT_EQ(appdir::FolderOf(CString(longDir + u"zellik")), CString(longDir));
}

TEST(ProgramDirRules, ProgramDirIsTheExecutablesFolder)
{
    SetModulePathOverride(u"/usr/lib/zellik/zellik");
    EXPECT_EQ(ProgramDir(), CString(u"/usr/lib/zellik/"));
    // The override outlives this test, so it is reset for later ones.
    SetModulePathOverride(CString());
}

}
