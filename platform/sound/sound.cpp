// SPDX-License-Identifier: MIT
// The WAVE check shared by every sound output, and the playback call of the game code.
#include "platform/sound/sound.h"

#include "platform/backend/backend.h"
#include "platform/base/little_endian.h"

#include <cstring>

namespace platform {

// Decides whether a WAVE image can be played, and passes the game's sound requests to the current
// backend's output. The check walks the RIFF chunks and accepts 16-bit mono PCM at a nonzero rate,
// with the format chunk ahead of the data. PlaySoundFromMemory does not run it; that is left to
// the output's Play.
bool IsPlayableWave(std::span<const std::uint8_t> image)
{
    if (image.size() < 12 || std::memcmp(image.data(), "RIFF", 4) != 0 || std::memcmp(image.data() + 8, "WAVE", 4) != 0)
        return false;
    // Computed in 64 bits so a huge size field cannot wrap. Bytes after the RIFF end are
    // tolerated.
    std::uint64_t riffEnd = 8ull + Le32(image, 4);
    if (riffEnd > image.size())
        return false;
    bool haveFormat = false;
    bool haveData = false;
    std::uint64_t pos = 12;
    while (pos + 8 <= riffEnd) {
        const std::uint8_t* chunk = image.data() + pos;
        std::uint64_t length = Le32(image, pos + 4);
        if (pos + 8 + length > riffEnd)
            return false;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16)
                return false;
            std::uint16_t tag = Le16(image, pos + 8);
            std::uint16_t channels = Le16(image, pos + 10);
            std::uint32_t rate = Le32(image, pos + 12);
            std::uint16_t bits = Le16(image, pos + 22);
            if (tag != 1 || channels != 1 || bits != 16 || rate == 0)
                return false;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                return false;
            haveData = true;
        }
        // Chunks are padded to even length: 5 data bytes advance pos by 8 + 5 + 1 = 14.
        pos += 8 + length + (length & 1);
    }
    // The extra 1 allows for a final pad byte that the RIFF size leaves out.
    return haveFormat && haveData && pos <= riffEnd + 1;
}

}

BOOL PlaySoundFromMemory(const void* image, std::size_t size, DWORD flags)
{
    if (!image || !(flags & SND_MEMORY))
        return FALSE;
    // Only a view of the caller's memory; nothing is copied here.
    std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(image), size);
    return platform::CurrentBackend().Sound().Play(bytes) ? TRUE : FALSE;
}

bool SoundDeviceAvailable()
{
    return platform::CurrentBackend().Sound().HasDevice();
}
