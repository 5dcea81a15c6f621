// SPDX-License-Identifier: MIT
// The desktop sound output: what it accepts, what it refuses, cues overlapping, and the device sleeping between cues.
#include "platform/backend/sdl/sdl_sound.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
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

// SDL's silent output stands for a sound card where the machine has none; a real one is used when named.
void UseSilentDriverUnlessNamed()
{
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
}

bool WaitFor(auto done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::vector<std::uint8_t> Samples(std::initializer_list<std::int16_t> values)
{
    std::vector<std::uint8_t> bytes(values.size() * 2);
    std::memcpy(bytes.data(), std::data(values), bytes.size());
    return bytes;
}

std::vector<std::int16_t> AsSamples(const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::int16_t> values(bytes.size() / 2);
    std::memcpy(values.data(), bytes.data(), values.size() * 2);
    return values;
}

}

TEST(MixVoices, AddsOverlappingCuesClippedAndDropsThoseThatEnded)
{
    auto loud = Samples({ 30000, -30000, 100, 7 });
    auto short_ = Samples({ 10000, -10000 });
    std::vector<Voice> voices { { &loud, 0 }, { &short_, 0 } };
    std::vector<std::uint8_t> stream(4, 0xAB);  // two samples per call
    MixVoices(stream, voices, AUDIO_S16SYS, 0);
    EXPECT_EQ(AsSamples(stream), (std::vector<std::int16_t> { 32767, -32768 }));
    ASSERT_EQ(voices.size(), 1u);  // the short cue has ended
    EXPECT_EQ(voices[0].samples, &loud);
    MixVoices(stream, voices, AUDIO_S16SYS, 0);
    EXPECT_EQ(AsSamples(stream), (std::vector<std::int16_t> { 100, 7 }));
    EXPECT_TRUE(voices.empty());
    MixVoices(stream, voices, AUDIO_S16SYS, 0);
    EXPECT_EQ(AsSamples(stream), (std::vector<std::int16_t> { 0, 0 }));
}

TEST(MixVoices, ACueEndingInsideABufferLeavesSilenceAfterIt)
{
    auto cue = Samples({ 5, 6, 7 });
    std::vector<Voice> voices { { &cue, 4 } };  // one sample (two bytes) left
    std::vector<std::uint8_t> stream(6, 0xAB);
    MixVoices(stream, voices, AUDIO_S16SYS, 0);
    EXPECT_EQ(AsSamples(stream), (std::vector<std::int16_t> { 7, 0, 0 }));
    EXPECT_TRUE(voices.empty());
}

TEST(SdlSoundOutput, SleepsClosedOnceTheLastCueEndsAndWakesForTheNext)
{
    UseSilentDriverUnlessNamed();
    SdlSoundOutput output { std::chrono::milliseconds(40) };
    if (!output.HasDevice())
        GTEST_SKIP() << "no audio device";
    // Nothing has played since start-up: the device goes to sleep on its own.
    EXPECT_TRUE(WaitFor([&] { return !output.DeviceOpen(); }, std::chrono::seconds(5)));
    auto cue = Wave(1, 16, 11025, 2000);  // about 90 ms
    ASSERT_TRUE(output.Play(cue));
    EXPECT_TRUE(output.DeviceOpen());
    ASSERT_TRUE(WaitFor([&] { return output.LastStartDelay().has_value(); }, std::chrono::seconds(5)));
    // A cue still sounding keeps the device open past the linger; it closes only after the cue.
    auto longCue = Wave(1, 16, 8000, 16000);  // one second
    ASSERT_TRUE(output.Play(longCue));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(output.DeviceOpen());
    EXPECT_TRUE(WaitFor([&] { return !output.DeviceOpen(); }, std::chrono::seconds(5)));
    // Woken again, the same cue plays from its converted copy.
    ASSERT_TRUE(output.Play(cue));
    EXPECT_TRUE(WaitFor([&] { return output.LastStartDelay().has_value(); }, std::chrono::seconds(5)));
}

TEST(SdlSoundOutput, PlaysCuesOverlappingAndRefusesWhatItCannotPlay)
{
    UseSilentDriverUnlessNamed();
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
    UseSilentDriverUnlessNamed();
    SdlSoundOutput output;
    if (!output.HasDevice())
        GTEST_SKIP() << "no audio device";
    auto longCue = Wave(1, 16, 8000, 64000);  // four seconds: none ends during the test
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(output.Play(longCue)) << "cue " << i;
}
