// Runs the script against the program's waits: virtual time passes only through wait steps.
#include "platform/backend/headless/headless_backend.h"

#include <png.h>

#include <cstdint>
#include <type_traits>
#include <vector>

namespace platform::headless {

namespace {
constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;
}

HeadlessBackend::HeadlessBackend(Script script, Options options)
    : m_script(std::move(script))
    , m_options(std::move(options))
    , m_screen(kScreenWidth, kScreenHeight, 0)
    , m_sound(m_options.soundDevice)
{
}

bool HeadlessBackend::Advance(std::optional<std::uint64_t> deadlineMs, bool& deadlineReached)
{
    deadlineReached = false;
    while (m_pending.empty()) {
        if (deadlineMs && *deadlineMs <= m_now) {
            deadlineReached = true;
            return true;
        }
        if (m_waitUntil) {
            // A timer falling due inside the wait stops it there, so every expiry fires at its own time.
            if (deadlineMs && *deadlineMs <= *m_waitUntil) {
                m_now = *deadlineMs;
                if (m_now == *m_waitUntil)
                    m_waitUntil.reset();
                deadlineReached = true;
                return true;
            }
            m_now = *m_waitUntil;
            m_waitUntil.reset();
            continue;
        }
        if (m_next >= m_script.steps.size())
            return false;
        const ScriptStep& step = m_script.steps[m_next++];
        std::visit(
            [&](const auto& action) {
                using T = std::decay_t<decltype(action)>;
                if constexpr (std::is_same_v<T, WaitStep>) {
                    if (action.ms > 0)
                        m_waitUntil = m_now + action.ms;
                } else if constexpr (std::is_same_v<T, ShotStep>) {
                    TakeShot(action.name, step.line);
                } else {
                    m_pending.insert(m_pending.end(), action.begin(), action.end());
                }
            },
            step.action);
    }
    return true;
}

std::optional<InputEvent> HeadlessBackend::WaitEvent(std::optional<std::uint64_t> deadlineMs)
{
    bool deadlineReached = false;
    if (!Advance(deadlineMs, deadlineReached)) {
        // The script is over: the device would be switched off here, whatever the program was doing.
        InputEvent end;
        end.kind = InputEvent::Kind::Terminate;
        return end;
    }
    if (deadlineReached)
        return std::nullopt;
    InputEvent e = m_pending.front();
    m_pending.pop_front();
    return e;
}

void HeadlessBackend::Present(const Surface& screen)
{
    if (screen.width == kScreenWidth && screen.height == kScreenHeight)
        m_screen = screen;
}

void HeadlessBackend::TakeShot(const std::string& name, int line)
{
    std::string error;
    if (!WritePng(m_screen, m_options.shotsDir / (name + ".png"), error))
        m_shotErrors.push_back("line " + std::to_string(line) + ": shot " + name + ": " + error);
}

bool WritePng(const Surface& surface, const std::filesystem::path& path, std::string& error)
{
    // Written as 24-bit RGB so readers see exactly the device colours; no colour-space chunk is claimed.
    std::vector<std::uint8_t> rgb;
    rgb.reserve(surface.pixels.size() * 3);
    for (Pixel p : surface.pixels) {
        rgb.push_back(static_cast<std::uint8_t>(p >> 16));
        rgb.push_back(static_cast<std::uint8_t>(p >> 8));
        rgb.push_back(static_cast<std::uint8_t>(p));
    }
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.width);
    image.height = static_cast<png_uint_32>(surface.height);
    image.format = PNG_FORMAT_RGB;
    image.flags = PNG_IMAGE_FLAG_COLORSPACE_NOT_sRGB;
    if (!png_image_write_to_file(&image, path.string().c_str(), 0, rgb.data(), 0, nullptr)) {
        error = image.message;
        return false;
    }
    return true;
}

}
