// SPDX-License-Identifier: MIT
// libFuzzer entry: any bytes as a headless script; it parses or names a line, and taps stay on the device screen.
#include "platform/backend/headless/script.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    auto parsed = platform::headless::ParseScript(in);
    if (auto* error = std::get_if<platform::headless::ScriptError>(&parsed)) {
        if (error->line < 1 || error->message.empty())
            __builtin_trap();
        return 0;
    }
    for (const auto& step : std::get<platform::headless::Script>(parsed).steps) {
        if (step.line < 1)
            __builtin_trap();
        if (const auto* events = std::get_if<std::vector<platform::InputEvent>>(&step.action)) {
            for (const auto& e : *events) {
                using Kind = platform::InputEvent::Kind;
                if ((e.kind == Kind::StylusDown || e.kind == Kind::StylusUp)
                    && (e.x < 0 || e.x >= 240 || e.y < 0 || e.y >= 320))
                    __builtin_trap();
            }
        }
    }
    return 0;
}
