// SPDX-License-Identifier: MIT
// The web backend's C++ side: event decoding, the wait, presenting and WAVE playback (JS in web_library.js).
#include "platform/backend/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>

extern "C" {
// Turns the page's raw event records into InputEvents, and hands frames and sound samples back to
// it through the functions declared here. WaitEvent drains the page's queue through Decode and
// sleeps in zellik_web_wait between drains; its deadlines are on the clock that Create starts.
// Play walks the chunks of a wave only after IsPlayableWave has accepted the bytes.
int zellik_web_attach();
int zellik_web_next_event(std::int32_t* out);
void zellik_web_wait(int ms);
void zellik_web_present(const std::uint32_t* pixels);
int zellik_web_play(const std::int16_t* samples, int count, int rate);
void zellik_web_finished(int code);
void zellik_web_text_field(int focused);
}

namespace platform::web {

namespace {

// Event kinds as web_library.js sends them.
enum JsKind : std::int32_t { kDown = 1, kUp = 2, kKey = 3, kChar = 4, kClose = 5, kMove = 6 };

// Slot 0 holds the kind, 1 and 2 the position, 3 the key, 4 the character, 5 the modifier bits.
// When this yields nothing, WaitEvent drops the record and reads the next.
std::optional<InputEvent> Decode(const std::int32_t (&raw)[6])
{
    InputEvent e;
    switch (raw[0]) {
    case kDown: e.kind = InputEvent::Kind::StylusDown; break;
    case kUp: e.kind = InputEvent::Kind::StylusUp; break;
    case kMove: e.kind = InputEvent::Kind::MouseMove; break;
    case kKey:
        if (raw[3] < 0 || raw[3] > static_cast<int>(Key::Z))
            return std::nullopt;
        e.kind = InputEvent::Kind::Key;
        e.key = static_cast<Key>(raw[3]);
        e.mods = { (raw[5] & 1) != 0, (raw[5] & 2) != 0, (raw[5] & 4) != 0 };
        return e;
    case kChar:
        e.kind = InputEvent::Kind::Char;
        e.ch = static_cast<char16_t>(raw[4]);
        return e;
    case kClose: e.kind = InputEvent::Kind::Close; return e;
    default: return std::nullopt;
    }
    // Only the pointer kinds get here. A position off the screen moves to its edge: x = 250
    // becomes 239, y = -5 becomes 0.
    e.x = std::clamp(raw[1], 0, kDeviceWidth - 1);
    e.y = std::clamp(raw[2], 0, kDeviceHeight - 1);
    return e;
}

std::uint32_t ReadU32(const std::uint8_t* p)
{
    // The top byte is widened first because 0x80 << 24 does not fit the int it would be promoted
    // to.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}

}

std::unique_ptr<WebBackend> WebBackend::Create()
{
    if (!zellik_web_attach())
        return nullptr;
    std::unique_ptr<WebBackend> backend(new WebBackend());
    backend->m_startMs = emscripten_get_now();
    return backend;
}

std::uint64_t WebBackend::NowMs()
{
    return static_cast<std::uint64_t>(std::max(0.0, emscripten_get_now() - m_startMs));
}

std::optional<InputEvent> WebBackend::WaitEvent(std::optional<std::uint64_t> deadlineMs)
{
    for (;;) {
        std::int32_t raw[6] = {};
        // The queue is emptied before the deadline is looked at, so an event already queued is
        // returned even when the time is up.
        while (zellik_web_next_event(raw))
            if (auto event = Decode(raw))
                return event;
        int ms = -1;
        if (deadlineMs) {
            const std::uint64_t now = NowMs();
            if (now >= *deadlineMs)
                return std::nullopt;
            // The cap keeps the wait within an int; a longer one comes round the loop again for
            // the rest.
            ms = static_cast<int>(std::min<std::uint64_t>(*deadlineMs - now, 1u << 30));
        }
        zellik_web_wait(ms);
    }
}

void WebBackend::TextFieldFocused(bool focused)
{
    zellik_web_text_field(focused ? 1 : 0);
}

void WebBackend::Present(const Surface& screen)
{
    // The page gets a bare pointer without a size, so a frame of other dimensions is dropped here.
    if (screen.width != kDeviceWidth || screen.height != kDeviceHeight
        || screen.pixels.size() != static_cast<std::size_t>(kDeviceWidth) * kDeviceHeight)
        return;
    zellik_web_present(screen.pixels.data());
}

bool WebSoundOutput::Play(std::span<const std::uint8_t> image)
{
    if (!IsPlayableWave(image))
        return false;
    // The check above guarantees a PCM 16-bit mono format chunk before the data chunk, all inside the image.
    const std::uint64_t riffEnd = 8ull + ReadU32(image.data() + 4);
    std::uint32_t rate = 0;
    std::uint64_t pos = 12;
    while (pos + 8 <= riffEnd) {
        const std::uint8_t* chunk = image.data() + pos;
        const std::uint64_t length = ReadU32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The rate lies 4 bytes into the chunk's body, after the format tag and the channel
            // count.
            rate = ReadU32(chunk + 12);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Copied because the image's bytes need not be aligned for 16-bit reads.
            std::vector<std::int16_t> samples(static_cast<std::size_t>(length / 2));
            std::memcpy(samples.data(), chunk + 8, samples.size() * 2);
            // Web Audio takes 3000 to 768000 samples a second; anything else cannot be played here.
            if (rate < 3000 || rate > 768000)
                return false;
            return zellik_web_play(samples.data(), static_cast<int>(samples.size()), static_cast<int>(rate)) != 0;
        }
        // Chunks are padded to an even length: one of 5 bytes advances pos by 8 + 5 + 1 = 14.
        pos += 8 + length + (length & 1);
    }
    return false;
}

void NotifyFinished(int code)
{
    zellik_web_finished(code);
}

}
