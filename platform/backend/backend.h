// SPDX-License-Identifier: MIT
// Backend: what the window layer needs from the machine it runs on (clock, input, screen, sound output).
#pragma once

#include "platform/graphics/surface.h"

#include <cstdint>
#include <optional>

namespace platform {

class SoundOutput;

enum class Key {
    Return,
    Escape,
    BackSpace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Tab,
    Up,
    Down,
    Space,
    F1,
    F10,
    Alt,  // Alt pressed and released with no other key or button between: the desktop's way to reach the menu
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
};

// The modifier keys held at a key press.
struct KeyMods {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool operator==(const KeyMods&) const = default;
};

struct InputEvent {
    enum class Kind {
        StylusDown,  // x, y in device pixels
        StylusUp,    // x, y in device pixels
        Key,         // key, with the modifiers held
        MouseMove,   // x, y in device pixels: the pointer moved over the device screen
        Char,        // ch: one UTF-16 code unit of typed text
        Command,     // command: sent to the topmost enabled window, as a menu item or button would
        Close,       // the window was closed, or a signal that ends a program: leave as the game's own exit does
        Terminate,   // the input is over (the headless script ran out): end at once, as the device would end it
    };
    Kind kind = Kind::Close;
    int x = 0;
    int y = 0;
    Key key = Key::Return;
    KeyMods mods {};
    char16_t ch = 0;
    int command = 0;
};

// A rectangle of the device screen, in device pixels.
struct DeviceArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const DeviceArea&) const = default;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Milliseconds since the program started (virtual time in the headless backend).
    virtual std::uint64_t NowMs() = 0;

    // Waits for the next input event; returns nullopt once `deadlineMs` (absolute, NowMs clock) is reached.
    // With no deadline it waits for input only. It never spins.
    virtual std::optional<InputEvent> WaitEvent(std::optional<std::uint64_t> deadlineMs) = 0;

    // Shows the 240x320 device screen. Called only after something changed.
    virtual void Present(const Surface& screen) = 0;

    virtual SoundOutput& Sound() = 0;

    // Shows `icon` as the desktop window's icon; a backend without a window ignores it. Here the top byte of
    // each pixel is its opacity (0xFF shows, 0 is transparent), unlike the device screen's unused top byte.
    virtual void SetWindowIcon(const Surface& icon) { (void)icon; }

    // From the next frame on only `area` of the device screen is shown, in a window of its size (a box with
    // nothing of the program behind it comes alone); nullopt shows the whole screen again. A backend without
    // a window ignores it.
    virtual void ShowOnly(std::optional<DeviceArea> area) { (void)area; }

    // Brings the window of process `pid` (another instance of the program) to the front where the desktop
    // allows; a backend without a desktop ignores it.
    virtual void BringToFront(int pid) { (void)pid; }

    // A text field has taken (or lost) the focus, so a backend on a touch screen can open (or close) its
    // on-screen keyboard; one with a real keyboard ignores it.
    virtual void TextFieldFocused(bool focused) { (void)focused; }
};

// The backend the program runs on; set once by main before anything else runs.
void SetBackend(Backend* backend);
Backend& CurrentBackend();

}
