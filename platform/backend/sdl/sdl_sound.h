// Desktop sound output: plays WAVE cues from memory through SDL2_mixer, several at once.
#pragma once

#include "platform/sound/sound.h"

#include <memory>
#include <unordered_map>

struct Mix_Chunk;

namespace platform::sdl {

class SdlSoundOutput final : public SoundOutput {
public:
    // Opens the audio device once; when that fails every Play returns false.
    SdlSoundOutput();
    // An output that has no device: it refuses every cue.
    struct NoDevice {};
    explicit SdlSoundOutput(NoDevice) {}
    ~SdlSoundOutput() override;
    SdlSoundOutput(const SdlSoundOutput&) = delete;
    SdlSoundOutput& operator=(const SdlSoundOutput&) = delete;

    bool Play(std::span<const std::uint8_t> image) override;
    bool HasDevice() const override { return m_open; }

private:
    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkFree>;

    bool m_open = false;
    bool m_subsystem = false;
    int m_channels = 0;
    // Cues are resource memory that lives for the whole run, so the data pointer names a cue.
    std::unordered_map<const std::uint8_t*, ChunkPtr> m_chunks;
};

}
