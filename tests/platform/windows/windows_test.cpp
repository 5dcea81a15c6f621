// SPDX-License-Identifier: MIT
// Window geometry, template sizes, stacking, invalidation, the caption band, tap routing and colour requests.
#include "tests/platform/windows/layer_test.h"

#include "tests/support/live_objects.h"

#include <array>
#include <cstdlib>

namespace {

using platform::ControlKind;
using platform::DialogItem;
using platform::Key;

// Adds nothing to the fixture; the type gives these tests their own suite name. GoogleTest builds
// a new object for each test, so script steps, presents and trace lines never carry over from one
// test to the next.
class Windows : public wtest::LayerTest {};

// The expected values are 1.5 pixels per unit across and 1.625 down, with halves going up: 107
// units give 160.5, so 161 across, and 173.875, so 174 down. In this table only the odd widths
// land on an exact half; no height does.
TEST_F(Windows, DialogUnitsRoundHalfUpAcrossAndDown)
{
    struct Case {
        int units, x, y;
    };
    for (Case c : { Case { 0, 0, 0 },
                    { 1, 2, 2 },
                    { 2, 3, 3 },
                    { 3, 5, 5 },
                    { 8, 12, 13 },
                    { 107, 161, 174 },
                    { 141, 212, 229 },
                    { 161, 242, 262 },
                    { 194, 291, 315 } }) {
        EXPECT_EQ(platform::DialogUnitsToPixelsX(c.units), c.x) << c.units;
        EXPECT_EQ(platform::DialogUnitsToPixelsY(c.units), c.y) << c.units;
    }
}

TEST_F(Windows, EachGameTemplateHasItsScreenGeometry)
{
    // `window` is in screen coordinates, `client` is a size only. They differ where the dialog has
    // a border: the game-over window is 161x169 and its client area 159x167, one pixel less on
    // each side.
    struct Case {
        UINT id = 0;
        CRect window;
        CSize client;
    };
    const Case cases[] = {
        { IDD_GAME, { 0, 26, 240, 294 }, { 240, 268 } },    { IDD_GAME_OVER, { 75, 107, 236, 276 }, { 159, 167 } },
        { IDD_RECORDS, { 0, 26, 212, 288 }, { 210, 260 } }, { IDD_NEW_RECORD, { 0, 26, 240, 294 }, { 240, 268 } },
        { IDD_RULES, { 0, 26, 240, 294 }, { 240, 268 } },   { IDD_ABOUT, { 0, 26, 240, 294 }, { 240, 268 } },
    };
    for (const Case& c : cases) {
        CDialog dlg(c.id);
        // The checks are queued before DoModal because the window exists only while its modal loop
        // runs. The lambda holds `dlg` and `c` by reference, which is sound since DoModal returns
        // within the same iteration; the cancel command is what lets it return.
        backend
            .ThenCall([&] {
                CRect w, cl;
                dlg.GetWindowRect(&w);
                dlg.GetClientRect(&cl);
                EXPECT_EQ(w, c.window) << c.id;
                EXPECT_EQ(CSize({ cl.Width(), cl.Height() }), c.client) << c.id;
                // Centring keeps a full-screen dialog in place and puts a pop-up in the middle of the work area.
                dlg.CenterWindow();
                dlg.GetWindowRect(&w);
                if (c.window == platform::kWorkArea) {
                    EXPECT_EQ(w, c.window) << c.id;
                } else {
                    // Integer division drops the odd pixel: the 161x169 game-over window goes to x
                    // = 79 / 2 = 39 and y = 26 + 99 / 2 = 75. The 26 is the top of the work area,
                    // below the caption band.
                    EXPECT_EQ(w.TopLeft(), CPoint((240 - w.Width()) / 2, 26 + (268 - w.Height()) / 2)) << c.id;
                }
            })
            .ThenCommand(IDCANCEL);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.id;
    }
}

TEST_F(Windows, TemplateControlsStandWhereTheirUnitsSay)
{
    // `screen` is in device coordinates, so it includes the dialog's own position: a control at
    // the top of a full-screen dialog's client area would have y = 26, not 0.
    struct Case {
        UINT dialog = 0;
        int id = 0;
        CRect screen;
        CString text;
    };
    const Case cases[] = {
        { IDD_GAME, IDC_REMOVED, { 80, 250, 112, 263 }, u"99999" },
        { IDD_GAME, IDC_SCORE, { 173, 250, 205, 263 }, u"99999" },
        { IDD_RECORDS, IDC_RECORD_NAME10, { 15, 250, 135, 263 }, u"Name" },  // row 10 starts further left
        { IDD_RECORDS, IDC_RECORD_SCORE1, { 142, 74, 184, 87 }, u"Score" },
        { IDD_NEW_RECORD, IDC_NAME, { 107, 140, 185, 160 }, u"" },
        { IDD_ABOUT, IDC_MAIL, { 36, 250, 174, 263 }, u"support@example.org" },
    };
    for (const Case& c : cases) {
        CDialog dlg(c.dialog);
        backend
            .ThenCall([&] {
                CWnd* item = dlg.GetDlgItem(c.id);
                // A failed ASSERT returns from this lambda only, before `item` is dereferenced.
                // The cancel step still follows, so the dialog closes and the remaining cases run.
                ASSERT_TRUE(item) << c.id;
                CRect r;
                item->GetWindowRect(&r);
                EXPECT_EQ(r, c.screen) << c.id;
                EXPECT_EQ(item->GetWindowText(), c.text) << c.id;
            })
            .ThenCommand(IDCANCEL);
        dlg.DoModal();
    }
}

// A pop-up with solid-colour picture views, for stacking, invalidation and routing.
class ViewHost : public CWnd {
public:
    // Points as the handler receives them, in client coordinates, so a test can check the
    // translation from the screen as well as the routing.
    std::vector<CPoint> downs;
    void OnLButtonDown(UINT, CPoint p) { downs.push_back(p); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ViewHost, CWnd)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

class Probe : public CWnd {
public:
    int downs = 0;
    void OnLButtonDown(UINT, CPoint) { ++downs; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Probe, CWnd)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

struct SolidBitmap {
    HBITMAP h;
    explicit SolidBitmap(COLORREF c, int size = 30)
        : h(platform::gdi::CreateBitmapFromSurface(platform::Surface(size, size, platform::PixelFromColorRef(c)), 32))
    {
    }
    ~SolidBitmap() { DeleteObject(h); }
};

TEST_F(Windows, LaterChildrenLieBelowAndStaticsLetTapsThrough)
{
    ViewHost host;
    ASSERT_TRUE(host.CreateEx(WS_POPUP | WS_VISIBLE | WS_BORDER, u"", CRect(10, 40, 110, 140), nullptr));
    // Declared before the views that show them, so they are destroyed after them: locals go in
    // reverse order, and no view outlives its bitmap.
    SolidBitmap red(RGB(255, 0, 0)), green(RGB(0, 255, 0));
    CStatic top, middle;
    Probe bottom;
    top.Create(u"", WS_VISIBLE | SS_BITMAP, CRect(5, 5, 35, 35), &host);
    middle.Create(u"", WS_VISIBLE | SS_BITMAP, CRect(20, 20, 50, 50), &host);
    // Created last, so it lies under `middle` where they overlap, from 40 to 50 in both
    // directions. That is why client point (45, 45) shows green and yet a tap there goes to this
    // window.
    bottom.CreateEx(WS_CHILD | WS_VISIBLE, u"", CRect(40, 40, 60, 60), &host, 7);
    top.SetBitmap(red.h);
    middle.SetBitmap(green.h);
    // Painting is deferred; this carries it out without a modal loop, so that the screen can be
    // read on the next lines.
    platform::RunPendingWork();
    // Client origin is (11, 41): the first-created view covers the second where they overlap.
    EXPECT_EQ(ScreenAt(11 + 25, 41 + 25), RGB(255, 0, 0));
    EXPECT_EQ(ScreenAt(11 + 45, 41 + 45), RGB(0, 255, 0));
    EXPECT_EQ(ScreenAt(10, 40), RGB(0, 0, 0));  // the border

    // A tap on the statics reaches the window under them: the host, in its client coordinates...
    backend.ThenTap(11 + 25, 41 + 25).ThenTap(11 + 30, 41 + 10).ThenTap(11 + 45, 41 + 45).ThenCall([&] {
        host.EndModalLoop(0);
    });
    host.RunModalLoop();
    EXPECT_EQ(host.downs, (std::vector<CPoint> { { 25, 25 }, { 30, 10 } }));
    EXPECT_EQ(bottom.downs, 1);  // ...or the child below a static that does take taps
    host.DestroyWindow();
}

TEST_F(Windows, MovingToTheSameRectInvalidatesNothingAndAMoveRepaintsBothPlaces)
{
    CWnd host;
    host.CreateEx(WS_POPUP | WS_VISIBLE, u"", CRect(0, 26, 240, 294), nullptr);
    SolidBitmap blue(RGB(0, 0, 255));
    CStatic view;
    view.Create(u"", WS_VISIBLE | SS_BITMAP, CRect(27, 18, 57, 48), &host);
    view.SetBitmap(blue.h);
    platform::RunPendingWork();
    const int presents = backend.presents;
    // This overload takes position and size, the one below a rectangle of edges: 27, 18, 30, 30 is
    // the same place as CRect(27, 18, 57, 48).
    view.MoveWindow(27, 18, 30, 30);
    platform::RunPendingWork();
    EXPECT_EQ(backend.presents, presents);

    view.MoveWindow(CRect(59, 18, 89, 48));
    platform::RunPendingWork();
    // The old and new places do not overlap, yet both are repainted in a single present. The
    // pixels read next are the view's top left corner in each place: client y 18 plus the host's
    // top of 26 gives 44.
    EXPECT_EQ(backend.presents, presents + 1);
    EXPECT_EQ(ScreenAt(27, 44), RGB(255, 255, 255));
    EXPECT_EQ(ScreenAt(59, 44), RGB(0, 0, 255));
    view.ShowWindow(SW_HIDE);
    platform::RunPendingWork();
    EXPECT_EQ(ScreenAt(59, 44), RGB(255, 255, 255));
}

// Places itself and paints red on every paint, as the game-over dialog does.
class SelfPlacing : public CWnd {
public:
    int paints = 0;
    void OnPaint()
    {
        ++paints;
        // Runs on every paint, so it relies on a move to the same rectangle invalidating nothing;
        // otherwise each paint would ask for the next. It comes before the DC and the client
        // rectangle are taken, so that both belong to the new place.
        MoveWindow(30, 50, 180, 180, TRUE);
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(dc, &r, red);
        DeleteObject(red);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(SelfPlacing, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(Windows, APaintHandlerCalledDirectlyPaintsAsInsideAPaint)
{
    SelfPlacing w;
    // Created without WS_VISIBLE, so that the first direct OnPaint call meets a hidden window.
    w.CreateEx(WS_POPUP | WS_BORDER, u"", CRect(75, 107, 236, 276), nullptr);
    testsupport::LiveObjectsGuard guard;
    w.OnPaint();  // before it is shown: it only takes its place
    CRect r;
    w.GetWindowRect(&r);
    EXPECT_EQ(r, CRect(30, 50, 210, 230));
    w.ShowWindow(SW_SHOW);
    platform::RunPendingWork();
    // A baseline, so the check below does not depend on how many paints showing the window took.
    // The two paints added after it are the direct call and the compositor's own.
    const int paints = w.paints;
    EXPECT_EQ(ScreenAt(100, 100), RGB(255, 0, 0));
    EXPECT_EQ(ScreenAt(30, 50), RGB(0, 0, 0));
    EXPECT_EQ(ScreenAt(220, 100), RGB(255, 255, 255));  // where the template put it, repainted
    // Called directly while shown, it paints the screen, and the compositor repaints it in order once.
    w.OnPaint();
    platform::RunPendingWork();
    EXPECT_EQ(w.paints, paints + 2);
    guard.Check();
    w.DestroyWindow();
}

TEST_F(Windows, CaptionBandShowsTheTopWindowsTitleAndButton)
{
    using Button = platform::CaptionBand::Button;
    CWinApp app(u"Tiles");
    struct Case {
        DWORD style = 0;
        DWORD ex = 0;
        const char16_t* caption = nullptr;
        CString title;
        Button button {};
    };
    const Case cases[] = {
        { WS_CAPTION, WS_EX_CAPTIONOKBTN, u"Zellik", u"Zellik", Button::Ok },
        { WS_CAPTION | WS_SYSMENU, 0, u"Rules", u"Rules", Button::Close },
        { WS_CAPTION, 0, u"Plain", u"Plain", Button::None },
        { WS_BORDER, 0, u"", u"Tiles", Button::Ok },  // a caption-less modal window: the application's name
    };
    // Each case needs its own id, because the templates stay registered until TearDown.
    UINT id = 9300;
    for (const Case& c : cases) {
        AddTemplate({ id, WS_POPUP | WS_VISIBLE | c.style, c.ex, 10, 10, 60, 60, c.caption, u"System", 10, {} });
        CDialog dlg(id++);
        backend.ThenCall([&] {
            const platform::CaptionBand band = platform::CurrentCaptionBand();
            EXPECT_EQ(band.title, c.title);
            EXPECT_EQ(band.button, c.button);
            EXPECT_EQ(ScreenAt(150, 2), RGB(0, 0, 128));
            // The cross's first stroke starts at (222, 8); "ok" draws white somewhere in the button.
            bool white = false;
            // Scans the 26x26 square at the right end of the band. The case without a button
            // expects no white at all here, so a title must be short enough to stay left of x =
            // 214.
            for (int y = 0; y < 26; ++y)
                for (int x = 214; x < 240; ++x)
                    white = white || ScreenAt(x, y) == RGB(255, 255, 255);
            EXPECT_EQ(white, c.button != Button::None);
            if (c.button == Button::Close) {
                EXPECT_EQ(ScreenAt(222, 8), RGB(255, 255, 255));
            }
        });
        // With a button, the tap ends the dialog and the call after it is not needed. Without one,
        // the tap changes nothing and the call ends the dialog with 99, which proves that the tap
        // was ignored.
        backend.ThenTap(226, 12).ThenCall([&] { dlg.EndDialog(99); });
        const int expected = c.button == Button::Ok ? IDOK : c.button == Button::Close ? IDCANCEL : 99;
        EXPECT_EQ(dlg.DoModal(), expected) << id;
        // Drops an EndDialog step the loop did not reach. Left in the queue, it would run in the
        // next case with a reference to a dialog that is already destroyed.
        backend.steps.clear();
    }
}

// Colour requests: the parent answers for one label, another answers its own reflected request, a third is left.
class ColourDlg : public CWnd {
public:
    // Kept as a member because the handler hands it out on each request: the brush must still
    // exist when the caller fills the background with it.
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    ~ColourDlg() override { DeleteObject(red); }
    HBRUSH OnCtlColor(HDC dc, CWnd* wnd, UINT type)
    {
        // Null means no answer: the request is then left to the control itself, as with label 2,
        // or to the default colours, as with label 3.
        if (type != CTLCOLOR_STATIC || wnd->GetDlgCtrlID() != 1)
            return nullptr;
        SetTextColor(dc, RGB(0, 0, 255));
        // The text is drawn without a background of its own, so the red brush shows between the
        // strokes. OwnColours instead sets a background colour equal to its brush.
        SetBkMode(dc, TRANSPARENT);
        return red;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ColourDlg, CWnd)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// Controls that answer their own reflected colour request: yellow text on green.
struct OwnColours {
    HBRUSH green = CreateSolidBrush(RGB(0, 128, 0));
    ~OwnColours() { DeleteObject(green); }
    HBRUSH Answer(HDC dc)
    {
        SetTextColor(dc, RGB(255, 255, 0));
        SetBkColor(dc, RGB(0, 128, 0));
        return green;
    }
};

class OwnStatic : public CStatic {
public:
    OwnColours colours;
    // No window parameter, unlike the parent's handler: a reflected request comes back to the
    // control it is about.
    HBRUSH CtlColor(HDC dc, UINT) { return colours.Answer(dc); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(OwnStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class OwnEdit : public CEdit {
public:
    OwnColours colours;
    HBRUSH CtlColor(HDC dc, UINT) { return colours.Answer(dc); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(OwnEdit, CEdit)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

bool RegionHas(int x0, int y0, int x1, int y1, const std::function<bool(COLORREF)>& pred)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (pred(platform::ColorRefFromPixel(platform::DeviceScreen().at(x, y))))
                return true;
    return false;
}

TEST_F(Windows, ColourRequestIsAnsweredReflectedOrLeftToTheDefault)
{
    ColourDlg dlg;
    dlg.CreateEx(WS_POPUP | WS_VISIBLE, u"", CRect(0, 26, 240, 294), nullptr);
    CStatic parentAnswered, defaulted;
    OwnStatic reflected;
    OwnEdit edit;
    parentAnswered.Create(u"WWW", WS_VISIBLE | SS_LEFT, CRect(0, 0, 60, 20), &dlg, 1);
    reflected.Create(u"WWW", WS_VISIBLE | SS_LEFT, CRect(0, 30, 60, 50), &dlg, 2);
    defaulted.Create(u"WWW", WS_VISIBLE | SS_LEFT, CRect(0, 60, 60, 80), &dlg, 3);
    edit.Create(WS_VISIBLE | WS_BORDER, CRect(0, 90, 80, 110), &dlg, 4);
    edit.SetWindowText(u"WWW");
    platform::RunPendingWork();
    // Accepts a colour whose channels are each less than 40 away, so text need not have the exact
    // shade. The backgrounds cannot match by accident: yellow and the green behind it differ by
    // 255 in red. `want` is copied because the returned lambda outlives this call.
    auto near = [](COLORREF want) {
        return [want](COLORREF c) {
            return std::abs(GetRValue(c) - GetRValue(want)) < 40 && std::abs(GetGValue(c) - GetGValue(want)) < 40
                && std::abs(GetBValue(c) - GetBValue(want)) < 40;
        };
    };
    // Background from the answering brush at the label's bottom corner, text in the colour set in the answer.
    EXPECT_EQ(ScreenAt(58, 26 + 18), RGB(255, 0, 0));
    EXPECT_TRUE(RegionHas(0, 26, 60, 46, near(RGB(0, 0, 255))));
    EXPECT_EQ(ScreenAt(58, 26 + 48), RGB(0, 128, 0));
    EXPECT_TRUE(RegionHas(0, 56, 60, 76, near(RGB(255, 255, 0))));
    EXPECT_EQ(ScreenAt(58, 26 + 78), RGB(255, 255, 255));
    EXPECT_TRUE(RegionHas(0, 86, 60, 106, near(RGB(0, 0, 0))));
    // The edit asks with its own request, which the parent leaves; inside its border it is green.
    EXPECT_EQ(ScreenAt(0, 26 + 90), RGB(0, 0, 0));
    EXPECT_EQ(ScreenAt(77, 26 + 107), RGB(0, 128, 0));
    // The edit covers (0, 116) to (80, 136) on screen; the region leaves out its one-pixel border.
    EXPECT_TRUE(RegionHas(1, 117, 79, 135, near(RGB(255, 255, 0))));
    dlg.DestroyWindow();
}

}
