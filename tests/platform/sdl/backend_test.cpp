// SPDX-License-Identifier: MIT
// The desktop backend end to end on SDL's dummy video driver: events in, device input out, frames on the window.
#include "platform/backend/sdl/sdl_backend.h"
#include "platform/sound/sound.h"
#include "tests/support/sdl_dummy_drivers.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <thread>
#include <unistd.h>

using namespace platform;
using namespace platform::sdl;
using Kind = InputEvent::Kind;

namespace {

// Gives each test its own backend with a hidden window at scale 3 and no sound, so 3 window pixels
// make one device pixel in the coordinates below.
class SdlBackendTest : public testing::Test {
protected:
    void SetUp() override
    {
        SdlOptions options;
        options.scale = 3;
        options.hidden = true;
        options.sound = false;
        std::string error;
        backend = SdlBackend::Create(options, error);
        // A skip in SetUp keeps the test body from running, so the tests can use backend without
        // checking it for null.
        if (!backend)
            GTEST_SKIP() << "no window: " << error;
        Drain();
    }

    // Takes the window events of start-up, so each test sees only its own input.
    void Drain()
    {
        // Ends only after 20 ms without an event; whatever arrives before that is thrown away.
        while (backend->WaitEvent(backend->NowMs() + 20)) {}
    }

    // Waits up to 200 ms of real time. A test that expects nothing more therefore spends that long
    // here before it can say so.
    std::optional<InputEvent> Next() { return backend->WaitEvent(backend->NowMs() + 200); }

    // Coordinates are window pixels, not device pixels. The event goes into SDL's queue and is
    // handled only when the backend next waits.
    void PushMouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        SDL_Event e {};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(backend->Window());
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    // Sends the press alone; a test that needs the release as well pushes it separately.
    void PushKey(SDL_Keycode code, Uint16 mod = KMOD_NONE)
    {
        SDL_Event e {};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(backend->Window());
        e.key.keysym.sym = code;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }

    // Reads one pixel back from the renderer, in output coordinates. SDL's RGB888 takes 4 bytes a
    // pixel with one of them unused, so the mask removes it before comparing with a Pixel.
    Pixel OutputPixel(int x, int y)
    {
        Uint32 value = 0;
        SDL_Rect r { x, y, 1, 1 };
        SDL_RenderReadPixels(backend->Renderer(), &r, SDL_PIXELFORMAT_RGB888, &value, 4);
        return value & 0xFFFFFF;
    }

    std::unique_ptr<SdlBackend> backend;
};

// Red follows the column and green the row, while blue alternates like a chessboard. Neighbours
// therefore differ, and smoothing or a shift by one shows up: (10, 20) is 0x0A1410 and (11, 20) is
// 0x0B14FF.
Surface Pattern()
{
    Surface s(240, 320);
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x)
            s.at(x, y) = static_cast<Pixel>((x << 16) | (y & 0xFF) << 8 | ((x + y) & 1 ? 0xFF : 0x10));
    return s;
}

// The assertion guards the reads below it, but it leaves only this helper: the test that called it
// goes on with its next line.
void ExpectStylus(std::optional<InputEvent> e, Kind kind, int x, int y)
{
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, kind);
    EXPECT_EQ(e->x, x);
    EXPECT_EQ(e->y, y);
}

}

TEST(SdlBackendSound, MuteTakesEveryCueAndNoDeviceRefusesThem)
{
    // A muted program plays nothing and, since every cue is taken, never shows the failure box; without a
    // device every cue is refused and the output says there is none.
    const std::uint8_t notAWave[] = { 'n', 'o', 'p', 'e' };
    // Sound is off in both rounds, so only the mute option differs and both answers have to follow
    // it.
    for (bool mute : { true, false }) {
        SdlOptions options;
        options.hidden = true;
        options.sound = false;
        options.mute = mute;
        std::string error;
        auto backend = SdlBackend::Create(options, error);
        if (!backend)
            GTEST_SKIP() << "no window: " << error;
        // The bytes are not a wave at all, so being accepted when muted shows that the cue is
        // taken without looking at what it holds.
        EXPECT_EQ(backend->Sound().Play(notAWave), mute);
        EXPECT_EQ(backend->Sound().HasDevice(), mute);
    }
}

TEST_F(SdlBackendTest, ScaleOptionSizesTheOutputInWholeDevicePixels)
{
    // At scale 3 the output is 720x960, exactly the 240x320 screen, so no border is left and both
    // offsets are 0.
    ScreenLayout layout = backend->CurrentLayout();
    EXPECT_EQ(layout.scale, 3);
    EXPECT_EQ(layout.offsetX, 0);
    EXPECT_EQ(layout.offsetY, 0);
}

TEST_F(SdlBackendTest, FrameIsScaledNearestNeighbourAndLetterboxedOnResize)
{
    Surface frame = Pattern();
    backend->Present(frame);
    // The points are the two far corners and a pair of neighbours. All 9 output pixels of each
    // must have the same colour, which a smoothing filter would break at the edges.
    for (auto [x, y] : { std::pair { 0, 0 }, { 10, 20 }, { 11, 20 }, { 239, 319 } }) {
        for (int dy = 0; dy < 3; ++dy)
            for (int dx = 0; dx < 3; ++dx)
                ASSERT_EQ(OutputPixel(3 * x + dx, 3 * y + dy), frame.at(x, y))
                    << x << "," << y << " +" << dx << "," << dy;
    }

    // A wider window: the same frame again, centred on black, without a new Present.
    SDL_SetWindowSize(backend->Window(), 1000, 960);
    // Draining also makes the backend handle the resize, so the new layout and the redrawn frame
    // are ready to be checked.
    Drain();
    ScreenLayout layout = backend->CurrentLayout();
    ASSERT_EQ(layout.scale, 3);
    // The picture is 720 wide, so (1000 - 720) / 2 = 140 pixels stay black on each side and the
    // frame covers columns 140 to 859.
    ASSERT_EQ(layout.offsetX, 140);
    EXPECT_EQ(OutputPixel(0, 0), 0u);
    EXPECT_EQ(OutputPixel(139, 500), 0u);
    EXPECT_EQ(OutputPixel(860, 500), 0u);
    EXPECT_EQ(OutputPixel(140, 0), frame.at(0, 0));
    EXPECT_EQ(OutputPixel(140 + 3 * 100 + 2, 3 * 200), frame.at(100, 200));
    EXPECT_EQ(OutputPixel(859, 959), frame.at(239, 319));

    // Taps land through the letterbox, and a press on the black border is nobody's.
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 300);
    PushMouse(SDL_MOUSEBUTTONUP, 100, 300);
    // This is window column 193, the last of the three that make up device column 17, so the
    // division has to round down. One pixel further, at 194, the release already belongs to column
    // 18.
    PushMouse(SDL_MOUSEBUTTONDOWN, 140 + 3 * 17 + 2, 3 * 33);
    PushMouse(SDL_MOUSEBUTTONUP, 140 + 3 * 18, 3 * 33);
    ExpectStylus(Next(), Kind::StylusDown, 17, 33);
    ExpectStylus(Next(), Kind::StylusUp, 18, 33);
    EXPECT_FALSE(Next());
}

TEST_F(SdlBackendTest, StylusComesFromTheLeftButtonAndEveryDownGetsItsUp)
{
    PushMouse(SDL_MOUSEBUTTONUP, 30, 30);                      // an up with no down: dropped
    PushMouse(SDL_MOUSEBUTTONDOWN, 30, 30, SDL_BUTTON_RIGHT);  // other buttons: dropped
    // Window row 61 is the second of the three rows of device row 20, so the press is reported at
    // (10, 20).
    PushMouse(SDL_MOUSEBUTTONDOWN, 30, 61);
    // The release is outside the window on both axes and is pulled to the nearest device pixel:
    // -50 becomes column 0 and 2000 becomes row 319. Dropping it would leave the program with a
    // stylus that stays down.
    PushMouse(SDL_MOUSEBUTTONUP, -50, 2000);  // drag ended outside: up at the edge
    ExpectStylus(Next(), Kind::StylusDown, 10, 20);
    ExpectStylus(Next(), Kind::StylusUp, 0, 319);
    EXPECT_FALSE(Next());
}

TEST_F(SdlBackendTest, PointerMovesComeInDevicePixelsOnlyOverTheScreen)
{
    auto move = [](int x, int y) {
        SDL_Event e {};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    };
    move(30, 61);
    move(-5, 2000);  // over the black border or outside: nothing
    // The last pixel of the 720x960 output must still count as being over the screen, at device
    // pixel (239, 319).
    move(719, 959);
    ExpectStylus(Next(), Kind::MouseMove, 10, 20);
    ExpectStylus(Next(), Kind::MouseMove, 239, 319);
    EXPECT_FALSE(Next());
}

TEST_F(SdlBackendTest, KeysComeWithTheirModifiersAndAltAloneOnItsRelease)
{
    auto keyUp = [&](SDL_Keycode code) {
        SDL_Event e {};
        e.type = SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(backend->Window());
        e.key.keysym.sym = code;
        SDL_PushEvent(&e);
    };
    PushKey(SDLK_n, KMOD_LCTRL);
    // Pressing Alt gives no event yet, because only its release shows whether another key came
    // between.
    PushKey(SDLK_LALT, KMOD_LALT);
    keyUp(SDLK_LALT);
    PushKey(SDLK_LALT, KMOD_LALT);  // Alt with another key between: no tap
    PushKey(SDLK_F1, KMOD_LALT);
    keyUp(SDLK_F1);
    keyUp(SDLK_LALT);
    SDL_Event repeat {};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.sym = SDLK_F10;
    repeat.key.repeat = 1;  // a held F10 does not open and close the menu over and over
    SDL_PushEvent(&repeat);

    // From all the presses and releases above exactly three events remain, in this order: Ctrl+N,
    // Alt by itself, and F1 with Alt held.
    auto e = Next();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->key, Key::N);
    EXPECT_EQ(e->mods, (platform::KeyMods { false, true, false }));
    e = Next();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, Kind::Key);
    EXPECT_EQ(e->key, Key::Alt);
    e = Next();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->key, Key::F1);
    EXPECT_TRUE(e->mods.alt);
    EXPECT_FALSE(Next());
}

TEST_F(SdlBackendTest, KeysTextAndBackSpace)
{
    PushKey(SDLK_BACKSPACE);
    PushKey(SDLK_ESCAPE);
    SDL_Event text {};
    text.type = SDL_TEXTINPUT;
    // SDL delivers text as UTF-8 in a fixed array inside the event. These six bytes hold two
    // characters, one of two bytes and one of four.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "\xD0\xB6\xF0\x9F\x98\x80");
    SDL_PushEvent(&text);

    auto e = Next();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, Kind::Char);  // BackSpace is the character 8 and nothing else
    EXPECT_EQ(e->ch, 8);
    e = Next();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, Kind::Key);
    EXPECT_EQ(e->key, Key::Escape);
    // The Cyrillic letter is one UTF-16 unit, while the emoji U+1F600 becomes the surrogate pair
    // D83D DE00, so three events are expected.
    for (char16_t unit : { u'\u0436', u'\xD83D', u'\xDE00' }) {
        e = Next();
        ASSERT_TRUE(e);
        EXPECT_EQ(e->kind, Kind::Char);
        EXPECT_EQ(e->ch, unit);
    }
    EXPECT_FALSE(Next());
}

TEST_F(SdlBackendTest, FullScreenKeysSwitchTheWindowAndNeverReachTheProgram)
{
    ASSERT_FALSE(backend->IsFullscreen());
    PushKey(SDLK_RETURN, KMOD_LALT);
    // This wait does two jobs: it lets the backend process the queued key, without which the
    // window would not have switched yet, and it shows that the program receives nothing.
    EXPECT_FALSE(Next());
    EXPECT_TRUE(backend->IsFullscreen());
    PushKey(SDLK_F11);
    EXPECT_FALSE(Next());
    EXPECT_FALSE(backend->IsFullscreen());
    // Enter on the keypad without Alt is ordinary input, so it reaches the program as Return.
    PushKey(SDLK_KP_ENTER);
    auto e = Next();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, Kind::Key);
    EXPECT_EQ(e->key, Key::Return);
}

TEST_F(SdlBackendTest, WaitReturnsNothingAtTheDeadline)
{
    std::uint64_t deadline = backend->NowMs() + 30;
    EXPECT_FALSE(backend->WaitEvent(deadline));
    // Returning empty-handed is not enough: the wait must also have lasted until the deadline and
    // not ended early.
    EXPECT_GE(backend->NowMs(), deadline);
    EXPECT_FALSE(backend->WaitEvent(backend->NowMs() - 1));  // already past
}

TEST_F(SdlBackendTest, WindowCloseAndSignalsGiveOneCloseEach)
{
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    auto e = Next();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, Kind::Close);

    // The signal comes while the backend sleeps in its wait, from another thread, so it must wake it.
    for (int signal : { SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM }) {
        // The pause of 50 ms gives the main thread time to enter its wait before the signal is
        // sent.
        std::thread sender([signal] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            kill(getpid(), signal);
        });
        // The deadline is far away on purpose. Returning before it shows that the signal ended the
        // wait and not the timeout.
        std::uint64_t deadline = backend->NowMs() + 5000;
        e = backend->WaitEvent(deadline);
        // The thread is joined before the first assertion, since a failed ASSERT leaves the
        // function and destroying a thread that is still joinable ends the whole process.
        sender.join();
        ASSERT_TRUE(e);
        EXPECT_LT(backend->NowMs(), deadline) << "signal " << signal << " did not wake the wait";
        EXPECT_EQ(e->kind, Kind::Close);
        EXPECT_FALSE(Next()) << "signal " << signal << " gave a second Close";
    }
    // A write to a pipe nobody reads fails; it does not end the program.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // With the reading end closed, the write raises SIGPIPE, whose default action kills the
    // process. Reaching the EPIPE check means that the signal no longer does that.
    close(ends[0]);
    EXPECT_EQ(write(ends[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    close(ends[1]);
}

TEST_F(SdlBackendTest, FirstFrameTimeIsWrittenOnceForOutsideMeasurement)
{
    // A fresh backend, since this one has not presented yet but the variable must be set before.
    char path[] = "/tmp/zellik-first-frame-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    // mkstemp is used only to get a unique name. The file is removed again, so that if it exists
    // later, Present must have written it.
    std::remove(path);
    setenv("ZELLIK_FIRST_FRAME_FILE", path, 1);
    // Reads the monotonic clock in nanoseconds. The time in the file has to lie between the
    // readings before and after Present, so it must come from the same clock in the same unit.
    auto monotonic = [] {
        timespec t {};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    };
    long long before = monotonic();
    backend->Present(Pattern());
    long long after = monotonic();
    unsetenv("ZELLIK_FIRST_FRAME_FILE");
    long long written = 0;
    {
        // The inner block closes the file before it is removed below.
        std::ifstream in(path);
        ASSERT_TRUE(in >> written) << "nothing written to " << path;
    }
    EXPECT_GE(written, before);
    EXPECT_LE(written, after);
    std::remove(path);
    // The variable is set again and the file is gone, so nothing but the backend's own memory of
    // its first frame can stop this second Present from writing.
    setenv("ZELLIK_FIRST_FRAME_FILE", path, 1);
    backend->Present(Pattern());
    unsetenv("ZELLIK_FIRST_FRAME_FILE");
    EXPECT_FALSE(std::ifstream(path).good()) << "a later frame wrote the file again";
    std::remove(path);
}

TEST(SdlBackendNoDisplay, InvisibleFallbackDriversAreRefusedWithAReason)
{
    // No display anywhere and no driver named: SDL would settle on its offscreen driver.
    struct Saved {
        const char* name = nullptr;
        // The optional keeps a variable that was not set apart from one set to an empty text, so
        // only those that existed are put back.
        std::optional<std::string> value;
    } saved[] = { { "SDL_VIDEODRIVER", {} }, { "DISPLAY", {} }, { "WAYLAND_DISPLAY", {} } };
    for (auto& s : saved) {
        // The value is copied into a string before unsetenv, because the pointer from getenv need
        // not stay valid once the environment changes.
        if (const char* v = std::getenv(s.name))
            s.value = v;
        unsetenv(s.name);
    }
    SdlOptions options;
    options.hidden = true;
    options.sound = false;
    std::string error;
    auto backend = SdlBackend::Create(options, error);
    // The driver's name is read while the backend is still alive, and it stays empty when none was
    // created.
    std::string driver = backend && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    backend.reset();
    // The environment is restored before the assertions and the skip below, which can leave the
    // function early and would otherwise pass the changed variables on to later tests.
    for (auto& s : saved)
        if (s.value)
            setenv(s.name, s.value->c_str(), 1);
    ASSERT_NE(driver, "offscreen") << "an invisible window was made";
    ASSERT_NE(driver, "dummy") << "an invisible window was made";
    // SDL may still find a real display without these variables. That window is visible, so there
    // is no refusal to check and the test is skipped.
    if (!driver.empty())
        GTEST_SKIP() << "a real display was found without DISPLAY: " << driver;
    EXPECT_NE(error.find("display"), std::string::npos) << error;
}
