// SPDX-License-Identifier: MIT
// The zellik-headless driver: runs a program on the headless backend with a script, shots and a trace.
#pragma once

#include <optional>
#include <string>
#include <variant>

namespace startup {

struct DriverOptions {
    std::string programDir;
    std::optional<std::string> script;  // standard input when absent
    std::string shotsDir = ".";
    std::optional<std::string> trace;
    bool soundDevice = true;
    bool traceObjects = false;  // trace the live graphics objects before the program starts and after it ends
    // --lang; without it the original language, whatever the locale, so a script gives the same run anywhere.
    std::optional<std::string> language;
    // --users-folder: the data files in the user's folder, as the installed build keeps them.
    bool usersFolder = false;
};

// The options, or a message for a bad command line.
std::variant<DriverOptions, std::string> ParseDriverOptions(int argc, char** argv);

}

// Exit codes: the program's own when it ends by itself or the script runs out (0 for the game);
// 2 before the program starts: a bad command line, a script that cannot be read or has a bad line, a
// --program-dir that is not a folder, a trace that cannot be opened for writing;
// 1 when the program threw, or ended with 0 but a shot or a line of the trace could not be written.
// `keepInUsersFolder` is called before the program when --users-folder is given.
int RunHeadless(int argc, char** argv, int (*program)(), void (*keepInUsersFolder)() = nullptr);
