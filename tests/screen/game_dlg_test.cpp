// SPDX-License-Identifier: MIT
// The game screen run in-process: it gives back every bitmap, brush and context it made, whatever was played.
#include "screen/game_dlg.h"

#include "dialogs/rules_dlg.h"
#include "platform/windows/app.h"
#include "platform/backend/sdl/sdl_backend.h"

#include "platform/sound/silent_sound.h"
#include "platform/system/module_path.h"
#include "platform/windows/window_system.h"
#include "store/saved_game.h"
#include "tests/support/live_objects.h"
#include "tests/support/scripted_backend.h"
#include "tests/support/sdl_dummy_drivers.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::gdi::LiveObjects;
using platform::gdi::ObjectKind;

namespace {

// A working device that cannot play the cues it is given, as with damaged sound data.
class RefusingSound final : public platform::SoundOutput {
public:
    bool Play(std::span<const std::uint8_t>) override { return false; }
};

class GameScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("zellik-screen-" + std::to_string(getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // The delivered files with each language's folder.
        fs::copy(ZELLIK_ASSETS_DIR, m_dir, fs::copy_options::recursive);
        SetModulePathOverride(CString::FromUtf8((m_dir / "zellik").string()));

        // The pictures' shared memory context lives for the whole run: make it before counting.
        CPicture warmup;
        HDC ref = CreateCompatibleDC(HDC());
        (void)warmup.Load(ref, CString::FromUtf8((m_dir / "fire.gif").string()));
        DeleteDC(ref);
    }

    void TearDown() override
    {
        SetModulePathOverride(CString());
        fs::remove_all(m_dir);
    }

    void Save(const savegame::SavedGame& game)
    {
        const auto bytes = savegame::Encode(game);
        std::ofstream(m_dir / "lastg.sav", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // Lets virtual time run on to the next few timer deadlines.
    static void Idle(testsupport::ScriptedBackend& backend, int deadlines)
    {
        for (int i = 0; i < deadlines; ++i)
            backend.ThenLook([] {});
    }

    // Device coordinates: the game screen's client area starts below the caption band.
    static CPoint CellCentre(int cell)
    {
        const CPoint home = rules::CellHome(cell);
        return { home.x + 15, platform::kCaptionBottom + home.y + 15 };
    }

    fs::path m_dir;
};

TEST_F(GameScreen, GivesBackEveryObjectAfterMovesRemovalsAndTheHint)
{
    // Cell 14 slides next to 16: a removal with fire pictures; cell 0 leaves the board.
    savegame::SavedGame game;
    game.cells[14] = 2;
    game.cells[16] = 2;
    game.cells[0] = 1;
    Save(game);

    {
        testsupport::LiveObjectsGuard guard;
        testsupport::ScriptedBackend backend;
        CGameDlg dlg;
        int whileOpen = 0;
        Idle(backend, 2);
        backend.ThenCommand(ID_HINT);  // the hint: highlight copies on the marker
        Idle(backend, 8);
        backend.ThenTap(CellCentre(14).x, CellCentre(14).y);
        Idle(backend, 12);
        backend.ThenLook([&] { EXPECT_EQ(dlg.m_state.m_nRemoved, 2); });
        backend.ThenTap(CellCentre(0).x, CellCentre(0).y);
        Idle(backend, 12);
        backend.ThenLook([&] { EXPECT_EQ(dlg.m_state.m_nRemoved, 3); });
        backend.ThenLook([&] { whileOpen = LiveObjects(ObjectKind::Bitmap); });
        backend.ThenCommand(ID_GAME_NEW);  // a new game: every view hidden, 25 fresh tiles
        Idle(backend, 3);
        backend.ThenCommand(IDOK);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(dlg.m_state.m_nMoves, 0);
        EXPECT_GT(whileOpen, guard.Before(ObjectKind::Bitmap));
    }
    // The OK command saved the new game.
    EXPECT_EQ(fs::file_size(m_dir / "lastg.sav"), 156u);
}

TEST_F(GameScreen, TapsBelongToTheCellLeftOfOrAboveTheirGap)
{
    // One tile away from the cells tried: a tap elsewhere only records its cell, so every point of the table
    // can be tried in one run.
    savegame::SavedGame lone;
    lone.cells[20] = 1;
    Save(lone);
    struct Case {
        int x, y, cell;
    };  // client coordinates; -1: no cell
    const Case cases[] = {
        { 27, 18, 0 },    { 26, 18, -1 },   { 27, 17, -1 },
        { 58, 18, 0 },    { 59, 18, 1 },  // the 2-pixel gap belongs to the cell on its left
        { 27, 49, 0 },    { 27, 50, 6 },  // and to the cell above it
        { 218, 209, 35 }, { 219, 209, -1 }, { 218, 210, -1 },
    };
    testsupport::ScriptedBackend backend;
    CGameDlg dlg;
    Idle(backend, 2);
    for (const Case& c : cases) {
        backend.ThenLook([&] { dlg.m_state.m_nSel = 99; });
        backend.ThenTap(c.x, platform::kCaptionBottom + c.y);
        backend.ThenLook([&] {
            EXPECT_EQ(dlg.m_state.m_nSel, c.cell == -1 ? 99 : c.cell) << "tap at client " << c.x << "," << c.y;
        });
    }
    backend.ThenCommand(IDOK);
    dlg.DoModal();
}

TEST_F(GameScreen, SoundFailureBoxOnceWithoutADeviceAndForEveryCueWithOne)
{
    // A removing move (cues 140, 141, 138), then a tile off the board (140, 138): five cues. Without a device
    // the first cue's box is the only one; with a device that plays none of them, each cue has its box.
    platform::SilentSoundOutput noDevice(false);
    RefusingSound damaged;
    struct Case {
        platform::SoundOutput* sound;
        int boxes;
    };
    for (const Case c : { Case { &noDevice, 1 }, Case { &damaged, 5 } }) {
        savegame::SavedGame game;
        game.cells[14] = 2;
        game.cells[16] = 2;
        game.cells[5] = 2;
        Save(game);
        int boxes = 0;
        int answered = 0;
        platform::SetTraceSink([&](std::string_view event) { boxes += event.starts_with("msgbox \"ERROR !!!"); });
        {
            testsupport::ScriptedBackend backend;
            backend.soundOutput = c.sound;
            CGameDlg dlg;
            // Each wait answers the box that is open, if any; the turn goes on between them.
            auto answer = [&]() -> std::optional<platform::InputEvent> {
                if (answered == boxes)
                    return std::nullopt;
                ++answered;
                platform::InputEvent e;
                e.kind = platform::InputEvent::Kind::Key;
                e.key = platform::Key::Return;
                return e;
            };
            Idle(backend, 2);
            for (int cell : { 14, 5 }) {
                backend.ThenTap(CellCentre(cell).x, CellCentre(cell).y);
                for (int i = 0; i < 24; ++i)
                    backend.Then(answer);
            }
            backend.ThenLook([&] { EXPECT_EQ(dlg.m_state.m_nMoves, 2); });
            backend.ThenCommand(IDOK);
            dlg.DoModal();
        }
        platform::SetTraceSink({});
        EXPECT_EQ(boxes, c.boxes) << (c.sound == &noDevice ? "no device" : "a device that refuses the cues");
        EXPECT_EQ(answered, boxes);
    }
}

TEST_F(GameScreen, StartsWithoutItsPictures)
{
    // Missing pictures are not reported: the screen runs with empty views and no label brushes.
    for (const char* name : { "main.jpg", "fire.gif", "arrow2.png", "arrow12.png" })
        fs::remove(m_dir / name);
    {
        testsupport::LiveObjectsGuard guard;
        testsupport::ScriptedBackend backend;
        CGameDlg dlg;
        Idle(backend, 3);
        backend.ThenLook([&] {
            EXPECT_FALSE(dlg.m_backdrop.Bitmap());
            EXPECT_FALSE(dlg.m_backdrop.LabelBrush(IDC_REMOVED));
            EXPECT_FALSE(dlg.m_backdrop.LabelBrush(IDC_SCORE));
            EXPECT_EQ(dlg.GetDlgItem(IDC_SCORE)->GetWindowText(), CString(u"0"));
        });
        backend.ThenCommand(IDOK);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
}

TEST_F(GameScreen, AGamepadPlaysAMoveAndWorksTheMenuAndADialog)
{
    // The pad is SDL's virtual one on the desktop backend; each press's key is handed on to the game screen.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    platform::sdl::SdlOptions options;
    options.hidden = true;
    options.sound = false;
    std::string error;
    auto desktop = platform::sdl::SdlBackend::Create(options, error);
    if (!desktop)
        GTEST_SKIP() << "no window: " << error;
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    auto keys = [&] {
        std::vector<platform::InputEvent> events;
        while (auto e = desktop->WaitEvent(desktop->NowMs() + 100))
            if (e->kind == platform::InputEvent::Kind::Key)
                events.push_back(*e);
        return events;
    };
    keys();  // the pad's arrival

    // Cell 14 slides next to 16: a removal, with a tile left so the game goes on.
    savegame::SavedGame game;
    game.cells[14] = 2;
    game.cells[16] = 2;
    game.cells[0] = 1;
    Save(game);
    std::vector<std::string> dialogs;
    platform::SetTraceSink([&](std::string_view event) {
        if (event.starts_with("dialog "))
            dialogs.emplace_back(event);
    });
    // As in the game, Return and Escape reach the game screen as keys, not as its OK and cancel.
    class KeysApp : public CWinApp {
        BOOL MainWindowTakesReturnAndEscape() const override { return FALSE; }
    } app;
    bool finished = false;
    {
        testsupport::ScriptedBackend backend;
        CGameDlg dlg;
        app.m_pMainWnd = &dlg;
        auto press = [&](SDL_GameControllerButton button) {
            backend.Then([&, button]() -> std::optional<platform::InputEvent> {
                SDL_JoystickSetVirtualButton(pad, button, SDL_PRESSED);
                std::vector<platform::InputEvent> events = keys();
                SDL_JoystickSetVirtualButton(pad, button, SDL_RELEASED);
                for (const auto& e : keys())
                    events.push_back(e);
                EXPECT_EQ(events.size(), 1u) << SDL_GameControllerGetStringForButton(button);
                if (events.empty())
                    return std::nullopt;
                return events.front();
            });
            Idle(backend, 12);
        };
        Idle(backend, 2);
        // The first arrow shows the cursor on cell 0; then down two rows and right two columns to cell 14.
        for (auto button :
             { SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
               SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A })
            press(button);
        backend.ThenLook([&] {
            EXPECT_EQ(dlg.m_state.m_nMoves, 1);
            EXPECT_EQ(dlg.m_state.m_nRemoved, 2);
        });
        // The second menu's first item is the rules; B closes them.
        press(SDL_CONTROLLER_BUTTON_START);
        press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        press(SDL_CONTROLLER_BUTTON_A);
        backend.ThenLook([&] { EXPECT_EQ(dialogs.size(), 2u); });
        press(SDL_CONTROLLER_BUTTON_B);
        backend.ThenLook([&] { EXPECT_EQ(dialogs.size(), 3u); });
        press(SDL_CONTROLLER_BUTTON_START);
        backend.ThenLook([&] { EXPECT_TRUE(dlg.m_wndCommandBar.IsDropDownOpen()); });
        press(SDL_CONTROLLER_BUTTON_B);
        backend.ThenLook([&] {
            EXPECT_FALSE(dlg.m_wndCommandBar.IsDropDownOpen());
            finished = true;
        });
        backend.ThenCommand(IDOK);
        dlg.DoModal();
        app.m_pMainWnd = nullptr;
    }
    EXPECT_TRUE(finished) << "the game screen closed before the last press";
    platform::SetTraceSink({});
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    const std::string rules = std::to_string(CRulesDlg::IDD);
    ASSERT_EQ(dialogs.size(), 4u);  // the game screen's own open and close round the rules'
    EXPECT_EQ(dialogs[1], "dialog open " + rules);
    EXPECT_EQ(dialogs[2], "dialog close " + rules + " " + std::to_string(IDCANCEL));
}

}
