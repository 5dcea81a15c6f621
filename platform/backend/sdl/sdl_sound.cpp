// SDL2_mixer playback of the game's cues: each cue converted once to the device format, then played on a free channel.
#include "platform/backend/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace platform::sdl {

namespace {
// Enough channels for every cue of a turn to overlap with the previous turn's tail.
constexpr int kChannels = 8;
constexpr int kMaxChannels = 32;
}

void SdlSoundOutput::ChunkFree::operator()(Mix_Chunk* chunk) const
{
    Mix_FreeChunk(chunk);
}

SdlSoundOutput::SdlSoundOutput()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    m_subsystem = true;
    // A small buffer keeps a cue close to the tap that caused it.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0 && Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) != 0) {
        // Without a device the audio subsystem would only keep its hotplug thread waking ten times a second.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystem = false;
        return;
    }
    m_open = true;
    m_channels = Mix_AllocateChannels(kChannels);
}

SdlSoundOutput::~SdlSoundOutput()
{
    if (m_open) {
        Mix_HaltChannel(-1);
        m_chunks.clear();  // chunks must go before the device closes
        Mix_CloseAudio();
    }
    if (m_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundOutput::Play(std::span<const std::uint8_t> image)
{
    if (!m_open || !IsPlayableWave(image))
        return false;
    auto found = m_chunks.find(image.data());
    if (found == m_chunks.end()) {
        if (image.size() > static_cast<std::size_t>(SDL_MAX_SINT32))
            return false;
        SDL_RWops* rw = SDL_RWFromConstMem(image.data(), static_cast<int>(image.size()));
        if (!rw)
            return false;
        ChunkPtr chunk(Mix_LoadWAV_RW(rw, 1));
        if (!chunk)
            return false;
        found = m_chunks.emplace(image.data(), std::move(chunk)).first;
    }
    // -1: any free channel, so a cue never cuts off one still sounding; when all are busy, a few more.
    if (Mix_PlayChannel(-1, found->second.get(), 0) >= 0)
        return true;
    if (m_channels >= kMaxChannels)
        return false;
    m_channels = Mix_AllocateChannels(m_channels + kChannels);
    return Mix_PlayChannel(-1, found->second.get(), 0) >= 0;
}

}
