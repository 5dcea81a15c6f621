// SPDX-License-Identifier: MIT
// libFuzzer entry: any bytes through the WAVE check; an accepted image has its format and data chunks inside it.
#include "platform/sound/sound.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

std::uint32_t U32(const std::uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (!platform::IsPlayableWave(std::span<const std::uint8_t>(data, size)))
        return 0;
    // Checked again here, independently: the chunks a player walks stay inside the data.
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        __builtin_trap();
    const std::uint64_t end = 8ull + U32(data + 4);
    if (end > size)
        __builtin_trap();
    bool format = false;
    bool samples = false;
    for (std::uint64_t pos = 12; pos + 8 <= end;) {
        const std::uint64_t length = U32(data + pos + 4);
        if (pos + 8 + length > end)
            __builtin_trap();
        format = format || std::memcmp(data + pos, "fmt ", 4) == 0;
        samples = samples || std::memcmp(data + pos, "data", 4) == 0;
        pos += 8 + length + (length & 1);
    }
    if (!format || !samples)
        __builtin_trap();
    return 0;
}
