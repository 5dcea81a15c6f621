// SPDX-License-Identifier: MIT
// Runs the script against the program's waits: virtual time passes only through wait steps.
#include "platform/backend/headless/headless_backend.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <csetjmp>
#include <type_traits>
#include <vector>

namespace platform::headless {

namespace {
constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;
}

// Members are built in declaration order, not list order: m_options comes before m_sound in the
// class, so soundDevice is read from options already moved into place.
HeadlessBackend::HeadlessBackend(Script script, Options options)
    : m_script(std::move(script)),
      m_options(std::move(options)),
      m_screen(kScreenWidth, kScreenHeight, 0),
      m_sound(m_options.soundDevice)
{
}

// True means either that m_pending holds input or that deadlineReached is set; false means the
// steps ran out with neither. Queued input wins over a deadline that is already due, because the
// loop is not entered.
bool HeadlessBackend::Advance(std::optional<std::uint64_t> deadlineMs, bool& deadlineReached)
{
    deadlineReached = false;
    while (m_pending.empty()) {
        // A deadline already due is answered before another step is taken, so the clock stands
        // still and the script keeps its place.
        if (deadlineMs && *deadlineMs <= m_now) {
            deadlineReached = true;
            return true;
        }
        if (m_waitUntil) {
            // A timer falling due inside the wait stops it there, so every expiry fires at its own time.
            if (deadlineMs && *deadlineMs <= *m_waitUntil) {
                // With the clock at 100, a wait until 600 and a deadline of 300, the clock stops
                // at 300 and the wait stays; the next call goes on towards 600.
                m_now = *deadlineMs;
                // When both fall on the same moment the wait is used up too, otherwise
                // ScriptFinished would still see it outstanding.
                if (m_now == *m_waitUntil)
                    m_waitUntil.reset();
                deadlineReached = true;
                return true;
            }
            m_now = *m_waitUntil;
            m_waitUntil.reset();
            continue;
        }
        // A later deadline does not keep the run alive: with no steps left the clock is not moved
        // on to it.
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
                    // Reached only when m_pending is empty, so the program has taken all earlier
                    // input and come back to wait; the shot shows the last frame it presented.
                    TakeShot(action.name, step.line);
                } else {
                    // A step may yield no events, as a text step without characters does; the loop
                    // then takes the next step.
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
    // A surface of another size is ignored, which keeps m_screen at 240x320.
    if (screen.width == kScreenWidth && screen.height == kScreenHeight)
        m_screen = screen;
}

void HeadlessBackend::TakeShot(const std::string& name, int line)
{
    std::string error;
    if (!WritePng(m_screen, m_options.shotsDir / (name + ".png"), error))
        m_shotErrors.push_back("line " + std::to_string(line) + ": shot " + name + ": " + error);
}

namespace {

// libpng requires that an error handler does not return, so this stores the message in WritePng's
// error string and jumps back to its setjmp.
void PngFailed(png_structp png, png_const_charp message)
{
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void PngWarned(png_structp, png_const_charp) {}

}

bool WritePng(const Surface& surface, const std::filesystem::path& path, std::string& error)
{
    // Written as 24-bit RGB with no colour-space chunk, so readers see exactly the device colours.
    std::vector<std::uint8_t> rgb;
    rgb.reserve(surface.pixels.size() * 3);
    for (Pixel p : surface.pixels) {
        // Red, green, blue from the high bits down, the top byte dropped: 0x00FF8040 becomes FF,
        // 80, 40.
        rgb.push_back(static_cast<std::uint8_t>(p >> 16));
        rgb.push_back(static_cast<std::uint8_t>(p >> 8));
        rgb.push_back(static_cast<std::uint8_t>(p));
    }
    // The row pointers point into rgb, so it must not grow or go away before the image is written.
    std::vector<png_bytep> rows(static_cast<std::size_t>(surface.height));
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = rgb.data() + y * static_cast<std::size_t>(surface.width) * 3;
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) {
        error = "cannot create " + path.string();
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, PngFailed, PngWarned);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Volatile because a plain local changed after setjmp has no dependable value once longjmp
    // returns there.
    volatile bool written = false;
    // Nothing with a destructor is made between here and the writes, so the error jump skips none.
    if (png && info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(surface.width), static_cast<png_uint_32>(surface.height), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    // Closing flushes buffered data, so a full disk may show only here; an earlier libpng message
    // is not overwritten.
    if (std::fclose(file) != 0 && written) {
        error = "cannot write " + path.string();
        written = false;
    }
    if (!written && error.empty())
        error = "cannot encode " + path.string();
    return written;
}

}
