// The desktop sound output: what it accepts, what it refuses, and cues overlapping.
#include "platform/backend/sdl/sdl_sound.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace platform::sdl;

namespace {

std::vector<std::uint8_t> Wave(std::uint16_t channels, std::uint16_t bits, std::uint32_t rate, std::size_t dataBytes)
{
    std::vector<std::uint8_t> w;
    w.reserve(44 + dataBytes);
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            w.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    put(static_cast<std::uint32_t>(36 + dataBytes), 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(channels, 2);
    put(rate, 4);
    put(rate * channels * bits / 8, 4);
    put(channels * bits / 8, 2);
    put(bits, 2);
    tag("data");
    put(static_cast<std::uint32_t>(dataBytes), 4);
    for (std::size_t i = 0; i < dataBytes; ++i)
        w.push_back(static_cast<std::uint8_t>(i * 37));
    return w;
}

}

TEST(SdlSoundOutput, PlaysCuesOverlappingAndRefusesWhatItCannotPlay)
{
    SdlSoundOutput output;
    if (!output.HasDevice())
        GTEST_SKIP() << "no audio device";
    auto move = Wave(1, 16, 11025, 5230);
    auto refill = Wave(1, 16, 8000, 5062);
    EXPECT_TRUE(output.Play(move));
    EXPECT_TRUE(output.Play(move));  // the same cue again while it still sounds
    EXPECT_TRUE(output.Play(refill));

    auto stereo = Wave(2, 16, 11025, 400);
    auto eightBit = Wave(1, 8, 11025, 400);
    auto cut = move;
    cut.resize(cut.size() - 10);
    std::vector<std::uint8_t> noise(64, 0x55);
    for (auto* bad : { &stereo, &eightBit, &cut, &noise })
        EXPECT_FALSE(output.Play(*bad));
    EXPECT_FALSE(output.Play({}));
}

TEST(SdlSoundOutput, WithoutADeviceEveryCueIsRefused)
{
    SdlSoundOutput output { SdlSoundOutput::NoDevice {} };
    EXPECT_FALSE(output.HasDevice());
    EXPECT_FALSE(output.Play(Wave(1, 16, 11025, 5230)));
}

TEST(SdlSoundOutput, MoreCuesThanChannelsStillStart)
{
    SdlSoundOutput output;
    if (!output.HasDevice())
        GTEST_SKIP() << "no audio device";
    auto longCue = Wave(1, 16, 8000, 64000);  // four seconds: none ends during the test
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(output.Play(longCue)) << "cue " << i;
}
