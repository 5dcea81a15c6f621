// SPDX-License-Identifier: MIT
// libSDL2, loaded when the desktop backend first needs it rather than when the program starts: Debian's
// libSDL2 brings some fifty libraries of its own, and loading them would delay the window's first frame,
// which Xlib alone can show (platform/backend/x11).
#pragma once

#include <SDL.h>

#include <string>

struct SDL_SysWMinfo;

namespace platform::sdl {

// Every SDL call the backend makes. A call not listed here does not link, as the program has no libSDL2 of
// its own.
#define ZELLIK_SDL_CALLS(X)               \
    X(SDL_BuildAudioCVT)                  \
    X(SDL_CloseAudioDevice)               \
    X(SDL_ConvertAudio)                   \
    X(SDL_CreateRGBSurfaceWithFormatFrom) \
    X(SDL_CreateRenderer)                 \
    X(SDL_CreateTexture)                  \
    X(SDL_CreateWindow)                   \
    X(SDL_CreateWindowFrom)               \
    X(SDL_DestroyRenderer)                \
    X(SDL_DestroyTexture)                 \
    X(SDL_DestroyWindow)                  \
    X(SDL_FreeSurface)                    \
    X(SDL_FreeWAV)                        \
    X(SDL_GameControllerClose)            \
    X(SDL_GameControllerOpen)             \
    X(SDL_GameControllerUpdate)           \
    X(SDL_GetCurrentAudioDriver)          \
    X(SDL_GetCurrentVideoDriver)          \
    X(SDL_GetDisplayBounds)               \
    X(SDL_GetDisplayUsableBounds)         \
    X(SDL_GetError)                       \
    X(SDL_GetHint)                        \
    X(SDL_GetNumRenderDrivers)            \
    X(SDL_GetRenderDriverInfo)            \
    X(SDL_GetRendererInfo)                \
    X(SDL_GetRendererOutputSize)          \
    X(SDL_GetTicks64)                     \
    X(SDL_GetWindowDisplayIndex)          \
    X(SDL_GetWindowFlags)                 \
    X(SDL_GetWindowPosition)              \
    X(SDL_GetWindowSize)                  \
    X(SDL_Init)                           \
    X(SDL_InitSubSystem)                  \
    X(SDL_IsGameController)               \
    X(SDL_JoystickGetDeviceInstanceID)    \
    X(SDL_LoadWAV_RW)                     \
    X(SDL_LockAudioDevice)                \
    X(SDL_LockTexture)                    \
    X(SDL_MixAudioFormat)                 \
    X(SDL_OpenAudioDevice)                \
    X(SDL_PauseAudioDevice)               \
    X(SDL_PushEvent)                      \
    X(SDL_Quit)                           \
    X(SDL_QuitSubSystem)                  \
    X(SDL_RWFromConstMem)                 \
    X(SDL_RegisterEvents)                 \
    X(SDL_RenderCopy)                     \
    X(SDL_RenderFillRect)                 \
    X(SDL_RenderPresent)                  \
    X(SDL_ResetHint)                      \
    X(SDL_SetHint)                        \
    X(SDL_SetRenderDrawColor)             \
    X(SDL_SetTextureBlendMode)            \
    X(SDL_SetTextureScaleMode)            \
    X(SDL_SetWindowFullscreen)            \
    X(SDL_SetWindowIcon)                  \
    X(SDL_SetWindowMinimumSize)           \
    X(SDL_SetWindowPosition)              \
    X(SDL_SetWindowResizable)             \
    X(SDL_SetWindowSize)                  \
    X(SDL_ShowWindow)                     \
    X(SDL_UnlockAudioDevice)              \
    X(SDL_UnlockTexture)                  \
    X(SDL_UpdateTexture)                  \
    X(SDL_WaitEventTimeout)

struct SdlLibrary {
#define ZELLIK_SDL_POINTER(name) decltype(&::name) name = nullptr;
    ZELLIK_SDL_CALLS(ZELLIK_SDL_POINTER)
#undef ZELLIK_SDL_POINTER
    // Declared by SDL_syswm.h, which brings Xlib's macros (None, Bool) to whoever includes it.
    SDL_bool (*SDL_GetWindowWMInfo)(SDL_Window*, SDL_SysWMinfo*) = nullptr;
};

// Loads libSDL2 once; false, with the reason in `error`, when it is missing or lacks a call.
[[nodiscard]] bool LoadSdl(std::string& error);

// The loaded library. Loads it first if needed; a program without libSDL2 cannot go on and ends with the reason.
const SdlLibrary& Sdl();

}
