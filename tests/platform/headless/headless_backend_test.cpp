// SPDX-License-Identifier: MIT
// Tests the headless backend: what each script line becomes, and how virtual time meets timer deadlines.
#include "platform/backend/headless/headless_backend.h"
#include "res/resource.h"

#include <png.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace platform::headless {
namespace {

// For scripts that are meant to be valid. A parse error is recorded as a test failure with its
// line, and an empty script is returned so that the caller can go on without a special case.
Script Parse(const std::string& text)
{
    std::istringstream in(text);
    auto parsed = ParseScript(in);
    if (auto* error = std::get_if<ScriptError>(&parsed)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->message;
        return {};
    }
    return std::get<Script>(parsed);
}

// Gives the input events of one script line. The result is empty both for a line that does not
// parse and for a step that is not input, such as a wait, so an empty vector alone does not tell
// the two apart.
std::vector<InputEvent> Events(std::string_view line)
{
    auto parsed = ParseScriptLine(line, 1);
    auto* step = std::get_if<ScriptStep>(&parsed);
    if (!step)
        return {};
    auto* events = std::get_if<std::vector<InputEvent>>(&step->action);
    return events ? *events : std::vector<InputEvent> {};
}

TEST(HeadlessScript, BadLinesAreRejectedWithTheirNumber)
{
    // Several of these sit just past a limit: 240 and 320 are one beyond the last column and row,
    // and 70000 does not fit in 16 bits. The three byte sequences are invalid UTF-8: one cut
    // short, one encoding a surrogate and one overlong.
    const char* bad[] = {
        "wait",
        "wait -5",
        "wait 10ms",
        "wait 1 2",
        "tap 10",
        "tap 240 0",
        "tap 0 320",
        "tap -1 5",
        "down x 1",
        "key Enter",
        "key",
        "command",
        "command 70000",
        "shot",
        "shot ../escape",
        "shot a/b",
        "shot a b",
        "jump 1 2",
        "close now",
        "text \xC3",
        "text \xED\xA0\x80",
        "text \xC0\xAF",
        "key h",
        "key HH",
        "key ctrl+",
        "key ctrl+ctrl+N",
        "key meta+N",
        "key ctrl+Alt",
        "key ctrl+BackSpace",
        "move 10",
        "move 240 5",
    };
    for (const char* line : bad) {
        // The bad line is the fourth, after a comment, a blank line and a valid step, so the
        // number is right only if skipped lines are counted too. The valid line after it must not
        // hide the error or shift its number.
        std::istringstream in(std::string("# first\n\nwait 10\n") + line + "\nwait 5\n");
        auto parsed = ParseScript(in);
        auto* error = std::get_if<ScriptError>(&parsed);
        // This has to be an assertion, because the pointer is read on the next line.
        ASSERT_NE(error, nullptr) << line;
        EXPECT_EQ(error->line, 4) << line;
        EXPECT_FALSE(error->message.empty());
    }
}

TEST(HeadlessScript, StepsBecomeTheDeviceEvents)
{
    // Blanks around the step are ignored. One tap becomes a press and a release at the same point,
    // while "down" and "up" give one event each.
    auto tap = Events("  tap 12 300  ");
    ASSERT_EQ(tap.size(), 2u);
    EXPECT_EQ(tap[0].kind, InputEvent::Kind::StylusDown);
    EXPECT_EQ(tap[1].kind, InputEvent::Kind::StylusUp);
    EXPECT_EQ(tap[1].x, 12);
    EXPECT_EQ(tap[1].y, 300);
    ASSERT_EQ(Events("down 239 319").size(), 1u);
    EXPECT_EQ(Events("up 0 0")[0].kind, InputEvent::Kind::StylusUp);

    // The two erasing keys arrive differently: BackSpace as the character '\b' and Delete as a key
    // without a character.
    auto back = Events("key BackSpace");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].kind, InputEvent::Kind::Char);
    EXPECT_EQ(back[0].ch, u'\b');
    auto del = Events("key Delete");
    ASSERT_EQ(del.size(), 1u);
    EXPECT_EQ(del[0].kind, InputEvent::Kind::Key);
    EXPECT_EQ(del[0].key, Key::Delete);

    auto cmd = Events("command " + std::to_string(ID_GAME_NEW));
    ASSERT_EQ(cmd.size(), 1u);
    EXPECT_EQ(cmd[0].kind, InputEvent::Kind::Command);
    EXPECT_EQ(cmd[0].command, ID_GAME_NEW);

    auto close = Events("close");
    ASSERT_EQ(close.size(), 1u);
    EXPECT_EQ(close[0].kind, InputEvent::Kind::Close);
}

TEST(HeadlessScript, KeysWithModifiersAndPointerMoves)
{
    struct Case {
        const char* line = nullptr;
        Key key {};
        // The initialisers list shift, ctrl and alt in that order, so "shift+ctrl+Q" is { true,
        // true, false }.
        KeyMods mods;
    } cases[] = {
        { "key Up", Key::Up, {} },
        { "key Down", Key::Down, {} },
        { "key Space", Key::Space, {} },
        { "key F1", Key::F1, {} },
        { "key F10", Key::F10, {} },
        { "key Alt", Key::Alt, {} },
        { "key H", Key::H, {} },
        { "key ctrl+N", Key::N, { false, true, false } },
        { "key shift+ctrl+Q", Key::Q, { true, true, false } },
        { "key alt+Return", Key::Return, { false, false, true } },
    };
    for (const Case& c : cases) {
        auto events = Events(c.line);
        // One event per line is expected even with modifiers: they travel inside the key's own
        // event and do not produce events of their own.
        ASSERT_EQ(events.size(), 1u) << c.line;
        EXPECT_EQ(events[0].kind, InputEvent::Kind::Key) << c.line;
        EXPECT_EQ(events[0].key, c.key) << c.line;
        EXPECT_EQ(events[0].mods, c.mods) << c.line;
    }
    auto move = Events("move 30 310");
    ASSERT_EQ(move.size(), 1u);
    EXPECT_EQ(move[0].kind, InputEvent::Kind::MouseMove);
    EXPECT_EQ(move[0].x, 30);
    EXPECT_EQ(move[0].y, 310);
}

TEST(HeadlessScript, TextIsTheRestOfTheLineInUtf16Units)
{
    // Cyrillic, a blank inside and at the end, and one character outside the BMP (two units).
    auto events = Events("text Ян b \xF0\x9F\x98\x80 \r");
    // Each event carries a single UTF-16 unit, so the text is put together again before comparing.
    // The emoji arrives as two events, the final blank is kept and the carriage return is dropped.
    std::u16string typed;
    for (const auto& e : events) {
        EXPECT_EQ(e.kind, InputEvent::Kind::Char);
        typed += e.ch;
    }
    EXPECT_EQ(typed, u"Ян b \U0001F600 ");
    EXPECT_TRUE(Events("text").empty());
}

// Waits for an event that has to come. If the deadline passes first, the failure is recorded and a
// default event returned, so callers can read its fields without checking.
InputEvent Next(HeadlessBackend& b, std::optional<std::uint64_t> deadline)
{
    auto e = b.WaitEvent(deadline);
    EXPECT_TRUE(e.has_value());
    return e.value_or(InputEvent {});
}

TEST(HeadlessClock, WaitStopsAtEveryDeadlineInsideIt)
{
    // The script's timeline is a wait from 0 to 100, the press and release of the tap both at 100,
    // then a wait until 150. Time is virtual and moves only inside WaitEvent.
    HeadlessBackend b(Parse("wait 100\ntap 5 6\nwait 50\n"), {});
    EXPECT_EQ(b.NowMs(), 0u);
    // Timers due at 40 and 80 fire inside the wait, each at its own time.
    EXPECT_FALSE(b.WaitEvent(40).has_value());
    EXPECT_EQ(b.NowMs(), 40u);
    EXPECT_FALSE(b.WaitEvent(80).has_value());
    EXPECT_EQ(b.NowMs(), 80u);
    // A deadline past the wait: the wait ends and the tap arrives at 100.
    EXPECT_EQ(Next(b, 120).kind, InputEvent::Kind::StylusDown);
    EXPECT_EQ(b.NowMs(), 100u);
    // The release is already due, so it is delivered although the deadline of 100 has been reached
    // as well. Only the next call, with no event left at 100, reports the deadline.
    EXPECT_EQ(Next(b, 100).kind, InputEvent::Kind::StylusUp);
    // A deadline already reached is reported before any further time passes.
    EXPECT_FALSE(b.WaitEvent(100).has_value());
    EXPECT_EQ(b.NowMs(), 100u);
    // A deadline exactly at the wait's end.
    EXPECT_FALSE(b.WaitEvent(150).has_value());
    EXPECT_EQ(b.NowMs(), 150u);
    EXPECT_EQ(Next(b, std::nullopt).kind, InputEvent::Kind::Terminate);
    // After the last step Terminate is given again on each of these calls, and the clock stays at
    // 150 even with a deadline of 1000.
    EXPECT_EQ(Next(b, 1000).kind, InputEvent::Kind::Terminate);
    EXPECT_EQ(b.NowMs(), 150u);
}

TEST(HeadlessClock, WithoutDeadlineWaitsPassWhole)
{
    // The waits add up to 30 + 0 + 20 = 50, and a single call passes through all three because no
    // deadline interrupts it.
    HeadlessBackend b(Parse("wait 30\nwait 0\nwait 20\ncommand 7\n"), {});
    auto e = Next(b, std::nullopt);
    EXPECT_EQ(e.kind, InputEvent::Kind::Command);
    EXPECT_EQ(e.command, 7);
    EXPECT_EQ(b.NowMs(), 50u);
    EXPECT_TRUE(b.ScriptFinished());
}

// Reads a PNG back as 0x00RRGGBB pixels.
Surface ReadPng(const std::string& path)
{
    // Stays empty when reading fails, which is why the tests compare the width before they look at
    // pixels.
    Surface out;
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return out;
    // libpng converts whatever the file holds to 8-bit RGB, three bytes a pixel. The row stride of
    // 0 in the read below asks for rows without padding, which the index 3 * i relies on.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
        return out;
    out = Surface(static_cast<int>(image.width), static_cast<int>(image.height));
    // The first byte of a pixel becomes the highest colour: the bytes FF 80 01 turn into 0xFF8001.
    for (std::size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = static_cast<std::uint32_t>(rgb[3 * i]) << 16 | static_cast<std::uint32_t>(rgb[3 * i + 1]) << 8
            | rgb[3 * i + 2];
    return out;
}

TEST(HeadlessShot, WritesTheScreenAsLastPresented)
{
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char dir[] = "/tmp/zellik-shot-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    HeadlessBackend::Options options;
    options.shotsDir = dir;
    // Shots are taken inside WaitEvent on the way to the next event. The command between them
    // hands control back to the test, so that it can present a frame after the first shot and
    // before the second.
    HeadlessBackend b(Parse("shot before\ncommand 1\nshot after\n"), options);
    EXPECT_EQ(Next(b, std::nullopt).kind, InputEvent::Kind::Command);
    Surface screen(240, 320, 0x102030);
    // The marks are at the first and last pixels, with different values in their three channels,
    // so a shifted or mirrored image or swapped colours would show.
    screen.at(239, 319) = 0xFF8001;
    screen.at(0, 0) = 0x00FF00;
    b.Present(screen);
    b.Present(Surface(10, 10, 0xFFFFFF));  // not a device screen: ignored
    EXPECT_EQ(Next(b, std::nullopt).kind, InputEvent::Kind::Terminate);
    EXPECT_TRUE(b.ShotErrors().empty());

    Surface before = ReadPng(std::string(dir) + "/before.png");
    ASSERT_EQ(before.width, 240);
    ASSERT_EQ(before.height, 320);
    // Nothing had been presented at the first shot, yet it is written at full size, in black.
    EXPECT_EQ(before.at(0, 0), 0u);
    Surface after = ReadPng(std::string(dir) + "/after.png");
    ASSERT_EQ(after.width, 240);
    EXPECT_EQ(after.at(0, 0), 0x00FF00u);
    EXPECT_EQ(after.at(239, 319), 0xFF8001u);
    EXPECT_EQ(after.at(100, 100), 0x102030u);
    std::filesystem::remove_all(dir);
}

TEST(HeadlessShot, UnwritableFolderIsReportedNotFatal)
{
    HeadlessBackend::Options options;
    options.shotsDir = "/nonexistent/zellik";
    HeadlessBackend b(Parse("shot x\ncommand 1\n"), options);
    // The failed shot must not hold up the script: the command behind it still arrives, and the
    // error is kept with the script line it came from.
    EXPECT_EQ(Next(b, std::nullopt).kind, InputEvent::Kind::Command);
    ASSERT_EQ(b.ShotErrors().size(), 1u);
    EXPECT_NE(b.ShotErrors()[0].find("line 1"), std::string::npos);
}

// Builds a small PCM wave file in memory: 44 bytes of headers and 4 bytes of silence. The channel
// and bit counts are parameters, so a test can make a format that the device refuses.
std::vector<std::uint8_t> Wave(std::uint16_t channels, std::uint16_t bits)
{
    std::vector<std::uint8_t> w;
    // Numbers in a wave file are stored lowest byte first: 22050 is 0x5622 and is written as 22 56
    // 00 00.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        w.push_back(static_cast<std::uint8_t>(v));
        w.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            w.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, so a file of 48 bytes states 40 here.
    put32(36 + 4);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);
    put16(channels);
    put32(22050);
    // This is the number of bytes per second, at 2 bytes a sample: 44100 for mono and 88200 for
    // stereo.
    put32(22050 * 2u * channels);
    put16(static_cast<std::uint16_t>(2 * channels));
    put16(bits);
    tag("data");
    put32(4);
    put32(0);
    return w;
}

TEST(HeadlessSound, AcceptsPlayableWavesUnlessThereIsNoDevice)
{
    auto good = Wave(1, 16);
    auto stereo = Wave(2, 16);
    int played = 0;
    SilentSoundOutput device(true);
    device.SetPlayedHook([&](std::span<const std::uint8_t> image) {
        // Comparing addresses shows that the hook sees the caller's own buffer and not a copy.
        EXPECT_EQ(image.data(), good.data());
        ++played;
    });
    EXPECT_TRUE(device.Play(good));
    EXPECT_FALSE(device.Play(stereo));
    // The count is still 1 after two calls, so the refused stereo wave did not reach the hook.
    EXPECT_EQ(played, 1);

    SilentSoundOutput none(false);
    none.SetPlayedHook([&](std::span<const std::uint8_t>) { ++played; });
    // The same wave was accepted above, so this refusal is due to the missing device. The hook
    // must stay silent again.
    EXPECT_FALSE(none.Play(good));
    EXPECT_EQ(played, 1);
}

}
}
