// SPDX-License-Identifier: MIT
// Little-endian integers read and written at an offset, the top bit and the last bytes of a buffer included.
#include "platform/base/little_endian.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Compares 16-bit and 32-bit reads and writes with byte lists written out by hand. Here each value
// sits at offset 1, behind a 0xEE that isn't part of it, so an ignored offset or a stray write
// shows up. The second test writes at both ends of one buffer.
TEST(LittleEndian, ReadsAndWritesTheLowByteFirst)
{
    struct Case {
        std::vector<std::uint8_t> bytes;  // the value at offset 1
        std::uint32_t value;
        std::int32_t signedValue;
    } cases[] = {
        { { 0xEE, 0x00, 0x00, 0x00, 0x00 }, 0, 0 },
        { { 0xEE, 0x01, 0x02, 0x03, 0x04 }, 0x04030201u, 0x04030201 },
        { { 0xEE, 0xFF, 0xFF, 0xFF, 0xFF }, 0xFFFFFFFFu, -1 },
        { { 0xEE, 0x00, 0x00, 0x00, 0x80 }, 0x80000000u, INT32_MIN },
        { { 0xEE, 0x9C, 0x00, 0x00, 0x00 }, 156u, 156 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(platform::Le32(c.bytes, 1), c.value);
        EXPECT_EQ(platform::LeS32(c.bytes, 1), c.signedValue);
        // The two halves make up the whole: 0x04030201 reads as 0x0201 at offset 1 and 0x0403 at
        // offset 3.
        EXPECT_EQ(platform::Le16(c.bytes, 1), c.value & 0xFFFF);
        EXPECT_EQ(platform::Le16(c.bytes, 3), c.value >> 16);

        std::vector<std::uint8_t> written(c.bytes.size(), 0xEE);
        platform::PutLe32(written, 1, c.value);
        EXPECT_EQ(written, c.bytes);
        std::vector<std::uint8_t> halves(c.bytes.size(), 0xEE);
        platform::PutLe16(halves, 1, static_cast<std::uint16_t>(c.value));
        platform::PutLe16(halves, 3, static_cast<std::uint16_t>(c.value >> 16));
        EXPECT_EQ(halves, c.bytes);
    }
}

TEST(LittleEndian, WritesOnlyItsOwnBytes)
{
    std::array<std::uint8_t, 6> buffer {};
    // This fills the last two of the six bytes, and the 32-bit write that follows must stop just
    // short of them.
    platform::PutLe16(buffer, 4, 0xBEEF);
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 6> { 0, 0, 0, 0, 0xEF, 0xBE }));
    platform::PutLe32(buffer, 0, 0x11223344);
    EXPECT_EQ(buffer, (std::array<std::uint8_t, 6> { 0x44, 0x33, 0x22, 0x11, 0xEF, 0xBE }));
}

}
