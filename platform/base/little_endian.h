// SPDX-License-Identifier: MIT
// Little-endian integers in byte buffers, as the device's file formats store them.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

// The caller has checked that the bytes at `at` lie inside `data`; the assertion catches one that did not.
inline std::uint16_t Le16(std::span<const std::uint8_t> data, std::size_t at)
{
    assert(at <= data.size() && data.size() - at >= 2);
    return static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8));
}

inline std::uint32_t Le32(std::span<const std::uint8_t> data, std::size_t at)
{
    assert(at <= data.size() && data.size() - at >= 4);
    return std::uint32_t(data[at]) | (std::uint32_t(data[at + 1]) << 8) | (std::uint32_t(data[at + 2]) << 16)
        | (std::uint32_t(data[at + 3]) << 24);
}

inline std::int32_t LeS32(std::span<const std::uint8_t> data, std::size_t at)
{
    return static_cast<std::int32_t>(Le32(data, at));
}

inline void PutLe16(std::span<std::uint8_t> data, std::size_t at, std::uint16_t value)
{
    assert(at <= data.size() && data.size() - at >= 2);
    data[at] = static_cast<std::uint8_t>(value);
    data[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void PutLe32(std::span<std::uint8_t> data, std::size_t at, std::uint32_t value)
{
    assert(at <= data.size() && data.size() - at >= 4);
    for (std::size_t i = 0; i < 4; ++i)
        data[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}
