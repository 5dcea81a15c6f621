// SPDX-License-Identifier: MIT
// Asynchronous playback of RIFF WAVE images from memory, as the game's cues need it.
#pragma once

#include "platform/base/types.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// The one check of what the outputs can play: RIFF WAVE, uncompressed PCM, 16-bit, mono,
// every chunk inside the data. Both backends use it.
bool IsPlayableWave(std::span<const std::uint8_t> image);

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts playing and returns at once; false when there is no device or the image is not playable.
    // `image` lives for the rest of the run (it is resource memory). Several sounds may overlap.
    virtual bool Play(std::span<const std::uint8_t> image) = 0;
    // False when no sound device could be opened at all, so every cue is refused whatever its data.
    virtual bool HasDevice() const { return true; }
};

// The output of a muted program: every cue is taken and nothing sounds.
class MutedSoundOutput final : public SoundOutput {
public:
    bool Play(std::span<const std::uint8_t>) override { return true; }
};

}

constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_MEMORY = 0x0004;

// Plays a WAVE image from memory through the backend's sound output. Only SND_MEMORY with SND_ASYNC is supported;
// `size` is the size of the resource the pointer came from.
BOOL PlaySoundFromMemory(const void* image, std::size_t size, DWORD flags);

// False when the machine has no sound device the program could open.
bool SoundDeviceAvailable();
