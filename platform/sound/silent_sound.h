// SPDX-License-Identifier: MIT
// A sound output that plays nothing but answers as a device would: for the headless driver and in-process tests.
#pragma once

#include "platform/sound/sound.h"

#include <functional>

namespace platform {

// Accepts every WAVE the desktop could play, so cues happen; with no device it refuses everything.
class SilentSoundOutput final : public SoundOutput {
public:
    using PlayedHook = std::function<void(std::span<const std::uint8_t>)>;

    explicit SilentSoundOutput(bool haveDevice = true) : m_haveDevice(haveDevice) {}
    bool Play(std::span<const std::uint8_t> image) override;
    bool HasDevice() const override { return m_haveDevice; }
    // Called with every image that was accepted.
    void SetPlayedHook(PlayedHook hook) { m_played = std::move(hook); }

private:
    bool m_haveDevice = true;
    PlayedHook m_played;
};

}
