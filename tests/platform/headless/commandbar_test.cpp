// SPDX-License-Identifier: MIT
// Tests the command bar in process: button layout, the toolbar image, closing the drop-down, what it leaves behind.
#include "platform/backend/headless/headless_backend.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/windows/bitmap_resource.h"
#include "platform/windows/afxwin.h"
#include "platform/windows/commandbar/commandbar.h"
#include "res/resource.h"
#include "tests/support/live_objects.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// These are the two colours expected around the bar: grey for its own background, white for the
// area above it and for the inside of the drop-down.
constexpr platform::Pixel kGrey = 0xC0C0C0;
constexpr platform::Pixel kWhite = 0xFFFFFF;

int TextWidth12(const char16_t* text)
{
    // A temporary DC measures the caption in the 12 pixel device font, so the expected button
    // widths follow the font instead of being fixed numbers. The old font is selected again before
    // the DC is deleted.
    HDC dc = CreateCompatibleDC(HDC());
    HGDIOBJ old = SelectObject(dc, platform::gdi::DeviceFont(12));
    int width = GetTextExtent(dc, text).cx;
    SelectObject(dc, old);
    DeleteDC(dc);
    return width;
}

class CommandBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The backend has to be in place before the windows are created, and the owner before the
        // bar that is created on it.
        platform::SetBackend(&m_backend);
        ASSERT_TRUE(m_owner.CreateEx(WS_POPUP | WS_VISIBLE, CString(), platform::kWorkArea, nullptr));
        ASSERT_TRUE(m_bar.Create(&m_owner));
    }
    void TearDown() override
    {
        m_owner.DestroyWindow();
        // Work left over from destroying the windows runs while the backend is still installed.
        // Only then is the pointer cleared, since m_backend dies with the fixture.
        platform::RunPendingWork();
        platform::SetBackend(nullptr);
    }
    // Runs pending work first, so that queued painting has reached the screen before pixels are
    // read. The result is a reference and not a copy, so pixels should be checked before the next
    // change and Screen() called again after it.
    const platform::Surface& Screen()
    {
        platform::RunPendingWork();
        return platform::DeviceScreen();
    }

    // Members are destroyed in reverse order, so declaring the backend first keeps it alive until
    // the bar and the owner are gone.
    platform::headless::HeadlessBackend m_backend { {}, {} };
    CWnd m_owner;
    CCommandBar m_bar;
};

TEST_F(CommandBarTest, MenuButtonsAreTheirCaptionPlus12ThenTheToolbarButton)
{
    ASSERT_TRUE(m_bar.InsertMenuBar(IDR_MENU));
    ASSERT_TRUE(m_bar.LoadToolBar(IDR_HINT_TOOLBAR));
    ASSERT_EQ(m_bar.GetButtonCount(), 3);
    // The 12 is the room a button adds to its caption. With captions of 30 and 40 pixels the three
    // buttons would span 0 to 42, 42 to 94 and 94 to 118.
    int game = TextWidth12(u"Игра") + 12;
    int help = TextWidth12(u"Помощь") + 12;
    EXPECT_EQ(m_bar.GetButtonRect(0), CRect(0, 294, game, 320));
    EXPECT_EQ(m_bar.GetButtonRect(1), CRect(game, 294, game + help, 320));
    EXPECT_EQ(m_bar.GetButtonRect(2), CRect(game + help, 294, game + help + 24, 320));

    // The toolbar's 16x16 image sits in the middle of its 24x26 button, pixel for pixel.
    HBITMAP image = LoadBitmapResource(IDR_HINT_TOOLBAR);
    const platform::Surface* want = platform::gdi::BitmapPixels(image);
    ASSERT_NE(want, nullptr);
    const platform::Surface& screen = Screen();
    // The margins come from centring: (24 - 16) / 2 gives 4 pixels on the left, and (26 - 16) / 2
    // gives 5 above, which is screen row 299.
    int x0 = game + help + 4;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(screen.at(x0 + x, 299 + y), want->at(x, y)) << x << "," << y;
    DeleteObject(image);
    EXPECT_EQ(screen.at(x0 - 1, 300), kGrey);
    // Column 239 is the last on the screen, and 294 and 319 are the bar's first and last rows, so
    // these two pixels show that the bar fills its strip beyond the last button.
    EXPECT_EQ(screen.at(239, 294), kGrey);
    EXPECT_EQ(screen.at(239, 319), kGrey);
}

TEST_F(CommandBarTest, UnknownResourcesAddNothing)
{
    EXPECT_FALSE(m_bar.InsertMenuBar(999));
    EXPECT_FALSE(m_bar.LoadToolBar(999));
    EXPECT_EQ(m_bar.GetButtonCount(), 0);
    // The menu exists, so this refusal can only come from the bar not having been created yet.
    CCommandBar uncreated;
    EXPECT_FALSE(uncreated.InsertMenuBar(IDR_MENU));
}

TEST_F(CommandBarTest, ResetClosesTheDropDownAndLeavesNothingBehind)
{
    // Painting left over from SetUp is finished before the guard takes its counts, so objects it
    // makes or frees are not blamed on this test.
    Screen();
    testsupport::LiveObjectsGuard guard;
    ASSERT_TRUE(m_bar.InsertMenuBar(IDR_MENU));
    ASSERT_TRUE(m_bar.LoadToolBar(IDR_HINT_TOOLBAR));
    // Mouse points are relative to the bar: (5, 10) is screen row 304, inside the first button.
    // The press alone opens the drop-down, with no release sent.
    m_bar.OnLButtonDown(MK_LBUTTON, CPoint(5, 10));
    ASSERT_TRUE(m_bar.IsDropDownOpen());
    // The "Игра" drop-down: 4 entries above the bar, its black border's top row 68 px up.
    const platform::Surface& open = Screen();
    EXPECT_EQ(open.at(10, 294 - 68), 0u);
    EXPECT_EQ(open.at(2, 294 - 60), kWhite);
    EXPECT_EQ(open.at(10, 294 - 69), kWhite);

    ASSERT_TRUE(m_bar.ResetCommandBar());
    EXPECT_FALSE(m_bar.IsDropDownOpen());
    EXPECT_EQ(m_bar.GetButtonCount(), 0);
    const platform::Surface& closed = Screen();
    // The row that held the black border shows white again, so closing the drop-down also
    // repainted what it had covered.
    EXPECT_EQ(closed.at(10, 294 - 68), kWhite);
    EXPECT_EQ(closed.at(5, 300), kGrey);
}

TEST_F(CommandBarTest, PressedToolButtonLooksReleasedOnceAModalBoxTakesTheStylus)
{
    platform::headless::Script script;
    // The message box needs input to end it. The fixture's own backend has an empty script, so a
    // second one is installed here with a single Return key.
    std::istringstream in("key Return\n");
    script = std::get<platform::headless::Script>(platform::headless::ParseScript(in));
    platform::headless::HeadlessBackend boxBackend(std::move(script), {});
    platform::SetBackend(&boxBackend);

    ASSERT_TRUE(m_bar.LoadToolBar(IDR_HINT_TOOLBAR));
    // No menu is inserted, so the tool button is the first one and starts at the bar's left edge.
    // This point is the middle of its 24x26 area.
    CPoint middle(12, 13);
    m_bar.OnLButtonDown(MK_LBUTTON, middle);
    EXPECT_EQ(Screen().at(1, 295), 0x000080u);  // pressed: navy around the image
    EXPECT_EQ(AfxMessageBox(u"box"), IDOK);
    // No button release is ever sent, so the change back to grey has to come from the message box
    // taking over the input.
    EXPECT_EQ(Screen().at(1, 295), kGrey);
    platform::SetBackend(&m_backend);
}

TEST_F(CommandBarTest, DropDownStaysOnScreenAndOwnerTakesItAlong)
{
    ASSERT_TRUE(m_bar.InsertMenuBar(IDR_MENU));
    // The press is placed relative to the second button's measured left edge, since its position
    // depends on the caption width of the first.
    m_bar.OnLButtonDown(MK_LBUTTON, CPoint(m_bar.GetButtonRect(1).left + 3, 10));
    ASSERT_TRUE(m_bar.IsDropDownOpen());
    const platform::Surface& open = Screen();
    // "Помощь": two items, opening upwards from its own button.
    EXPECT_EQ(open.at(m_bar.GetButtonRect(1).left + 3, 294 - 42), 0u);
    // Only the owner is destroyed. The drop-down must close with it, and the bar must give up its
    // window handle and not keep a dead one.
    m_owner.DestroyWindow();
    EXPECT_FALSE(m_bar.IsDropDownOpen());
    EXPECT_EQ(m_bar.GetSafeHwnd(), HWND());
}

}
