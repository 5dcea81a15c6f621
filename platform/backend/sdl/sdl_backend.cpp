// SPDX-License-Identifier: MIT
// SDL2 window, renderer and event translation of the desktop backend.
#include "platform/backend/sdl/sdl_backend.h"

#include "platform/backend/sdl/connection_watch.h"
#include "platform/backend/sdl/display_lost.h"
#include "platform/backend/sdl/first_frame_window.h"
#include "platform/backend/sdl/frame_scale.h"
#include "platform/backend/sdl/input_map.h"
#include "platform/backend/sdl/sdl_library.h"
#include "platform/backend/sdl/window_manager.h"
#include "platform/base/utf8.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

namespace platform::sdl {

namespace {

int CeilDiv(std::int64_t a, std::int64_t b)
{
    return static_cast<int>((a + b - 1) / b);
}

// SDL's video drivers that show nothing on any screen.
bool Invisible(const char* driver)
{
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The software renderer on the window's own surface, unless the user names a render driver. The picture is
// 240x320 and changes only on input or a timer; a GPU context would cost tens of megabytes and a slower start
// for nothing. Where the window has no surface of its own (some video drivers) SDL's default renderer is used.
SDL_Renderer* MakeRenderer(SDL_Window* window)
{
    if (!Sdl().SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
        int software = -1;
        for (int i = 0, n = Sdl().SDL_GetNumRenderDrivers(); i < n; ++i) {
            SDL_RendererInfo info {};
            if (Sdl().SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "software") == 0)
                software = i;
        }
        if (software >= 0) {
            // Otherwise SDL backs the window surface with a GPU renderer of its own.
            Sdl().SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            if (SDL_Renderer* renderer = Sdl().SDL_CreateRenderer(window, software, 0))
                return renderer;
            Sdl().SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        }
    }
    return Sdl().SDL_CreateRenderer(window, -1, 0);
}

}

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlOptions& options, std::string& error)
{
    auto backend = std::make_unique<SdlBackend>(Token {});
    if (!backend->Open(options, error))
        return nullptr;
    return backend;
}

std::unique_ptr<SdlBackend> SdlBackend::Adopt(const SdlOptions& options, FirstFrameWindow& window, std::string& error)
{
    auto backend = std::make_unique<SdlBackend>(Token {});
    if (!backend->OpenAdopted(options, window, error))
        return nullptr;
    return backend;
}

bool SdlBackend::Open(const SdlOptions& options, std::string& error)
{
    if (!StartVideo(error) || !MakeWindow(error))
        return false;
    PlaceWindow(options);
    if (options.fullscreen)
        EnterFullscreen();
    return Finish(options, error);
}

bool SdlBackend::OpenAdopted(const SdlOptions& options, FirstFrameWindow& window, std::string& error)
{
    if (!StartVideo(error))
        return false;
    m_window = Sdl().SDL_CreateWindowFrom(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(window.Window())));
    if (!m_window) {
        error = Sdl().SDL_GetError();
        return false;
    }
    // The clicks on the first frame are Xlib's until now; SDL takes the window's input from here.
    TakeEarlyInput(window.HandOverInput());
    SelectInputOf(m_window);
    window.ReplayKeys();
    m_renderer = MakeRenderer(m_window);
    if (!m_renderer) {
        error = Sdl().SDL_GetError();
        return false;
    }
    m_adopted = &window;
    m_windowScale = window.Scale();
    int winW = 0, winH = 0, outW = 0, outH = 0;
    Sdl().SDL_GetWindowSize(m_window, &winW, &winH);
    Sdl().SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
    m_ratioX = { std::max(outW, 1), std::max(winW, 1) };
    m_ratioY = { std::max(outH, 1), std::max(winH, 1) };
    m_area = window.Area();
    const DeviceArea shown = m_area.value_or(DeviceArea { 0, 0, kDeviceWidth, kDeviceHeight });
    Sdl().SDL_SetWindowMinimumSize(m_window, CeilDiv(std::int64_t(shown.width) * m_ratioX.points, m_ratioX.pixels),
                                   CeilDiv(std::int64_t(shown.height) * m_ratioY.points, m_ratioY.pixels));
    Sdl().SDL_SetWindowResizable(m_window, m_area ? SDL_FALSE : SDL_TRUE);
    // SDL wakes its wait from other threads by a message to its newest window, which the X server hands to
    // the window's maker: for the adopted window that is not SDL. A window of SDL's own, never shown, takes
    // those messages.
    m_wakeWindow = Sdl().SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
    if (!m_wakeWindow) {
        error = Sdl().SDL_GetError();
        return false;
    }
    if (!Finish(options, error))
        return false;
    // The window manager's close request goes to the window's maker, whose connection is not SDL's.
    m_makerEvent = Sdl().SDL_RegisterEvents(1);
    if (m_makerEvent != static_cast<std::uint32_t>(-1))
        m_makerWatch = std::make_unique<ConnectionWatch>(window.Fd(), m_makerEvent);
    return true;
}

bool SdlBackend::Finish(const SdlOptions& options, std::string& error)
{
    SDL_RendererInfo info {};
    Sdl().SDL_GetRendererInfo(m_renderer, &info);
    m_prescale = std::strcmp(info.name, "software") == 0;
    m_last = Surface(kDeviceWidth, kDeviceHeight, 0);
    // Filled by the first frame: the window shows nothing before it.
    if (!MakeTexture(CurrentLayout().scale)) {
        error = Sdl().SDL_GetError();
        return false;
    }

    if (const char* driver = Sdl().SDL_GetCurrentVideoDriver(); driver && std::string_view(driver) == "x11")
        WatchForALostDisplay();

    // A game without pads plays on: SDL's controller subsystem is no condition for the window.
    if (std::string padError; !(m_gamepads = std::make_unique<Gamepads>())->Start(padError))
        m_gamepads.reset();

    m_closeEvent = Sdl().SDL_RegisterEvents(1);
    if (m_closeEvent != static_cast<std::uint32_t>(-1)) {
        if (options.signals) {
            m_sharedSignals = options.signals;
            m_sharedSignals->WakeWith(m_closeEvent);
        } else {
            m_signals = std::make_unique<CloseSignals>(m_closeEvent);
        }
    }

    m_soundWanted = options.sound;
    m_mute = options.mute;
    m_hidden = options.hidden;
    return true;
}

bool SdlBackend::StartVideo(std::string& error)
{
    if (!LoadSdl(error))
        return false;
    // Nearest-neighbour scaling, so device pixels stay sharp squares.
    Sdl().SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // The signals that end a program are ours (CloseSignals), so they reach the program as a Close.
    Sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A small game window has no reason to switch the desktop's compositor off.
    Sdl().SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (Sdl().SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = Sdl().SDL_GetError();
        return false;
    }
    m_videoStarted = true;
    // SDL falls back to its invisible drivers when no display answers; a desktop window nobody can see is
    // worse than a clear failure, so those run only when asked for by name (tests and measurements do).
    const char* asked = Sdl().SDL_GetHint(SDL_HINT_VIDEODRIVER);
    m_invisible = Invisible(Sdl().SDL_GetCurrentVideoDriver());
    if (m_invisible && !(asked && *asked)) {
        error = "no display could be opened (DISPLAY and WAYLAND_DISPLAY unset or unreachable)";
        return false;
    }
    return true;
}

// The window is made hidden and shown with the first frame, so nothing shows an empty window.
bool SdlBackend::MakeWindow(std::string& error)
{
    m_window
        = Sdl().SDL_CreateWindow("Zellik", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kDeviceWidth, kDeviceHeight,
                                 SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        error = Sdl().SDL_GetError();
        return false;
    }
    m_renderer = MakeRenderer(m_window);
    if (!m_renderer) {
        error = Sdl().SDL_GetError();
        return false;
    }
    return true;
}

int SdlBackend::ChooseScale(const SdlOptions& options, int display, PixelRatio rx, PixelRatio ry) const
{
    std::optional<UsableArea> usable;
    SDL_Rect bounds {};
    // The invisible drivers (tests, measurements) have no screen that a window could run off.
    if (Sdl().SDL_GetDisplayUsableBounds(display, &bounds) == 0 && !(options.scale && m_invisible))
        usable = UsableArea { bounds.w, bounds.h };
    return WindowScale(options.scale, usable, ExpectedFrame(m_window), rx, ry);
}

void SdlBackend::PlaceWindow(const SdlOptions& options)
{
    // The window is device-sized in points; its output size tells how many pixels a point is.
    int outW = kDeviceWidth, outH = kDeviceHeight;
    Sdl().SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
    const PixelRatio rx { std::max(outW, 1), kDeviceWidth };
    const PixelRatio ry { std::max(outH, 1), kDeviceHeight };
    const int display = std::max(0, Sdl().SDL_GetWindowDisplayIndex(m_window));
    const int scale = ChooseScale(options, display, rx, ry);
    m_windowScale = scale;
    m_ratioX = rx;
    m_ratioY = ry;
    // Round up, so the output area is never a pixel short of the whole scale.
    Sdl().SDL_SetWindowSize(m_window, CeilDiv(std::int64_t(kDeviceWidth) * scale * rx.points, rx.pixels),
                            CeilDiv(std::int64_t(kDeviceHeight) * scale * ry.points, ry.pixels));
    Sdl().SDL_SetWindowMinimumSize(m_window, CeilDiv(std::int64_t(kDeviceWidth) * rx.points, rx.pixels),
                                   CeilDiv(std::int64_t(kDeviceHeight) * ry.points, ry.pixels));
    Sdl().SDL_SetWindowPosition(m_window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

bool SdlBackend::MakeTexture(int scale)
{
    if (m_texture)
        Sdl().SDL_DestroyTexture(m_texture);
    m_textureScale = m_prescale ? scale : 1;
    // RGB888 is 0x00RRGGBB with the top byte ignored: the surface's own layout, no conversion.
    m_texture = Sdl().SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                        kDeviceWidth * m_textureScale, kDeviceHeight * m_textureScale);
    if (!m_texture)
        return false;
    Sdl().SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeNearest);
    Sdl().SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
    return true;
}

void SdlBackend::Upload()
{
    if (!m_prescale) {
        Sdl().SDL_UpdateTexture(m_texture, nullptr, m_last.pixels.data(),
                                kDeviceWidth * static_cast<int>(sizeof(Pixel)));
        return;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (Sdl().SDL_LockTexture(m_texture, nullptr, &pixels, &pitch) != 0)
        return;
    ScaleFrame(m_last, m_textureScale, static_cast<Pixel*>(pixels), static_cast<std::size_t>(pitch) / sizeof(Pixel));
    Sdl().SDL_UnlockTexture(m_texture);
}

SdlBackend::~SdlBackend()
{
    // Before SDL goes, so no watcher pushes into a stopped event queue.
    m_makerWatch.reset();
    m_signals.reset();
    if (m_sharedSignals)
        m_sharedSignals->WakeWith(0);
    m_sound.reset();
    m_gamepads.reset();  // its pads are closed while SDL still runs
    if (m_texture)
        Sdl().SDL_DestroyTexture(m_texture);
    if (m_renderer)
        Sdl().SDL_DestroyRenderer(m_renderer);
    if (m_window)
        Sdl().SDL_DestroyWindow(m_window);
    if (m_wakeWindow)
        Sdl().SDL_DestroyWindow(m_wakeWindow);
    if (m_videoStarted)
        Sdl().SDL_Quit();
}

std::uint64_t SdlBackend::NowMs()
{
    return Sdl().SDL_GetTicks64();
}

SoundOutput& SdlBackend::Sound()
{
    if (m_mute)
        return m_muted;
    OpenSound();
    return *m_sound;
}

// The audio device is opened once, after the first frame (when the program first waits) or at the first cue
// if that comes sooner: probing the sound system takes tens of milliseconds that the first frame need not wait.
void SdlBackend::OpenSound()
{
    if (m_sound || m_mute)
        return;
    if (m_soundWanted)
        m_sound = std::make_unique<SdlSoundOutput>();
    else
        m_sound = std::make_unique<SdlSoundOutput>(SdlSoundOutput::NoDevice {});
}

ScreenLayout SdlBackend::CurrentLayout() const
{
    int outW = 0, outH = 0;
    Sdl().SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
    if (!m_area)
        return FitLayout(outW, outH);
    // The window holds only the area: the device screen is drawn shifted so that the area fills it.
    ScreenLayout layout;
    layout.scale = std::max(1, std::min(outW / m_area->width, outH / m_area->height));
    layout.offsetX = -m_area->x * layout.scale;
    layout.offsetY = -m_area->y * layout.scale;
    return layout;
}

void SdlBackend::Present(const Surface& screen)
{
    if (screen.width != kDeviceWidth || screen.height != kDeviceHeight || screen.pixels.size() != m_last.pixels.size())
        return;
    std::copy(screen.pixels.begin(), screen.pixels.end(), m_last.pixels.begin());
    Upload();
    // A window Xlib made is shown already, with this frame: its first frame was noted then.
    if (!m_presented && !m_hidden && !m_adopted)
        Sdl().SDL_ShowWindow(m_window);
    Redraw();
    if (!m_presented) {
        m_presented = true;
        if (!m_adopted)
            NoteFirstFrame();
    }
}

void SdlBackend::Redraw()
{
    Sdl().SDL_GetRendererOutputSize(m_renderer, &m_drawnWidth, &m_drawnHeight);
    ScreenLayout layout = CurrentLayout();
    if (m_prescale && layout.scale != m_textureScale) {
        if (!MakeTexture(layout.scale))
            return;
        Upload();
    }
    int outW = 0, outH = 0;
    Sdl().SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
    SDL_Rect target { layout.offsetX, layout.offsetY, kDeviceWidth * layout.scale, kDeviceHeight * layout.scale };
    // Only the bars around the framebuffer are cleared: the copy covers the rest, and a full clear would
    // double the pixels written at large scales.
    SDL_Rect bars[4] = {
        { 0, 0, outW, std::max(0, target.y) },
        { 0, target.y + target.h, outW, std::max(0, outH - target.y - target.h) },
        { 0, target.y, std::max(0, target.x), target.h },
        { target.x + target.w, target.y, std::max(0, outW - target.x - target.w), target.h },
    };
    Sdl().SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0)
            Sdl().SDL_RenderFillRect(m_renderer, &bar);
    Sdl().SDL_RenderCopy(m_renderer, m_texture, nullptr, &target);
    Sdl().SDL_RenderPresent(m_renderer);
}

void SdlBackend::SetWindowIcon(const Surface& icon)
{
    if (icon.width <= 0 || icon.height <= 0 || icon.pixels.size() != static_cast<std::size_t>(icon.width) * icon.height)
        return;
    // SDL copies the pixels, so the surface may wrap the caller's memory only for this call.
    SDL_Surface* surface = Sdl().SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(icon.pixels.data()), icon.width, icon.height, 32,
        icon.width * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    Sdl().SDL_SetWindowIcon(m_window, surface);
    Sdl().SDL_FreeSurface(surface);
}

void SdlBackend::ShowOnly(std::optional<DeviceArea> area)
{
    // Full screen keeps the whole device screen: a box alone would be blown up to the display's size.
    if ((area && (area->width <= 0 || area->height <= 0 || IsFullscreen())) || area == m_area)
        return;
    m_area = area;
    const DeviceArea shown = area.value_or(DeviceArea { 0, 0, kDeviceWidth, kDeviceHeight });
    Sdl().SDL_SetWindowResizable(m_window, area ? SDL_FALSE : SDL_TRUE);
    Sdl().SDL_SetWindowMinimumSize(m_window, CeilDiv(std::int64_t(shown.width) * m_ratioX.points, m_ratioX.pixels),
                                   CeilDiv(std::int64_t(shown.height) * m_ratioY.points, m_ratioY.pixels));
    Sdl().SDL_SetWindowSize(m_window,
                            CeilDiv(std::int64_t(shown.width) * m_windowScale * m_ratioX.points, m_ratioX.pixels),
                            CeilDiv(std::int64_t(shown.height) * m_windowScale * m_ratioY.points, m_ratioY.pixels));
    const int display = std::max(0, Sdl().SDL_GetWindowDisplayIndex(m_window));
    Sdl().SDL_SetWindowPosition(m_window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    if (m_presented)
        Redraw();
}

void SdlBackend::BringToFront(int pid)
{
    platform::sdl::BringToFront(m_window, pid);
}

bool SdlBackend::IsFullscreen() const
{
    return m_coverFullscreen
        || (Sdl().SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// On X11 full screen is a request to the window manager. Without one nobody acts on it, yet SDL takes the window
// for display-sized and draws for a size it does not have: the picture ends up cut or black. There the window is
// laid over the display by hand.
void SdlBackend::EnterFullscreen()
{
    if (HasWindowManager(m_window)) {
        Sdl().SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    SDL_Rect display {};
    if (Sdl().SDL_GetDisplayBounds(std::max(0, Sdl().SDL_GetWindowDisplayIndex(m_window)), &display) != 0)
        return;
    Sdl().SDL_GetWindowPosition(m_window, &m_windowed.x, &m_windowed.y);
    Sdl().SDL_GetWindowSize(m_window, &m_windowed.w, &m_windowed.h);
    m_coverFullscreen = true;
    Sdl().SDL_SetWindowPosition(m_window, display.x, display.y);
    Sdl().SDL_SetWindowSize(m_window, display.w, display.h);
}

void SdlBackend::ToggleFullscreen()
{
    if (m_coverFullscreen) {
        m_coverFullscreen = false;
        Sdl().SDL_SetWindowSize(m_window, m_windowed.w, m_windowed.h);
        Sdl().SDL_SetWindowPosition(m_window, m_windowed.x, m_windowed.y);
    } else if (IsFullscreen()) {
        Sdl().SDL_SetWindowFullscreen(m_window, 0);
    } else {
        EnterFullscreen();
    }
    Redraw();
}

void SdlBackend::PointRatios(PixelRatio& rx, PixelRatio& ry) const
{
    int winW = 0, winH = 0, outW = 0, outH = 0;
    Sdl().SDL_GetWindowSize(m_window, &winW, &winH);
    Sdl().SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
    rx = { std::max(outW, 1), std::max(winW, 1) };
    ry = { std::max(outH, 1), std::max(winH, 1) };
}

std::optional<InputEvent> SdlBackend::WaitEvent(std::optional<std::uint64_t> deadlineMs)
{
    if (m_presented)
        OpenSound();
    for (;;) {
        if (!m_pending.empty()) {
            InputEvent event = m_pending.front();
            m_pending.pop_front();
            return event;
        }
        if (CloseSignals::TakeRequest())
            return InputEvent { InputEvent::Kind::Close };
        int timeout = -1;
        if (deadlineMs) {
            std::uint64_t now = NowMs();
            if (now >= *deadlineMs)
                return std::nullopt;
            timeout = static_cast<int>(std::min<std::uint64_t>(*deadlineMs - now, INT_MAX));
        }
        // One blocking wait for the next event or the deadline. On X11 and Wayland SDL sleeps in poll() on the
        // display connection; on video drivers without a wait of their own SDL polls inside this call, which is
        // SDL's matter: this loop itself never spins.
        bool polling = false;
        if (m_gamepads) {
            m_gamepads->Update();
            if (auto poll = m_gamepads->PollMs(); poll && (timeout < 0 || *poll < timeout)) {
                timeout = *poll;
                polling = true;
            }
        }
        SDL_Event event;
        if (Sdl().SDL_WaitEventTimeout(&event, timeout) == 0) {
            // Without a deadline a zero result is an error of the event queue: no input can come any more.
            if (!deadlineMs && !polling)
                return InputEvent { InputEvent::Kind::Close };
            continue;
        }
        Translate(event);
        // Whatever the event, a window that now has another size shows the frame again at once: some changes
        // (full screen without a window manager, a move to another display) come without an event of their own.
        int outW = 0, outH = 0;
        Sdl().SDL_GetRendererOutputSize(m_renderer, &outW, &outH);
        if (m_presented && (outW != m_drawnWidth || outH != m_drawnHeight))
            Redraw();
    }
}

void SdlBackend::ReadMakerConnection()
{
    if (m_adopted && m_adopted->Drain())
        Push({ InputEvent::Kind::Close });
}

void SdlBackend::TakeEarlyInput(const std::vector<InputEvent>& events)
{
    for (const InputEvent& event : events) {
        if (event.kind == InputEvent::Kind::StylusDown)
            m_stylusDown = true;
        else if (event.kind == InputEvent::Kind::StylusUp)
            m_stylusDown = false;
        Push(event);
    }
}

void SdlBackend::Translate(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: Push({ InputEvent::Kind::Close }); return;
    case SDL_WINDOWEVENT: TranslateWindowEvent(event.window); return;
    case SDL_RENDER_DEVICE_RESET:
        // The texture went with the device; make it again from the frame kept for this.
        if (MakeTexture(CurrentLayout().scale))
            Upload();
        Redraw();
        return;
    case SDL_RENDER_TARGETS_RESET: Redraw(); return;
    case SDL_MOUSEMOTION: TranslateMotion(event.motion); return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: TranslateButton(event.button); return;
    case SDL_KEYUP:
        if (m_altTap.KeyUp(event.key.keysym.sym)) {
            InputEvent input { InputEvent::Kind::Key };
            input.key = Key::Alt;
            Push(input);
        }
        return;
    case SDL_KEYDOWN: TranslateKeyDown(event.key); return;
    case SDL_TEXTINPUT:
        for (char16_t unit : Utf8ToUtf16(event.text.text)) {
            InputEvent input { InputEvent::Kind::Char };
            input.ch = unit;
            Push(input);
        }
        return;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION:
        if (auto key = m_gamepads ? m_gamepads->Translate(event) : std::nullopt) {
            InputEvent input { InputEvent::Kind::Key };
            input.key = *key;
            Push(input);
        }
        return;
    default:
        if (event.type == m_closeEvent && CloseSignals::TakeRequest())
            Push({ InputEvent::Kind::Close });
        if (m_makerWatch && event.type == m_makerEvent) {
            ReadMakerConnection();
            m_makerWatch->Rearm();
        }
        return;
    }
}

void SdlBackend::TranslateWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
        // The last frame again, without asking the program: nothing on the device screen changed.
        Redraw();
        return;
    case SDL_WINDOWEVENT_FOCUS_LOST: m_altTap.Interrupt(); return;
    default: return;
    }
}

void SdlBackend::TranslateMotion(const SDL_MouseMotionEvent& event)
{
    PixelRatio rx, ry;
    PointRatios(rx, ry);
    if (auto p = WindowToDevice(event.x, event.y, CurrentLayout(), rx, ry))
        Push({ InputEvent::Kind::MouseMove, p->x, p->y });
}

// The left button is the stylus; the other buttons touch nothing.
void SdlBackend::TranslateButton(const SDL_MouseButtonEvent& event)
{
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (down)
        m_altTap.Interrupt();
    if (event.button != SDL_BUTTON_LEFT || m_stylusDown == down)
        return;
    PixelRatio rx, ry;
    PointRatios(rx, ry);
    if (down) {
        // A press on the black border is not on the device screen at all.
        if (auto p = WindowToDevice(event.x, event.y, CurrentLayout(), rx, ry)) {
            m_stylusDown = true;
            Push({ InputEvent::Kind::StylusDown, p->x, p->y });
        }
        return;
    }
    // A drag that ends outside still owes the window that had the down its up, or that window would stay
    // pressed: the release is moved to the nearest edge pixel instead of being dropped.
    DevicePoint p = WindowToDeviceClamped(event.x, event.y, CurrentLayout(), rx, ry);
    m_stylusDown = false;
    Push({ InputEvent::Kind::StylusUp, p.x, p.y });
}

void SdlBackend::TranslateKeyDown(const SDL_KeyboardEvent& event)
{
    if (!event.repeat)
        m_altTap.KeyDown(event.keysym.sym);
    KeyAction action = MapKeyDown(event.keysym.sym, event.keysym.mod, event.keysym.scancode);
    switch (action.kind) {
    case KeyAction::Kind::ToggleFullscreen:
        if (!event.repeat)
            ToggleFullscreen();
        return;
    case KeyAction::Kind::Key: {
        if (event.repeat && !Repeats(action.key))
            return;
        InputEvent input { InputEvent::Kind::Key };
        input.key = action.key;
        input.mods = action.mods;
        Push(input);
        return;
    }
    case KeyAction::Kind::Char: {
        InputEvent input { InputEvent::Kind::Char };
        input.ch = action.ch;
        Push(input);
        return;
    }
    case KeyAction::Kind::None: return;
    }
}

}
