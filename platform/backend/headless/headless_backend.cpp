// Runs the script against the program's waits: virtual time passes only through wait steps.
#include "platform/backend/headless/headless_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <type_traits>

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
    // The pixels are 0x00RRGGBB words: SDL's RGB888 layout. SDL only reads them here.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(surface.pixels.data()), surface.width, surface.height, 32,
        surface.width * 4, SDL_PIXELFORMAT_RGB888);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    // Written as 24-bit RGB so readers see exactly the device colours.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    if (!rgb) {
        error = SDL_GetError();
        return false;
    }
    int rc = IMG_SavePNG(rgb, path.string().c_str());
    SDL_FreeSurface(rgb);
    if (rc != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}
