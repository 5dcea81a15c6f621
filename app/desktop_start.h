// SPDX-License-Identifier: MIT
// The desktop program's start: command-line options, the SDL backend, then the program itself.
#pragma once

#include "platform/backend/sdl/desktop_backend.h"

#include <optional>
#include <string>

namespace startup {

struct DesktopArgs {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    platform::sdl::SdlOptions options;
    std::string error;                    // for Action::Error: what was wrong
    std::optional<std::string> language;  // --lang; the locale decides without it
};

DesktopArgs ParseDesktopArgs(int argc, char** argv);
std::string DesktopUsage(const char* argv0);

}

// Parses the options, opens the window, makes it the backend of the run and runs `program`; returns its
// result, 0 after --help or --version, 2 for a bad option, 1 when no window can be opened.
int RunDesktop(int argc, char** argv, int (*program)());
