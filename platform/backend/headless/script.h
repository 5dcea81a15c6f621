// SPDX-License-Identifier: MIT
// The headless driver's input script: one step per line, parsed and checked before the program starts.
#pragma once

#include "platform/backend/backend.h"

#include <cstdint>
#include <istream>
#include <string>
#include <variant>
#include <vector>

namespace platform::headless {

struct WaitStep {
    std::uint64_t ms = 0;
};
struct ShotStep {
    std::string name;
};

// A step either lets virtual time pass, takes a screenshot, or hands the program input events.
struct ScriptStep {
    int line = 0;
    std::variant<WaitStep, ShotStep, std::vector<InputEvent>> action;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct Script {
    std::vector<ScriptStep> steps;
};

// Parses the whole script; the first bad line is reported with its 1-based number.
std::variant<Script, ScriptError> ParseScript(std::istream& in);

// One line (without its newline); nothing for a blank or comment line.
std::variant<std::monostate, ScriptStep, ScriptError> ParseScriptLine(std::string_view line, int lineNumber);

}
