// SPDX-License-Identifier: MIT
// Measures how soon a cue reaches the audio device: from Play to the first buffer carrying it, asleep and awake.
#include "platform/backend/sdl/sdl_sound.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

std::vector<std::uint8_t> Cue()
{
    // 100 ms of a 16-bit mono tone at 11025 Hz, the game's own cue format.
    const std::uint32_t rate = 11025, bytes = 2205;
    std::vector<std::uint8_t> w;
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { w.insert(w.end(), t, t + 4); };
    tag("RIFF");
    put(36 + bytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(bytes, 4);
    for (std::uint32_t i = 0; i < bytes; ++i)
        w.push_back(static_cast<std::uint8_t>((i / 2) % 40 < 20 ? 0x40 : 0xC0));
    return w;
}

template <typename Done> bool WaitFor(Done done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void Report(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%s: median %.2f ms, worst %.2f ms (%zu cues)\n", what, ms[ms.size() / 2], ms.back(), ms.size());
}

}

int main()
{
    // SDL's silent output stands for a sound card unless a driver is named.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(0) != 0)
        return 1;
    std::vector<double> asleep, awake;
    {
        platform::sdl::SdlSoundOutput output { std::chrono::milliseconds(50) };
        if (!output.HasDevice()) {
            std::printf("sound wake: no audio device\n");
            return 0;
        }
        const auto cue = Cue();
        for (int i = 0; i < 25; ++i) {
            if (!WaitFor([&] { return !output.DeviceOpen(); }))
                break;
            // Asleep: the device is closed and opens for this cue.
            output.Play(cue);
            if (!WaitFor([&] { return output.LastStartDelay().has_value(); }))
                break;
            asleep.push_back(std::chrono::duration<double, std::milli>(*output.LastStartDelay()).count());
            // Awake: the device is running; the cue waits for the next buffer at most.
            std::this_thread::sleep_for(std::chrono::milliseconds(3 + i % 7));
            output.Play(cue);
            if (!WaitFor([&] { return output.LastStartDelay().has_value(); }))
                break;
            awake.push_back(std::chrono::duration<double, std::milli>(*output.LastStartDelay()).count());
        }
    }
    SDL_Quit();
    if (asleep.empty() || awake.empty())
        return 1;
    std::printf("sound wake, request to first samples handed to the device (%s driver):\n",
                SDL_getenv("SDL_AUDIODRIVER"));
    Report("  device asleep (closed, opened for the cue)", asleep);
    Report("  device awake", awake);
    return 0;
}
