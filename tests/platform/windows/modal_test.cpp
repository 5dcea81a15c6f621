// SPDX-License-Identifier: MIT
// Modal runs: a dialog over a dialog, input only to the top, EndDialog marking only, Close, Terminate, the trace.
#include "tests/platform/windows/layer_test.h"

#include <array>
#include <memory>

namespace {

using platform::ControlKind;
using platform::DialogItem;
using platform::DialogTemplate;
using platform::Key;

constexpr UINT kLower = 9201;
constexpr UINT kUpper = 9202;

const std::array<DialogItem, 1> kUpperItems { {
    { ControlKind::Button, IDOK, WS_VISIBLE | WS_TABSTOP, 10, 10, 40, 14, u"OK" },
} };

// A full-screen dialog that counts taps and opens the upper dialog or a box on command.
class CLowerDlg : public CDialog {
public:
    CLowerDlg() : CDialog(kLower) {}
    int taps = 0;
    int upperResult = -100;
    int destroyed = 0;
    int* destroyCounter = nullptr;  // outlives the dialog
    std::function<void()> onCommand;

    void OnLButtonUp(UINT, CPoint) { ++taps; }
    void OnOpen()
    {
        if (onCommand)
            onCommand();
    }
    void OnDestroy()
    {
        ++destroyed;
        if (destroyCounter)
            ++*destroyCounter;
        CDialog::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLowerDlg, CDialog)
    ON_WM_LBUTTONUP()
    ON_WM_DESTROY()
    ON_COMMAND(100, OnOpen)
END_MESSAGE_MAP()

class CUpperDlg : public CDialog {
public:
    CUpperDlg() : CDialog(kUpper) {}
    int taps = 0;
    void OnLButtonUp(UINT, CPoint) { ++taps; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CUpperDlg, CDialog)
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

// An application whose leaving is its main window's OK, as the game's is.
struct OkOnCloseApp : CWinApp {
    UINT GetCloseCommand() const override { return IDOK; }
};

// An application whose main window, as the game's, takes neither Return nor Escape.
struct KeysIgnoredApp : CWinApp {
    BOOL MainWindowTakesReturnAndEscape() const override { return FALSE; }
};

class Modal : public wtest::LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        AddTemplate({ kLower,
                      WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU,
                      0,
                      0,
                      0,
                      160,
                      160,
                      u"Lower",
                      u"System",
                      10,
                      {} });
        // Upper: device (30, 56) to (150, 146), border inside.
        AddTemplate({ kUpper, WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 20, 18, 80, 55, u"", u"System", 10, kUpperItems });
    }
};

TEST_F(Modal, OnlyTheTopDialogTakesInputAndBothCloseInOrder)
{
    CLowerDlg lower;
    CUpperDlg upper;
    lower.onCommand = [&] { lower.upperResult = upper.DoModal(); };
    backend
        .ThenTap(200, 200)  // lower, before the upper opens
        .ThenCommand(100)
        .ThenTap(200, 200)  // outside the upper: dropped
        .ThenTap(100, 130)  // on the upper
        .ThenTap(222, 13)   // the caption-band button belongs to the upper now: "ok"
        .ThenTap(200, 200)  // the lower again
        .ThenKey(Key::Escape);
    EXPECT_EQ(lower.DoModal(), IDCANCEL);
    EXPECT_EQ(lower.taps, 2);
    EXPECT_EQ(upper.taps, 1);
    EXPECT_EQ(lower.upperResult, IDOK);
    EXPECT_EQ(trace,
              (std::vector<std::string> { "dialog open 9201", "dialog open 9202", "dialog close 9202 1",
                                          "dialog close 9201 2" }));
}

TEST_F(Modal, TheUpperButtonEndsOnlyTheUpperDialog)
{
    CLowerDlg lower;
    CUpperDlg upper;
    lower.onCommand = [&] { lower.upperResult = upper.DoModal(); };
    // The button: template (10, 10) 40x14 units = client (15, 16) 60x23, client origin (31, 56).
    backend.ThenCommand(100).ThenTap(60, 80).ThenCall([&] { EXPECT_EQ(lower.upperResult, IDOK); }).ThenKey(Key::Return);
    EXPECT_EQ(lower.DoModal(), IDOK);
}

TEST_F(Modal, EndDialogOnlyMarksAndALaterModalRunStillRuns)
{
    CLowerDlg lower;
    int boxResult = 0;
    bool returnedEarly = false;
    lower.onCommand = [&] {
        lower.EndDialog(IDCANCEL);
        boxResult = lower.MessageBox(u"still here", nullptr, MB_YESNO);
        returnedEarly = trace.back().starts_with("dialog close");
    };
    backend.ThenCommand(100).ThenWait(50).ThenKey(Key::Escape);
    EXPECT_EQ(lower.DoModal(), IDCANCEL);
    EXPECT_EQ(boxResult, IDNO);
    EXPECT_FALSE(returnedEarly);
    EXPECT_EQ(trace.back(), "dialog close 9201 2");
}

TEST_F(Modal, ReturnAndEscapeEndTheMainWindowOnlyWhenTheApplicationLetsThem)
{
    constexpr int kStillOpen = 42;  // the command after the key found the dialog open
    struct Case {
        bool keysIgnored;
        bool isMain;
        Key key;
        int result;
    };
    const Case cases[] = {
        { false, true, Key::Return, IDOK },      { false, true, Key::Escape, IDCANCEL },
        { true, true, Key::Return, kStillOpen }, { true, true, Key::Escape, kStillOpen },
        { true, false, Key::Return, IDOK },      { true, false, Key::Escape, IDCANCEL },
    };
    for (const Case& c : cases) {
        std::unique_ptr<CWinApp> app = c.keysIgnored ? std::make_unique<KeysIgnoredApp>() : std::make_unique<CWinApp>();
        CLowerDlg lower;
        lower.onCommand = [&] { lower.EndDialog(kStillOpen); };
        app->m_pMainWnd = c.isMain ? &lower : nullptr;
        backend.ThenKey(c.key).ThenCommand(100);
        EXPECT_EQ(lower.DoModal(), c.result)
            << c.keysIgnored << c.isMain << (c.key == Key::Return ? " Return" : " Escape");
        app->m_pMainWnd = nullptr;
        backend.steps.clear();
    }
}

TEST_F(Modal, CloseEndsAMessageBoxWhoseOwnersTimersAreHeldWithoutWaiting)
{
    // The sound-failure box holds the game screen's timers; a close must not then wait for input that
    // never comes.
    OkOnCloseApp app;
    CLowerDlg lower;
    app.m_pMainWnd = &lower;
    bool waitedAfterClose = false;
    lower.onCommand = [&] {
        lower.SetTimer(7, 40, nullptr);
        platform::TimerHold hold(lower);
        lower.MessageBox(u"box", nullptr, MB_YESNO);
    };
    backend.ThenCommand(100).ThenClose().ThenCall([&] { waitedAfterClose = true; });
    EXPECT_EQ(lower.DoModal(), IDOK);
    EXPECT_FALSE(waitedAfterClose);
    app.m_pMainWnd = nullptr;
}

TEST_F(Modal, TheMainWindowsBigIconBecomesTheDesktopIcon)
{
    CWinApp app;
    CLowerDlg lower;
    CUpperDlg upper;
    HICON icon = LoadIcon(IDR_MAINFRAME);
    ASSERT_TRUE(icon);
    app.m_pMainWnd = &lower;
    backend
        .ThenCall([&] {
            lower.SetIcon(icon, FALSE);
            upper.SetIcon(icon, TRUE);  // not the application's window
            EXPECT_EQ(backend.windowIcon.width, 0);
            lower.SetIcon(icon, TRUE);
        })
        .ThenCommand(IDOK);
    lower.DoModal();
    app.m_pMainWnd = nullptr;
    // The 32x32 image in 256 colours, its mask as opacity: transparent in a corner, opaque in the middle.
    ASSERT_EQ(backend.windowIcon.width, 32);
    EXPECT_EQ(backend.windowIcon.height, 32);
    EXPECT_EQ(backend.windowIcon.at(0, 0) >> 24, 0u);
    EXPECT_EQ(backend.windowIcon.at(16, 16) >> 24, 0xFFu);
}

TEST_F(Modal, CloseCancelsEachUpperWindowAndGivesTheMainWindowItsOk)
{
    OkOnCloseApp app;
    CLowerDlg lower;
    CUpperDlg upper;
    app.m_pMainWnd = &lower;
    int boxResult = 0;
    lower.onCommand = [&] {
        lower.upperResult = upper.DoModal();
        // Opened while the close is under way: cancelled too, before the main window's OK.
        boxResult = lower.MessageBox(u"late", nullptr, MB_YESNO);
    };
    backend.ThenCommand(100).ThenClose();
    EXPECT_EQ(lower.DoModal(), IDOK);
    EXPECT_EQ(lower.upperResult, IDCANCEL);
    EXPECT_EQ(boxResult, IDNO);
    app.m_pMainWnd = nullptr;
}

TEST_F(Modal, WhatTheMainWindowsLeavingOpensStaysUntilAnswered)
{
    // Leaving reports a save that failed: neither the close that started it nor one more while the box
    // shows may answer the box for the player.
    struct CLeavingDlg : CLowerDlg {
        int boxResult = 0;
        void OnOK() override
        {
            boxResult = MessageBox(u"not saved", nullptr, MB_YESNO);
            CLowerDlg::OnOK();
        }
    };
    for (int closes : { 1, 2 }) {
        OkOnCloseApp app;
        CLeavingDlg lower;
        app.m_pMainWnd = &lower;
        bool answeredByThePlayer = false;
        backend.ThenClose();
        if (closes == 2)
            backend.ThenClose();
        backend.ThenCall([&] { answeredByThePlayer = true; }).ThenKey(platform::Key::Return);
        EXPECT_EQ(lower.DoModal(), IDOK) << closes;
        EXPECT_TRUE(answeredByThePlayer) << closes;
        EXPECT_EQ(lower.boxResult, IDYES) << closes;
        app.m_pMainWnd = nullptr;
    }
}

TEST_F(Modal, CloseGivesTheMainWindowTheApplicationsCommandAndOtherWindowsCancel)
{
    struct Case {
        bool okOnClose;
        bool isMain;
        int result;
    };
    const Case cases[] = { { false, true, IDCANCEL }, { true, true, IDOK }, { true, false, IDCANCEL } };
    for (const Case& c : cases) {
        std::unique_ptr<CWinApp> app = c.okOnClose ? std::make_unique<OkOnCloseApp>() : std::make_unique<CWinApp>();
        CLowerDlg lower;
        app->m_pMainWnd = c.isMain ? &lower : nullptr;
        backend.ThenClose();
        EXPECT_EQ(lower.DoModal(), c.result) << c.okOnClose << c.isMain;
        app->m_pMainWnd = nullptr;
    }
}

TEST_F(Modal, TerminateUnwindsEveryLoopDestroyingTheWindowsWithoutOk)
{
    struct App : CWinApp {
        CLowerDlg* lower = nullptr;
        int destroyedWindows = 0;
        BOOL InitInstance() override
        {
            CLowerDlg dlg;
            CUpperDlg upper;
            lower = &dlg;
            dlg.destroyCounter = &destroyedWindows;
            m_pMainWnd = &dlg;
            dlg.onCommand = [&] { upper.DoModal(); };
            dlg.DoModal();
            ADD_FAILURE() << "DoModal returned";
            return FALSE;
        }
    } app;
    int destroyed = -1;
    backend.ThenCommand(100).ThenWait(10).ThenCall([&] { app.lower->onCommand = nullptr; });
    // The fake backend terminates once its steps run out.
    backend.ThenCall([&] { destroyed = app.lower->destroyed; });
    EXPECT_EQ(AfxWinMain(), 0);
    EXPECT_EQ(destroyed, 0);
    // Unwinding destroyed the window while the dialog was whole: its OnDestroy released what it held.
    EXPECT_EQ(app.destroyedWindows, 1);
    EXPECT_EQ(trace, (std::vector<std::string> { "dialog open 9201", "dialog open 9202" }));
}

TEST_F(Modal, AReleaseAfterAModalWindowOpenedOverTheWindowIsDropped)
{
    CLowerDlg lower;
    lower.onCommand = [&] { lower.MessageBox(u"opened mid-tap", nullptr, MB_OK); };
    backend.ThenDown(200, 200)
        .ThenCommand(100)
        .ThenUp(200, 200)
        .ThenKey(Key::Return)
        .ThenTap(200, 200)
        .ThenKey(Key::Escape);
    lower.DoModal();
    EXPECT_EQ(lower.taps, 1);  // only the whole tap after the box
}

TEST_F(Modal, UnknownTemplateGivesMinusOne)
{
    CDialog dlg(4242);
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(dlg.GetSafeHwnd());
}

}
