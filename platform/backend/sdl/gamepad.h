// SPDX-License-Identifier: MIT
// Game controllers on the desktop: SDL's game controller API, pads opened and closed as they come and go,
// their buttons and left stick turned into the keys the game knows.
#pragma once

#include "platform/backend/backend.h"
#include "platform/backend/sdl/sdl_library.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform::sdl {

// The key a controller button stands for: the D-pad is the arrows, A Return, B Escape, Start F10 (the menu),
// Y the hint's H; other buttons mean nothing.
[[nodiscard]] std::optional<Key> PadButtonKey(SDL_GameControllerButton button);

class Gamepads {
public:
    Gamepads() = default;
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    ~Gamepads();

    // Starts SDL's controller subsystem; false (with SDL's reason) when it cannot, and the game plays on
    // without pads.
    bool Start(std::string& error);
    // Reads the open pads and looks for pads plugged in or out (SDL does neither by itself here, so nothing
    // runs while no pad is open); their events follow in SDL's queue.
    void Update();
    // How long a wait may last before the open pads are read again; none while no pad is open.
    [[nodiscard]] std::optional<int> PollMs() const;
    // What a controller event means to the game, if anything; opens and closes pads as they come and go.
    std::optional<Key> Translate(const SDL_Event& event);

    [[nodiscard]] std::size_t OpenCount() const { return m_pads.size(); }

private:
    struct Close {
        void operator()(SDL_GameController* pad) const { Sdl().SDL_GameControllerClose(pad); }
    };
    struct Pad {
        std::unique_ptr<SDL_GameController, Close> handle;
        // The stick's directions held now, so a push past half way is one key, not one per motion event.
        bool held[4] = {};
    };

    void Open(int deviceIndex);
    std::optional<Key> TranslateStick(const SDL_ControllerAxisEvent& event);

    bool m_started = false;
    std::map<SDL_JoystickID, Pad> m_pads;
};

}
