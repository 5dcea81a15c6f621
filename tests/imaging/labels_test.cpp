// SPDX-License-Identifier: MIT
// Pixel tests of the label brush, the backdrop paint, the link lines and the name edit's filter, on small dialogs.
#include "imaging/label_brush.h"
#include "imaging/link_static.h"
#include "imaging/name_edit.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/windows/afxwin.h"
#include "platform/windows/dialog_template.h"
#include "tests/support/device_screen.h"
#include "tests/support/live_objects.h"
#include "tests/support/scripted_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using platform::gdi::LiveObjects;
using platform::gdi::ObjectKind;

namespace {

constexpr UINT kTemplateId = 9101;
constexpr int IDC_TEXT = 100;   // a label with text, on a brush
constexpr int IDC_EMPTY = 101;  // a label without text, on a brush
constexpr int IDC_LINK = 102;   // a CLinkStatic
constexpr int IDC_NAME = 103;   // a CNameEdit
// As a COLORREF this is 0x2800C8, with red in the lowest byte, while platform::Pixel keeps red in
// the highest. Values of the two types must not be compared directly.
constexpr COLORREF kText = RGB(200, 0, 40);

// Positions and sizes are in dialog units, which scale with the font, so the tests ask the live
// windows for their rectangles and do not reuse these numbers.
const platform::DialogItem kItems[] = {
    { platform::ControlKind::Static, IDC_TEXT, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT, 10, 10, 40, 8, u"Wg 88" },
    { platform::ControlKind::Static, IDC_EMPTY, WS_CHILD | WS_VISIBLE | SS_CENTER, 60, 12, 30, 8, u"" },
    { platform::ControlKind::Static, IDC_LINK, WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 40, 70, 8, u"www.example.org" },
    { platform::ControlKind::Edit, IDC_NAME, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 60,
      60, 12, u"" },
};

// Every pixel differs from its neighbours, so a brush cut from the wrong place cannot match by chance.
platform::Surface BusyPicture(int width, int height)
{
    platform::Surface s(width, height);
    // One step right adds 37 to red modulo 256 and one step down adds 101, so red alone already
    // tells neighbours apart. Pixel (1, 0) is 0x250B01 and pixel (0, 1) is 0x650703.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            s.at(x, y) = platform::Pixel((x * 37 + y * 101) & 0xFF) << 16
                | platform::Pixel((x * 11 ^ y * 7) & 0xFF) << 8 | platform::Pixel((x + y * 3) & 0xFF);
    return s;
}

// A backdrop dialog the way the game's dialogs are built: backdrop, a brush per label, the colour answer.
class CLabelTestDlg : public CDialog {
public:
    CLabelTestDlg() : CDialog(kTemplateId) {}

    platform::Surface m_picture = BusyPicture(200, 200);
    // The bitmap and the two brushes exist only from OnInitDialog to OnDestroy, so a test may use
    // them inside a ThenLook step but not after DoModal returns.
    HBITMAP m_hBackdrop;
    HBRUSH m_hbrText;
    HBRUSH m_hbrEmpty;
    CLinkStatic m_link;
    CNameEdit m_edit;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_LINK, m_link);
        DDX_Control(pDX, IDC_NAME, m_edit);
    }
    BOOL OnInitDialog() override
    {
        // The base call comes first because it runs DoDataExchange, which attaches m_link and
        // m_edit to their controls. SetFocus below needs m_edit attached.
        CDialog::OnInitDialog();
        // At 32 bits every channel keeps its eight bits, which the pixel test needs because it
        // compares for equality.
        m_hBackdrop = platform::gdi::CreateBitmapFromSurface(m_picture, 32);
        m_hbrText = MakeLabelBrush(this, IDC_TEXT, m_hBackdrop);
        m_hbrEmpty = MakeLabelBrush(this, IDC_EMPTY, m_hBackdrop);
        m_edit.SetFocus();
        // FALSE tells the dialog that the focus is already set. With TRUE it would choose a
        // control itself, and typed characters rely on the edit having the focus.
        return FALSE;
    }
    void OnPaint() { PaintBackdrop(this, m_hBackdrop); }
    HBRUSH OnCtlColor(HDC hDC, CWnd* pWnd, UINT nCtlColor)
    {
        if (nCtlColor != CTLCOLOR_STATIC)
            return HBRUSH();
        const int id = pWnd->GetDlgCtrlID();
        if (id == IDC_LINK)
            return HBRUSH();  // as the about dialog: the link answers for itself
        // A static with any other id gets a null brush, but the call still sets its text colour
        // and transparent mode.
        return AnswerLabelColor(hDC, kText, id == IDC_TEXT ? m_hbrText : id == IDC_EMPTY ? m_hbrEmpty : HBRUSH());
    }
    void OnDestroy()
    {
        CDialog::OnDestroy();
        DeleteObject(m_hBackdrop);
        DeleteObject(m_hbrText);
        DeleteObject(m_hbrEmpty);
    }

    DECLARE_MESSAGE_MAP()
};

// The three handlers are not virtual overrides, so a message reaches them only through its entry
// here.
BEGIN_MESSAGE_MAP(CLabelTestDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

class LabelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The template has to be registered before DoModal, since the dialog knows it only by its
        // id. TearDown removes it so that each test registers the id afresh.
        platform::DialogTemplate t;
        t.id = kTemplateId;
        t.style = WS_POPUP | DS_MODALFRAME | WS_VISIBLE;
        t.x = 0;
        t.y = 0;
        t.cx = 120;
        t.cy = 100;
        t.fontPoints = 8;
        t.items = kItems;
        platform::RegisterDialogTemplate(t);
    }
    void TearDown() override { platform::UnregisterDialogTemplate(kTemplateId); }

    // The control's rectangle on the device screen.
    static CRect ScreenRect(CWnd& dlg, int id)
    {
        // GetWindowRect needs a live window, so this is called only from within a ThenLook step.
        CRect r;
        dlg.GetDlgItem(id)->GetWindowRect(&r);
        return r;
    }

    // Steps are queued before DoModal, because that call returns only once the dialog has closed.
    // The last step queued is therefore a command that closes it.
    testsupport::ScriptedBackend m_backend;
};

}

TEST_F(LabelsTest, LabelShowsExactlyThePicturePixelsAroundAndBehindItsText)
{
    CLabelTestDlg dlg;
    // Expectations inside a look that never ran would fail nothing, so this flag is checked after
    // DoModal to prove that it did run.
    int checked = 0;
    m_backend.ThenLook([&] {
        CRect client;
        dlg.GetClientRect(&client);
        CPoint origin(0, 0);
        // Picture pixel (x, y) belongs at origin + (x, y) on the screen.
        dlg.ClientToScreen(&origin);
        const CRect text = ScreenRect(dlg, IDC_TEXT);
        const CRect edit = ScreenRect(dlg, IDC_NAME);
        const CRect link = ScreenRect(dlg, IDC_LINK);
        int textPixels = 0;
        // The client area may be larger than the picture, so both loops stop at its 200 pixels.
        for (int y = 0; y < std::min(client.bottom, 200); ++y) {
            for (int x = 0; x < std::min(client.right, 200); ++x) {
                const CPoint p(origin.x + x, origin.y + y);
                // These two controls paint their own background. The empty label is not skipped: a
                // brush shifted by even one pixel would show there as a mismatch.
                if (edit.PtInRect(p) || link.PtInRect(p))
                    continue;
                const platform::Pixel want = dlg.m_picture.at(x, y);
                const platform::Pixel got = platform::DeviceScreen().at(p.x, p.y);
                if (got == want)
                    continue;
                ++textPixels;
                EXPECT_TRUE(text.PtInRect(p)) << "client (" << x << ", " << y << ") is not the picture's pixel";
            }
        }
        // The text is drawn, in its colour, over the picture.
        EXPECT_GT(textPixels, 10);
        bool sawTextColour = false;
        // One pixel of the exact colour is enough, since the edges of letters may be blended with
        // the picture.
        for (int y = text.top; y < text.bottom; ++y)
            for (int x = text.left; x < text.right; ++x)
                sawTextColour = sawTextColour || testsupport::ScreenAt(x, y) == kText;
        EXPECT_TRUE(sawTextColour);
        checked = 1;
    });
    m_backend.ThenCommand(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(checked, 1);
}

TEST_F(LabelsTest, MakeLabelBrushKeepsNothingButTheBrush)
{
    CLabelTestDlg dlg;
    m_backend.ThenLook([&] {
        // The dialog's own two brushes are already in this count. The unknown id 4242 must yield
        // no brush and leave none behind, so the total rises by one and not by two.
        testsupport::LiveObjectsGuard guard;
        HBRUSH hbr = MakeLabelBrush(&dlg, IDC_TEXT, dlg.m_hBackdrop);
        EXPECT_TRUE(hbr);
        EXPECT_FALSE(MakeLabelBrush(&dlg, 4242, dlg.m_hBackdrop));
        EXPECT_EQ(LiveObjects(ObjectKind::Brush), guard.Before(ObjectKind::Brush) + 1);
        DeleteObject(hbr);
    });
    m_backend.ThenCommand(IDCANCEL);
    // This guard spans the whole life of the window, so what OnInitDialog creates and what
    // OnDestroy deletes both fall within it.
    testsupport::LiveObjectsGuard guard;
    dlg.DoModal();
}

TEST(LabelColour, AnswerWithoutBrushStillSetsTransparentModeAndTextColour)
{
    HDC dc = CreateCompatibleDC(HDC());
    // The starting values differ from the expected ones, so the checks below cannot pass on a call
    // that changed nothing.
    SetBkMode(dc, OPAQUE);
    SetTextColor(dc, RGB(1, 2, 3));
    EXPECT_FALSE(AnswerLabelColor(dc, kText, HBRUSH()));
    // SetBkMode and SetTextColor return the previous value, so setting a new one reads what
    // AnswerLabelColor left.
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
    EXPECT_EQ(SetTextColor(dc, 0), kText);
    DeleteDC(dc);
}

TEST_F(LabelsTest, LinkLineIsBlueOnWhiteOverAnyBackdrop)
{
    CLabelTestDlg dlg;
    m_backend.ThenLook([&] {
        const CRect link = ScreenRect(dlg, IDC_LINK);
        int strongBlue = 0;
        for (int y = link.top; y < link.bottom; ++y) {
            for (int x = link.left; x < link.right; ++x) {
                // A half-covered pixel is about (127, 127, 255). A failed ASSERT leaves only this
                // lambda, and the queued IDOK still closes the dialog.
                const COLORREF c = testsupport::ScreenAt(x, y);
                // Blue text blended onto white: blue stays full, red and green fall together.
                ASSERT_EQ(GetBValue(c), 255) << x << "," << y;
                ASSERT_EQ(GetRValue(c), GetGValue(c)) << x << "," << y;
                // Red below 64 means that the pixel is more than three quarters text colour.
                strongBlue += GetRValue(c) < 64;
            }
        }
        EXPECT_GT(strongBlue, 5);
        EXPECT_EQ(testsupport::ScreenAt(link.left, link.top), RGB(255, 255, 255));
    });
    m_backend.ThenCommand(IDOK);
    dlg.DoModal();
}

TEST_F(LabelsTest, NameEditTakesOnlyCodesUpTo128AndTheLettersOfWindows1251)
{
    struct Case {
        std::u16string typed;
        std::u16string text;
    };
    const Case cases[] = {
        { u"Bob7", u"Bob7" },
        { u"A\u042F\u0430b", u"A\u042F\u0430b" },                      // Я and а
        { u"\u0410\u044F\u0401\u0451", u"\u0410\u044F\u0401\u0451" },  // А, я, Ё, ё: the ends of the range
        // Ukrainian і ї є ґ and capitals, Belarusian ў, Serbian and Macedonian letters, №
        { u"\u0456\u0457\u0454\u0491\u0406\u0407\u0404\u0490", u"\u0456\u0457\u0454\u0491\u0406\u0407\u0404\u0490" },
        { u"\u045E\u040E\u0452\u0459\u045A\u045B\u045F\u0453\u045C\u0455\u0458\u2116",
          u"\u045E\u040E\u0452\u0459\u045A\u045B\u045F\u0453\u045C\u0455\u0458\u2116" },
        // Cyrillic letters Windows-1251 lacks (ѐ, ӂ, Ѣ) and its signs that are no letters (€, «, ©) are dropped
        { u"\u0450\u04C2\u0462\u20AC\u00AB\u00A9z", u"z" },
        { u"x\u0080\u0081y", u"x\u0080y" },  // 128 is the last other code let through
        { u"\u00E9\u00FFz", u"z" },
        { u"abc\bd", u"abd" },  // backspace still deletes
        { u"q\u0450\b", u"" },  // backspace after a dropped letter deletes the one before it
    };
    for (const Case& c : cases) {
        // A new dialog for each case gives an empty edit, so no text carries over.
        CLabelTestDlg dlg;
        CString text;
        m_backend.ThenChars(c.typed);
        // The text is copied out while the edit still exists, as its window is gone once DoModal
        // returns.
        m_backend.ThenLook([&] { text = dlg.m_edit.GetWindowText(); });
        m_backend.ThenCommand(IDOK);
        dlg.DoModal();
        EXPECT_EQ(text.str(), c.text) << CString(c.typed).ToUtf8();
    }
}

TEST_F(LabelsTest, NameEditPaintsPaleYellowOnGreen)
{
    CLabelTestDlg dlg;
    m_backend.ThenChars(u"MMMM");
    m_backend.ThenLook([&] {
        const CRect edit = ScreenRect(dlg, IDC_NAME);
        int green = 0;
        int yellowish = 0;
        // The loops leave out the outermost pixel on each side, where the WS_BORDER frame lies.
        for (int y = edit.top + 1; y < edit.bottom - 1; ++y) {
            for (int x = edit.left + 1; x < edit.right - 1; ++x) {
                const COLORREF c = testsupport::ScreenAt(x, y);
                green += c == RGB(50, 183, 118);
                // Thresholds allow for blended letter edges. The background (50, 183, 118) fails
                // all three, so no pixel counts as both green and yellowish.
                yellowish += GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 150;
            }
        }
        // More than half the interior must be the exact background: for an interior of 90 x 20
        // pixels, over 900.
        EXPECT_GT(green, (edit.Width() - 2) * (edit.Height() - 2) / 2);
        EXPECT_GT(yellowish, 5);
    });
    m_backend.ThenCommand(IDOK);
    dlg.DoModal();
}
