// SPDX-License-Identifier: MIT
// The desktop program's options, and that a bad option or --help never starts the program.
#include "app/desktop_start.h"
#include "tests/support/sdl_dummy_drivers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace startup;
using Action = DesktopArgs::Action;

namespace {

// Builds an argc and argv as main gets them, with the program name in front, so the tests list
// just the options. The pointers lead into the strings of `args`, which must not change once they
// are taken and which end with this call, so the result must not point into them.
DesktopArgs Parse(std::vector<std::string> args)
{
    args.insert(args.begin(), "zellik");
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    // The closing null is not counted in argc, which comes from `args`: an empty list gives argc 1
    // and two entries in `argv`.
    argv.push_back(nullptr);
    return ParseDesktopArgs(static_cast<int>(args.size()), argv.data());
}

// Counts the calls of Program, whose result 7 differs from the exit codes 0 and 2 that RunDesktop
// gives without running it.
int g_programRuns = 0;
int Program()
{
    ++g_programRuns;
    return 7;
}

}

TEST(DesktopArgs, AcceptedOptions)
{
    DesktopArgs none = Parse({});
    EXPECT_EQ(none.action, Action::Run);
    EXPECT_FALSE(none.options.scale);
    EXPECT_FALSE(none.options.fullscreen);

    DesktopArgs both = Parse({ "--scale", "3", "--fullscreen" });
    EXPECT_EQ(both.action, Action::Run);
    EXPECT_EQ(both.options.scale, 3);
    EXPECT_TRUE(both.options.fullscreen);
    EXPECT_FALSE(both.options.mute);
    EXPECT_TRUE(Parse({ "--mute" }).options.mute);

    EXPECT_EQ(Parse({ "--scale", "16" }).options.scale, 16);
    EXPECT_EQ(Parse({ "--scale=4" }).options.scale, 4);
    // The last value wins, even across the two spellings: 2, then 5, gives 5.
    EXPECT_EQ(Parse({ "--scale=2", "--scale", "5" }).options.scale, 5);
    EXPECT_EQ(Parse({ "--help" }).action, Action::Help);
    EXPECT_EQ(Parse({ "-h" }).action, Action::Help);
    EXPECT_EQ(Parse({ "--scale", "2", "--version" }).action, Action::Version);
    EXPECT_EQ(Parse({ "-V" }).action, Action::Version);

    EXPECT_FALSE(none.language);
    EXPECT_EQ(Parse({ "--lang", "uk" }).language, "uk");
    EXPECT_EQ(Parse({ "--lang=en", "--mute" }).language, "en");
}

TEST(DesktopArgs, RejectedOptions)
{
    // The numbers 0 and 17 lie just outside the accepted range, whose upper end 16 is taken above.
    // The rest are missing or empty values, trailing text, names that only begin like an option,
    // joined short options and malformed language codes.
    std::vector<std::vector<std::string>> bad = {
        { "--scale" },
        { "--scale", "0" },
        { "--scale", "17" },
        { "--scale", "-2" },
        { "--scale", "3x" },
        { "--scale", "" },
        { "--scale=" },
        { "--scale=0" },
        { "--scale=17" },
        { "--scale=3x" },
        { "--scalex=3" },
        { "--full" },
        { "game.sav" },
        { "-v" },
        { "-H" },
        { "-hV" },
        { "--lang" },
        { "--lang", "" },
        { "--lang", "EN" },
        { "--lang=en_US" },
        { "--lang", "../x" },
    };
    for (const auto& args : bad) {
        DesktopArgs parsed = Parse(args);
        EXPECT_EQ(parsed.action, Action::Error) << args[0] << (args.size() > 1 ? " " + args[1] : "");
        EXPECT_FALSE(parsed.error.empty());
    }
}

TEST(RunDesktop, InformationAndErrorsReturnWithoutRunningTheProgram)
{
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    } cases[] = { { { "--version" }, 0 }, { { "-V" }, 0 },           { { "--help" }, 0 },   { { "-h" }, 0 },
                  { { "--bogus" }, 2 },   { { "--scale", "x" }, 2 }, { { "--scale=x" }, 2 } };
    for (auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "zellik");
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // Reset for each case, so that a run in one case is not counted against the next.
        g_programRuns = 0;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int code = RunDesktop(static_cast<int>(args.size()), argv.data(), Program);
        // Both captures end before the checks, or the text of a failed check would be captured
        // too.
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, c.exitCode) << c.args[0];
        EXPECT_EQ(g_programRuns, 0) << c.args[0];
        if (c.args[0] == "--version" || c.args[0] == "-V") {
            // The whole output is compared, and the macro must be a string literal, as it is
            // joined to its neighbours.
            EXPECT_EQ(out, "zellik " ZELLIK_EXPECTED_VERSION "\n");
        }
        if (c.args[0] == "--help" || c.args[0] == "-h") {
            EXPECT_NE(out.find("--scale=N"), std::string::npos) << out;
        }
        if (c.exitCode == 2) {
            EXPECT_NE(err.find("Usage: zellik"), std::string::npos) << err;
        }
    }
}

TEST(RunDesktop, RunsTheProgramOnTheBackendAndReturnsItsResult)
{
    std::string name = "zellik";
    std::string scale = "--scale";
    std::string one = "1";
    char* argv[] = { name.data(), scale.data(), one.data(), nullptr };
    g_programRuns = 0;
    int code = RunDesktop(3, argv, Program);
    // Without a window Program is never reached and there is no result to compare, so the test is
    // skipped.
    if (g_programRuns == 0)
        GTEST_SKIP() << "no window could be opened";
    EXPECT_EQ(code, 7);
}
