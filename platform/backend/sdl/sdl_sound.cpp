// SPDX-License-Identifier: MIT
// SDL audio playback of the game's cues: each cue converted once to the device format, mixed in the device's callback.
#include "platform/backend/sdl/sdl_sound.h"

#include "platform/backend/sdl/sdl_library.h"

#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace platform::sdl {

namespace {

// Enough for every cue of a turn to overlap with the previous turn's tail; more is a runaway caller.
constexpr std::size_t kMaxVoices = 32;

extern "C" void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

// SDL loads libasound itself when it picks ALSA. Without a sound card the library reports every step of its
// failed configuration search on standard error; the one line that matters is ours. Only an already loaded
// libasound is touched, so nothing is loaded for this.
void SilenceAlsaDiagnostics()
{
    const char* driver = Sdl().SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "alsa") != 0)
        return;
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa)
        return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(&QuietAlsa);
    dlclose(alsa);  // SDL keeps its own reference
}

std::uint64_t NowNs()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

}

void MixVoices(std::span<std::uint8_t> stream, std::vector<Voice>& voices, std::uint16_t format, std::uint8_t silence)
{
    std::memset(stream.data(), silence, stream.size());
    for (Voice& voice : voices) {
        const std::size_t left = voice.samples->size() - voice.played;
        const std::size_t n = std::min(left, stream.size());
        Sdl().SDL_MixAudioFormat(stream.data(), voice.samples->data() + voice.played, format, static_cast<Uint32>(n),
                                 SDL_MIX_MAXVOLUME);
        voice.played += n;
    }
    std::erase_if(voices, [](const Voice& v) { return v.played >= v.samples->size(); });
}

SdlSoundOutput::SdlSoundOutput(std::chrono::milliseconds linger) : m_linger(linger)
{
    if (Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    m_subsystem = true;
    SilenceAlsaDiagnostics();
    std::unique_lock lock(m_mutex);
    if (!OpenDevice()) {
        lock.unlock();
        std::fprintf(stderr, "zellik: no sound device (%s); playing without sound\n", Sdl().SDL_GetError());
        // Without a device the audio subsystem would only keep its hotplug thread waking ten times a second.
        Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_subsystem = false;
        return;
    }
    m_working = true;
    lock.unlock();
    m_watcher = std::thread([this] { WatchForSilence(); });
}

SdlSoundOutput::~SdlSoundOutput()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_watcher.joinable())
        m_watcher.join();
    {
        std::lock_guard lock(m_mutex);
        CloseDevice();
    }
    if (m_subsystem)
        Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSoundOutput::OpenDevice()
{
    if (m_device != 0)
        return true;
    SDL_AudioSpec want {};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // 512 frames: a cue reaches the device within about 12 ms of the tap that caused it.
    want.samples = 512;
    want.callback = &SdlSoundOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec got {};
    const int changes = SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
    SDL_AudioDeviceID device = Sdl().SDL_OpenAudioDevice(nullptr, 0, &want, &got, changes);
    if (device == 0) {
        want.freq = 22050;
        want.channels = 1;
        device = Sdl().SDL_OpenAudioDevice(nullptr, 0, &want, &got, changes);
    }
    if (device == 0)
        return false;
    m_device = device;
    Spec spec { got.freq, got.format, got.channels, got.silence };
    if (spec != m_spec) {
        // Another device format: the cues are converted again at their next play.
        m_cues.clear();
        m_spec = spec;
    }
    Sdl().SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlSoundOutput::CloseDevice()
{
    if (m_device == 0)
        return;
    Sdl().SDL_CloseAudioDevice(m_device);
    m_device = 0;
    m_voices.clear();
}

void SdlSoundOutput::Callback(void* self, std::uint8_t* stream, int length)
{
    auto* output = static_cast<SdlSoundOutput*>(self);
    MixVoices({ stream, static_cast<std::size_t>(std::max(length, 0)) }, output->m_voices, output->m_spec.format,
              output->m_spec.silence);
    if (output->m_startPending) {
        output->m_startPending = false;
        output->m_startedNs = NowNs();
    }
}

// Closes the device once a check finds nothing playing; sleeps without waking while it is closed.
void SdlSoundOutput::WatchForSilence()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_device == 0) {
            m_wake.wait(lock, [this] { return m_stopping || m_device != 0; });
            continue;
        }
        if (m_wake.wait_for(lock, m_linger, [this] { return m_stopping; }))
            break;
        if (m_device == 0)
            continue;
        Sdl().SDL_LockAudioDevice(m_device);
        const bool silent = m_voices.empty() && !m_startPending
            && NowNs() - m_requestedNs >= static_cast<std::uint64_t>(std::chrono::nanoseconds(m_linger).count());
        Sdl().SDL_UnlockAudioDevice(m_device);
        if (silent)
            CloseDevice();
    }
}

const std::vector<std::uint8_t>* SdlSoundOutput::Converted(std::span<const std::uint8_t> image)
{
    auto found = m_cues.find(image.data());
    if (found != m_cues.end())
        return &found->second;
    if (image.size() > static_cast<std::size_t>(INT_MAX))
        return nullptr;
    SDL_RWops* rw = Sdl().SDL_RWFromConstMem(image.data(), static_cast<int>(image.size()));
    if (!rw)
        return nullptr;
    SDL_AudioSpec source {};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!Sdl().SDL_LoadWAV_RW(rw, 1, &source, &samples, &length))
        return nullptr;
    std::vector<std::uint8_t> converted;
    SDL_AudioCVT cvt {};
    const int built = Sdl().SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, m_spec.format,
                                              m_spec.channels, m_spec.freq);
    if (built >= 0 && length <= static_cast<Uint32>(INT_MAX / std::max(cvt.len_mult, 1))) {
        cvt.len = static_cast<int>(length);
        std::vector<std::uint8_t> work(static_cast<std::size_t>(length)
                                       * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(work.data(), samples, length);
        cvt.buf = work.data();
        if (built == 0 || Sdl().SDL_ConvertAudio(&cvt) == 0) {
            work.resize(built == 0 ? length : static_cast<std::size_t>(cvt.len_cvt));
            converted = std::move(work);
        }
    }
    Sdl().SDL_FreeWAV(samples);
    if (converted.empty())
        return nullptr;
    return &m_cues.emplace(image.data(), std::move(converted)).first->second;
}

bool SdlSoundOutput::Play(std::span<const std::uint8_t> image)
{
    if (!m_working || !IsPlayableWave(image))
        return false;
    std::unique_lock lock(m_mutex);
    const std::uint64_t requested = NowNs();
    const bool wasClosed = m_device == 0;
    if (!OpenDevice())
        return false;
    const std::vector<std::uint8_t>* samples = Converted(image);
    if (!samples)
        return false;
    Sdl().SDL_LockAudioDevice(m_device);
    if (m_voices.size() >= kMaxVoices) {
        Sdl().SDL_UnlockAudioDevice(m_device);
        return false;
    }
    // A cue never cuts off one still sounding: every play gets a voice of its own.
    m_voices.push_back({ samples, 0 });
    m_requestedNs = requested;
    m_startPending = true;
    Sdl().SDL_UnlockAudioDevice(m_device);
    lock.unlock();
    if (wasClosed)
        m_wake.notify_all();
    return true;
}

bool SdlSoundOutput::DeviceOpen() const
{
    std::lock_guard lock(m_mutex);
    return m_device != 0;
}

std::optional<std::chrono::nanoseconds> SdlSoundOutput::LastStartDelay() const
{
    std::lock_guard lock(m_mutex);
    if (m_device != 0)
        Sdl().SDL_LockAudioDevice(m_device);
    std::optional<std::chrono::nanoseconds> delay;
    if (!m_startPending && m_startedNs >= m_requestedNs && m_requestedNs != 0)
        delay = std::chrono::nanoseconds(m_startedNs - m_requestedNs);
    if (m_device != 0)
        Sdl().SDL_UnlockAudioDevice(m_device);
    return delay;
}

}
