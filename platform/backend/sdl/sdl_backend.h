// SPDX-License-Identifier: MIT
// The desktop backend: one SDL2 window showing the device screen, its input, clock and sound.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/sdl/close_signals.h"
#include "platform/backend/sdl/connection_watch.h"
#include "platform/backend/sdl/gamepad.h"
#include "platform/backend/sdl/input_map.h"
#include "platform/backend/sdl/screen_layout.h"
#include "platform/backend/sdl/sdl_sound.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;
struct SDL_WindowEvent;
struct SDL_MouseMotionEvent;
struct SDL_MouseButtonEvent;
struct SDL_KeyboardEvent;

namespace platform::sdl {

struct SdlOptions {
    std::optional<int> scale;  // none: the largest that fits the display
    bool fullscreen = false;
    bool hidden = false;  // for measurements and tests: the window is made but never shown
    bool sound = true;    // false: no audio device is opened, every cue is refused
    bool mute = false;    // --mute: no audio device is opened, every cue is taken and nothing sounds
    // Signals already caught by the caller, which the backend wakes its wait for; nullptr: it catches its own.
    CloseSignals* signals = nullptr;
};

class FirstFrameWindow;

class SdlBackend final : public Backend {
    // Only Create makes one, and only an opened one leaves it.
    struct Token {};

public:
    // Starts SDL video and makes the window; nullptr and SDL's reason in `error` when there is no display.
    [[nodiscard]] static std::unique_ptr<SdlBackend> Create(const SdlOptions& options, std::string& error);
    // Starts SDL video on the window Xlib made and showed (`window` outlives the backend): its size, scale and
    // area stay, and the window manager's requests that reach the window's maker come through it.
    [[nodiscard]] static std::unique_ptr<SdlBackend> Adopt(const SdlOptions& options, FirstFrameWindow& window,
                                                           std::string& error);
    explicit SdlBackend(Token) {}
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    std::uint64_t NowMs() override;
    std::optional<InputEvent> WaitEvent(std::optional<std::uint64_t> deadlineMs) override;
    void Present(const Surface& screen) override;
    SoundOutput& Sound() override;
    void SetWindowIcon(const Surface& icon) override;
    void ShowOnly(std::optional<DeviceArea> area) override;
    void BringToFront(int pid) override;

    // Reads what the adopted window's maker connection holds: Xlib may have read the window manager's
    // close request off it during a call of its own, where the watch on its descriptor cannot see it.
    void ReadMakerConnection();

    void ToggleFullscreen();
    bool IsFullscreen() const;
    // The scale and letterbox offsets the framebuffer has in the window's current size.
    ScreenLayout CurrentLayout() const;
    SDL_Window* Window() const { return m_window; }
    std::size_t OpenGamepads() const { return m_gamepads ? m_gamepads->OpenCount() : 0; }
    SDL_Renderer* Renderer() const { return m_renderer; }

private:
    bool Open(const SdlOptions& options, std::string& error);
    bool OpenAdopted(const SdlOptions& options, FirstFrameWindow& window, std::string& error);
    // What every window needs once it is made: the texture, the watches, the pads, the signals.
    bool Finish(const SdlOptions& options, std::string& error);
    bool StartVideo(std::string& error);
    bool MakeWindow(std::string& error);
    // The window's size and place on its display, for the asked scale or the largest that fits.
    void PlaceWindow(const SdlOptions& options);
    int ChooseScale(const SdlOptions& options, int display, PixelRatio rx, PixelRatio ry) const;
    // The texture is device-sized and scaled by the renderer, or, on the software renderer, already
    // enlarged by ScaleFrame: SDL's own stretch is several times slower than a whole-number widening.
    bool MakeTexture(int scale);
    void Upload();
    void Redraw();
    void Translate(const SDL_Event& event);
    void TranslateWindowEvent(const SDL_WindowEvent& event);
    void TranslateMotion(const SDL_MouseMotionEvent& event);
    void TranslateButton(const SDL_MouseButtonEvent& event);
    void TranslateKeyDown(const SDL_KeyboardEvent& event);
    void Push(InputEvent event) { m_pending.push_back(event); }
    // Input that came before the backend ran (clicks on the first frame), to be returned first.
    void TakeEarlyInput(const std::vector<InputEvent>& events);
    // Output pixels per window point on each axis, for mapping mouse points.
    void PointRatios(PixelRatio& rx, PixelRatio& ry) const;
    void EnterFullscreen();
    void OpenSound();

    bool m_videoStarted = false;
    bool m_invisible = false;  // an SDL video driver that shows nothing (tests, measurements)
    bool m_hidden = false;     // the window is never shown
    SDL_Window* m_window = nullptr;
    SDL_Window* m_wakeWindow = nullptr;  // beside an adopted window: where SDL's wake-ups go
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    std::uint32_t m_closeEvent = 0;
    std::unique_ptr<CloseSignals> m_signals;
    CloseSignals* m_sharedSignals = nullptr;  // the caller's, when it caught them
    FirstFrameWindow* m_adopted = nullptr;    // the window's maker, when Xlib made it
    std::unique_ptr<ConnectionWatch> m_makerWatch;
    std::uint32_t m_makerEvent = 0;
    bool m_soundWanted = true;
    bool m_mute = false;
    MutedSoundOutput m_muted;
    std::unique_ptr<SdlSoundOutput> m_sound;
    Surface m_last;  // the frame on screen, to show again after an expose, a resize or a lost texture
    bool m_prescale = false;
    int m_textureScale = 1;
    bool m_stylusDown = false;
    AltTap m_altTap;
    std::unique_ptr<Gamepads> m_gamepads;  // none where SDL's controller subsystem would not start
    int m_drawnWidth = 0;                  // the output size of the last frame drawn
    int m_drawnHeight = 0;
    bool m_coverFullscreen = false;  // full screen made by laying the window over the display
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } m_windowed;  // where that window stood before
    bool m_presented = false;
    int m_windowScale = 1;             // the scale the window was opened at
    PixelRatio m_ratioX, m_ratioY;     // output pixels per window point at opening
    std::optional<DeviceArea> m_area;  // the part of the device screen shown, when not all of it
    std::deque<InputEvent> m_pending;
};

}
