// SPDX-License-Identifier: MIT
// Desktop sound output: plays WAVE cues from memory through SDL's own audio device, several at once.
#pragma once

#include "platform/sound/sound.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform::sdl {

// One cue sounding: its samples in the device format and how many of their bytes have been played.
struct Voice {
    const std::vector<std::uint8_t>* samples = nullptr;
    std::size_t played = 0;
};

// Mixes every voice into `stream` (silence first) and drops the voices that have ended. `format` is an SDL
// audio format; each voice is mixed at full volume, as the cues were recorded.
void MixVoices(std::span<std::uint8_t> stream, std::vector<Voice>& voices, std::uint16_t format, std::uint8_t silence);

class SdlSoundOutput final : public SoundOutput {
public:
    // How long the device stays open after the last cue ends: a turn's cues come close together, and a closed
    // device costs no CPU at all while the player thinks.
    static constexpr std::chrono::milliseconds kDefaultLinger { 1500 };

    // Starts the audio subsystem and opens the device once to learn that it works; when that fails every
    // Play returns false. The device is closed again after `linger` of silence and reopened by the next cue.
    explicit SdlSoundOutput(std::chrono::milliseconds linger = kDefaultLinger);
    // An output that has no device: it refuses every cue.
    struct NoDevice {};
    explicit SdlSoundOutput(NoDevice) {}
    ~SdlSoundOutput() override;
    SdlSoundOutput(const SdlSoundOutput&) = delete;
    SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

    bool Play(std::span<const std::uint8_t> image) override;
    bool HasDevice() const override { return m_working; }
    // Whether the device is open now (it sleeps closed between bursts of cues).
    bool DeviceOpen() const;
    // From the last Play to the first buffer that carried its samples to the device; empty until that happened.
    std::optional<std::chrono::nanoseconds> LastStartDelay() const;

private:
    struct Spec {
        int freq = 0;
        std::uint16_t format = 0;
        std::uint8_t channels = 0;
        std::uint8_t silence = 0;
        bool operator==(const Spec&) const = default;
    };

    static void Callback(void* self, std::uint8_t* stream, int length);
    bool OpenDevice();   // with m_mutex held
    void CloseDevice();  // with m_mutex held
    void WatchForSilence();
    const std::vector<std::uint8_t>* Converted(std::span<const std::uint8_t> image);

    bool m_subsystem = false;
    bool m_working = false;
    std::chrono::milliseconds m_linger { 0 };

    mutable std::mutex m_mutex;  // guards the device, the cues and the watcher's state
    std::uint32_t m_device = 0;
    Spec m_spec;
    // Cues are resource memory that lives for the whole run, so the data pointer names a cue.
    std::unordered_map<const std::uint8_t*, std::vector<std::uint8_t>> m_cues;

    // Shared with the audio thread under SDL's device lock.
    std::vector<Voice> m_voices;
    std::uint64_t m_requestedNs = 0;
    std::uint64_t m_startedNs = 0;
    bool m_startPending = false;

    std::condition_variable m_wake;  // a cue opened the device, or the output is going
    bool m_stopping = false;
    std::thread m_watcher;
};

}
