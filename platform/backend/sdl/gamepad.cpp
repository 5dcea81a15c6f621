// SPDX-License-Identifier: MIT
// Game controllers on the desktop through SDL's game controller API (see gamepad.h).
#include "platform/backend/sdl/gamepad.h"

namespace platform::sdl {

namespace {

// Half of the stick's way: past it a direction is pressed, back inside it released.
constexpr Sint16 kStickPressed = 16384;

// The stick's four directions in Pad::held, and their keys.
constexpr Key kStickKeys[4] = { Key::Left, Key::Right, Key::Up, Key::Down };

}

std::optional<Key> PadButtonKey(SDL_GameControllerButton button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    case SDL_CONTROLLER_BUTTON_A: return Key::Return;
    case SDL_CONTROLLER_BUTTON_B: return Key::Escape;
    case SDL_CONTROLLER_BUTTON_START: return Key::F10;
    case SDL_CONTROLLER_BUTTON_Y: return Key::H;
    default: return std::nullopt;
    }
}

Gamepads::~Gamepads()
{
    m_pads.clear();
    if (m_started)
        Sdl().SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::Start(std::string& error)
{
    // Before the subsystem starts: SDL would otherwise wake every few seconds to look for pads, pad or not.
    Sdl().SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    if (Sdl().SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = Sdl().SDL_GetError();
        return false;
    }
    m_started = true;
    // Pads already plugged in come as device-added events, as later ones do.
    return true;
}

void Gamepads::Update()
{
    if (m_started)
        Sdl().SDL_GameControllerUpdate();
}

std::optional<int> Gamepads::PollMs() const
{
    // A pad's buttons come as no event a wait can sleep on: read them about every frame.
    if (m_pads.empty())
        return std::nullopt;
    return 15;
}

void Gamepads::Open(int deviceIndex)
{
    const SDL_JoystickID id = Sdl().SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || m_pads.count(id) || !Sdl().SDL_IsGameController(deviceIndex))
        return;
    if (SDL_GameController* pad = Sdl().SDL_GameControllerOpen(deviceIndex))
        m_pads[id].handle.reset(pad);
}

std::optional<Key> Gamepads::Translate(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); return std::nullopt;
    case SDL_CONTROLLERDEVICEREMOVED: m_pads.erase(event.cdevice.which); return std::nullopt;
    case SDL_CONTROLLERBUTTONDOWN:
        if (!m_pads.count(event.cbutton.which))
            return std::nullopt;
        return PadButtonKey(static_cast<SDL_GameControllerButton>(event.cbutton.button));
    case SDL_CONTROLLERAXISMOTION: return TranslateStick(event.caxis);
    default: return std::nullopt;
    }
}

std::optional<Key> Gamepads::TranslateStick(const SDL_ControllerAxisEvent& event)
{
    auto it = m_pads.find(event.which);
    if (it == m_pads.end())
        return std::nullopt;
    int negative = 0;
    if (event.axis == SDL_CONTROLLER_AXIS_LEFTX)
        negative = 0;
    else if (event.axis == SDL_CONTROLLER_AXIS_LEFTY)
        negative = 2;
    else
        return std::nullopt;
    bool* held = it->second.held;
    const bool wasNegative = held[negative], wasPositive = held[negative + 1];
    held[negative] = event.value <= -kStickPressed;
    held[negative + 1] = event.value >= kStickPressed;
    if (held[negative] && !wasNegative)
        return kStickKeys[negative];
    if (held[negative + 1] && !wasPositive)
        return kStickKeys[negative + 1];
    return std::nullopt;
}

}
