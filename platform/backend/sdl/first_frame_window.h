// SPDX-License-Identifier: MIT
// The desktop window as Xlib alone makes it, so the first frame shows before SDL and its libraries are loaded;
// SDL then takes the same window over (SdlBackend::Adopt), and the player sees one window from the start.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/sdl/screen_layout.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

struct _XDisplay;
union _XEvent;

namespace platform::sdl {

class FirstFrameWindow final {
    struct Token {};

public:
    // Connects to the X display and makes the window (not yet shown) at the asked scale or the largest that
    // fits; nullptr where Xlib cannot show the device screen's pixels exactly as they are (no display, a
    // visual that is not 24-bit true colour), and SDL makes the window instead.
    [[nodiscard]] static std::unique_ptr<FirstFrameWindow> Open(std::optional<int> scale);
    FirstFrameWindow(Token, _XDisplay* display);
    ~FirstFrameWindow();
    FirstFrameWindow(const FirstFrameWindow&) = delete;
    FirstFrameWindow& operator=(const FirstFrameWindow&) = delete;

    void SetIcon(const Surface& icon);
    // Before the first frame: the window takes the size of `area` (the whole screen for nullopt).
    void ShowOnly(std::optional<DeviceArea> area);
    // Shows the first frame: the window is mapped with the frame as its background, so the server paints it
    // at once, with no round trip for an expose.
    void Show(const Surface& screen);
    // Once SDL draws the window itself: the background goes, so a later expose or resize is SDL's to paint.
    void DropBackground();
    void BringToFront(int pid);

    bool Shown() const { return m_shown; }
    unsigned long Window() const { return m_window; }
    int Scale() const { return m_scale; }
    std::optional<DeviceArea> Area() const { return m_area; }

    // The connection that made the window, which the window manager's requests reach, and the reading of
    // what has come on it: true when the window manager asked the window to close.
    int Fd() const;
    bool Drain();

    // Before SDL selects the window's input: stops taking it here and returns the clicks made on the first
    // frame, as stylus events of the device screen; the keys are kept for ReplayKeys.
    std::vector<InputEvent> HandOverInput();
    // Once SDL takes the window's keys: the keys pressed on the first frame, sent to the window again.
    void ReplayKeys();

    // One Xlib key event, kept as its bytes (Xlib's header stays out of this one).
    using KeptKey = std::array<long, 24>;

private:
    bool Make(std::optional<int> scale);
    // One event of the connection: a click kept, a ping answered; true for the window manager's close.
    bool Take(_XEvent& event);
    void Place();

    _XDisplay* m_display = nullptr;
    unsigned long m_window = 0;
    unsigned long m_colormap = 0;    // ours only where the default visual is not the true-colour one
    unsigned long m_background = 0;  // the pixmap of the first frame, until SDL draws
    void* m_visual = nullptr;
    int m_depth = 0;
    int m_scale = 1;
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } m_bounds;  // the display the window is centred on
    std::optional<DeviceArea> m_area;
    bool m_shown = false;
    bool m_takingInput = true;
    bool m_closeAsked = false;  // read while handing the input over, told by the next Drain
    std::vector<InputEvent> m_early;
    std::vector<KeptKey> m_keys;
    unsigned long m_deleteAtom = 0;
    unsigned long m_pingAtom = 0;
    unsigned long m_protocolsAtom = 0;
};

// For measuring start-up from outside: writes the monotonic time of now, in nanoseconds, to the file named by
// ZELLIK_FIRST_FRAME_FILE, if set.
void NoteFirstFrame();

}
