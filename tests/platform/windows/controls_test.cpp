// SPDX-License-Identifier: MIT
// Controls and data exchange: DDX and DDV_MaxChars, the edit's keys, limit and scroll, bitmap buttons, boxes.
#include "tests/platform/windows/layer_test.h"

#include "tests/support/live_objects.h"

#include <array>
#include <optional>

namespace {

using platform::ControlKind;
using platform::DialogItem;
using platform::Key;

constexpr UINT kNameDlg = 9401;

const std::array<DialogItem, 3> kNameItems { {
    { ControlKind::Button, IDOK, WS_VISIBLE | BS_OWNERDRAW, 77, 89, 41, 14, u"OK" },
    { ControlKind::Edit, IDC_NAME, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 71, 70, 52, 12, u"" },
    { ControlKind::Static, IDC_PLACE, WS_VISIBLE | WS_GROUP | SS_LEFT, 63, 35, 10, 8, u"10" },
} };

// Lets through only codes up to 128, as the name edit of the game does.
class CAsciiEdit : public CEdit {
public:
    void OnChar(UINT ch, UINT rep, UINT flags)
    {
        if (ch <= 128)
            CEdit::OnChar(ch, rep, flags);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CAsciiEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

class CNameDlg : public CDialog {
public:
    CNameDlg() : CDialog(kNameDlg) {}
    CAsciiEdit m_edit;
    CBitmapButton m_btnOK;
    CString m_strName = u"ZellikMaster";
    CString m_strPlace = u"3 place";
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_NAME, m_edit);
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDV_MaxChars(pDX, m_strName, 12);
        DDX_Text(pDX, IDC_PLACE, m_strPlace);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (!m_btnOK.LoadBitmaps(IDB_OK1, nullptr, nullptr, nullptr))
            AfxThrowResourceException();
        m_btnOK.SubclassDlgItem(IDOK, this);
        m_btnOK.SizeToContent();
        return TRUE;
    }
};

class Controls : public wtest::LayerTest {
protected:
    void SetUp() override
    {
        LayerTest::SetUp();
        AddTemplate({ kNameDlg, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 130, 115, u"Enter You Name",
                      u"System", 10, kNameItems });
    }
};

TEST_F(Controls, ExchangeAttachesTheEditAndFillsTheControls)
{
    CNameDlg dlg;
    CRect before;
    backend.ThenCall([&] {
        EXPECT_EQ(dlg.GetDlgItem(IDC_NAME), &dlg.m_edit);
        EXPECT_EQ(dlg.GetDlgItem(IDOK), &dlg.m_btnOK);
        dlg.m_edit.GetWindowRect(&before);
        EXPECT_EQ(before, CRect(107, 140, 185, 160));  // the template's place, kept by the attachment
        EXPECT_EQ(dlg.m_edit.GetWindowText(), u"ZellikMaster");
        EXPECT_EQ(dlg.GetDlgItem(IDC_PLACE)->GetWindowText(), u"3 place");
        EXPECT_EQ(dlg.m_edit.GetLimitText(), 12u);
        // The only tab stop has the focus, with all its text selected.
        EXPECT_EQ(CWnd::GetFocus(), &dlg.m_edit);
        int s = -1, e = -1;
        dlg.m_edit.GetSel(s, e);
        EXPECT_EQ(s, 0);
        EXPECT_EQ(e, 12);
        // The bitmap button took its bitmap's size, keeping its top-left corner.
        CRect r;
        dlg.m_btnOK.GetWindowRect(&r);
        EXPECT_EQ(r, CRect(116, 171, 116 + 75, 171 + 22));
    });
    backend.ThenChars(u"Ab\u0416c").ThenKey(Key::Return);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strName, u"Abc");  // typing replaced the selection; the Cyrillic letter was dropped
    EXPECT_EQ(dlg.m_strPlace, u"3 place");
}

TEST_F(Controls, TooLongATextFailsTheExchangeWithTheStandardBoxAndTheDialogStays)
{
    CWinApp app(u"Zellik");  // a box without a caption of its own shows the application's name
    CNameDlg dlg;
    // Set behind the edit's back, past its limit: OK must refuse it.
    backend.ThenCall([&] { dlg.m_edit.SetWindowText(u"ThirteenChars"); })
        .ThenKey(Key::Return)  // OK: fails, box opens
        .ThenKey(Key::Return)  // closes the box
        .ThenCall([&] {
            EXPECT_TRUE(dlg.GetSafeHwnd());
            EXPECT_EQ(CWnd::GetFocus(), &dlg.m_edit);
        })
        .ThenKey(Key::Escape);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "msgbox \"Enter no more than 12 characters.\" \"Zellik\" 0"), 1);
}

TEST_F(Controls, TheBitmapButtonSendsItsCommandOnlyOnAReleaseInside)
{
    CNameDlg dlg;
    bool pressedLook = false;
    backend.ThenDown(120, 175)
        .ThenCall([&] { pressedLook = dlg.m_btnOK.IsPressed(); })
        .ThenUp(10, 60)  // released outside: nothing
        .ThenCall([&] { EXPECT_TRUE(dlg.GetSafeHwnd()); })
        .ThenTap(120, 175);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(pressedLook);
}

TEST_F(Controls, EditKeysLimitAndScroll)
{
    CWnd host;
    host.CreateEx(WS_POPUP | WS_VISIBLE, u"", CRect(0, 26, 240, 294), nullptr);
    CEdit edit;
    edit.Create(WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, CRect(10, 10, 70, 30), &host, 5);
    edit.SetFocus();
    struct Case {
        std::u16string typed;
        std::vector<Key> keys;
        std::u16string after;
        CString text;
        int caret;
    };
    const Case cases[] = {
        { u"abc", {}, u"", u"abc", 3 },
        { u"abc", { Key::Left, Key::Left }, u"X", u"aXbc", 2 },
        { u"abc", { Key::Home, Key::Delete }, u"", u"bc", 0 },
        { u"abc", { Key::Left, Key::BackSpace }, u"", u"ac", 1 },
        { u"abc", { Key::Home, Key::Right, Key::End }, u"\b\b", u"a", 1 },
        { u"\b", { Key::Delete, Key::Left }, u"ab", u"ab", 2 },  // nothing to delete: no harm
        { u"a\tb\r", {}, u"", u"ab", 2 },                        // control characters are not text
        // A surrogate pair (one emoji) is one character for the caret, BackSpace and Delete.
        { u"a\U0001F600b", { Key::Left, Key::Left }, u"X", u"aX\U0001F600b", 2 },
        { u"a\U0001F600", {}, u"\b", u"a", 1 },
        { u"\U0001F600b", { Key::Home, Key::Delete }, u"", u"b", 0 },
    };
    for (const Case& c : cases) {
        edit.SetWindowText(u"");
        edit.LimitText(0);
        backend.ThenChars(c.typed);
        for (Key k : c.keys)
            backend.ThenKey(k);
        backend.ThenChars(c.after).ThenCall([&] { host.EndModalLoop(0); });
        host.RunModalLoop();
        EXPECT_EQ(edit.GetWindowText(), c.text) << CString(c.typed).ToUtf8();
        EXPECT_EQ(edit.CaretPos(), c.caret) << CString(c.typed).ToUtf8();
    }

    edit.SetWindowText(u"");
    edit.LimitText(5);
    backend.ThenChars(u"abcdefg").ThenKey(Key::Home).ThenChars(u"Z").ThenCall([&] { host.EndModalLoop(0); });
    host.RunModalLoop();
    EXPECT_EQ(edit.GetWindowText(), u"abcde");
    // A pair that does not fit whole is refused whole.
    edit.SetWindowText(u"");
    edit.LimitText(3);
    backend.ThenChars(u"ab\U0001F600c").ThenCall([&] { host.EndModalLoop(0); });
    host.RunModalLoop();
    EXPECT_EQ(edit.GetWindowText(), u"abc");

    // A text wider than the edit scrolls so the caret stays in view, and scrolls back at Home.
    edit.SetWindowText(u"");
    edit.LimitText(0);
    backend.ThenChars(u"a long line of text that cannot fit")
        .ThenCall([&] { EXPECT_GT(edit.ScrollOffset(), 0); })
        .ThenKey(Key::Home)
        .ThenCall([&] { host.EndModalLoop(0); });
    host.RunModalLoop();
    EXPECT_EQ(edit.ScrollOffset(), 0);
    host.DestroyWindow();
}

TEST_F(Controls, TabMovesTheFocusAlongTheTabStops)
{
    CWnd host;
    host.CreateEx(WS_POPUP | WS_VISIBLE, u"", CRect(0, 26, 240, 294), nullptr);
    CEdit first, skipped, second;
    first.Create(WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 50, 20), &host, 1);
    skipped.Create(WS_VISIBLE, CRect(0, 30, 50, 50), &host, 2);
    second.Create(WS_VISIBLE | WS_TABSTOP, CRect(0, 60, 50, 80), &host, 3);
    second.SetWindowText(u"abc");
    first.SetFocus();
    std::vector<CWnd*> seen;
    auto note = [&] { seen.push_back(CWnd::GetFocus()); };
    backend.ThenKey(Key::Tab).ThenCall(note).ThenKey(Key::Tab).ThenCall(note).ThenCall([&] { host.EndModalLoop(0); });
    host.RunModalLoop();
    EXPECT_EQ(seen, (std::vector<CWnd*> { &second, &first }));
    int s = -1, e = -1;
    second.GetSel(s, e);
    EXPECT_EQ(std::pair(s, e), std::pair(0, 3));  // it selected its text when the focus came
    host.DestroyWindow();
}

TEST_F(Controls, MessageBoxResultsAndLayout)
{
    struct Case {
        UINT type;
        Key key;
        int result;
    };
    const Case cases[] = {
        { MB_OK, Key::Return, IDOK },
        { MB_OK, Key::Escape, IDOK },
        { MB_YESNO, Key::Return, IDYES },
        { MB_YESNO, Key::Escape, IDNO },
    };
    for (const Case& c : cases) {
        backend.ThenKey(c.key);
        EXPECT_EQ(AfxMessageBox(u"Question?", c.type), c.result);
    }

    // Geometry and looks of a stop box with two lines: centred in the work area, grey, a red disc with a cross.
    CRect box;
    backend.ThenCall([&] {
        // The box has the focus while it is open.
        CWnd* top = CWnd::GetFocus();
        ASSERT_TRUE(top);
        top->GetWindowRect(&box);
        EXPECT_LT(box.Width(), 240);
        EXPECT_EQ(platform::CurrentCaptionBand().title, u"Error message");
    });
    backend.ThenTap(0, 0);  // outside the box: dropped
    backend.ThenCall([&] {
        const int cx = box.left + 1 + 8 + 16;
        const int cy = box.top + 1 + 8 + 16;
        EXPECT_EQ(ScreenAt(box.left, box.top), RGB(0, 0, 0));
        EXPECT_EQ(ScreenAt(box.left + 2, box.bottom - 3), RGB(192, 192, 192));
        EXPECT_EQ(ScreenAt(cx, cy), RGB(255, 255, 255));   // the cross's middle
        EXPECT_EQ(ScreenAt(cx, cy - 12), RGB(255, 0, 0));  // the disc above it
    });
    // Its "No" button: the second of two, right of the middle.
    backend.ThenCall([&] {
        const int y = box.bottom - 1 - 8 - 11;
        const int x = (box.left + box.right) / 2 + 4 + 28;
        backend.steps.push_front(platform::InputEvent { platform::InputEvent::Kind::StylusUp, x, y });
        backend.steps.push_front(platform::InputEvent { platform::InputEvent::Kind::StylusDown, x, y });
    });
    CWnd owner;
    owner.CreateEx(WS_POPUP | WS_VISIBLE, u"", CRect(0, 26, 240, 294), nullptr);
    EXPECT_EQ(owner.MessageBox(u"Cannot install timer\nsecond line", u"Error message", MB_YESNO | MB_ICONSTOP), IDNO);
    // Centred to the pixel (an odd size leaves the spare pixel on one side).
    EXPECT_LE(std::abs(box.left - (240 - box.right)), 1);
    EXPECT_LE(std::abs((box.top - 26) - (294 - box.bottom)), 1);
    EXPECT_GT(box.Height(), 2 * 8 + 32 + 22);
    EXPECT_EQ(trace.back(), "msgbox \"Cannot install timer\\nsecond line\" \"Error message\" 20");
    owner.DestroyWindow();
}

TEST_F(Controls, ABoxWithoutACaptionOfItsOwnShowsTheApplicationsName)
{
    struct Case {
        const char16_t* appName;
        bool withApp;
        const char16_t* caption;
        std::string shown;
    };
    const Case cases[] = {
        { u"Tiles", true, nullptr, "\"Tiles\"" },
        { u"Tiles", true, u"Own", "\"Own\"" },
        { nullptr, false, nullptr, "\"\"" },
    };
    for (const Case& c : cases) {
        std::optional<CWinApp> app;
        if (c.withApp)
            app.emplace(c.appName);
        CString band;
        backend.ThenCall([&] { band = platform::CurrentCaptionBand().title; }).ThenKey(Key::Return);
        CWnd owner;
        owner.CreateEx(WS_POPUP | WS_VISIBLE, u"", CRect(0, 26, 240, 294), nullptr);
        owner.MessageBox(u"Hi", c.caption, MB_OK);
        owner.DestroyWindow();
        // Appended in steps: GCC 12's optimiser warns about the chained + of a literal and a temporary.
        std::string traced = "msgbox \"Hi\" ";
        traced.append(c.shown).append(" 0");
        EXPECT_EQ(trace.back(), traced);
        EXPECT_EQ(band.ToUtf8(), c.shown.substr(1, c.shown.size() - 2));
    }
}

TEST_F(Controls, MessageBoxKeepsTheSpaceThatStartsALine)
{
    // "...,\n reinstall ..." shows its second line indented by a space, as the device did.
    std::vector<int> lineLeft;  // leftmost dark pixel of each run of rows with text
    backend.ThenCall([&] {
        CRect box;
        CWnd::GetFocus()->GetWindowRect(&box);
        bool inLine = false;
        for (int y = box.top + 1; y < box.bottom - 1 - 8 - 22; ++y) {
            int left = -1;
            for (int x = box.left + 1; x < box.right - 1 && left < 0; ++x)
                if (GetRValue(ScreenAt(x, y)) < 96)
                    left = x;
            if (left >= 0 && !inLine)
                lineLeft.push_back(left);
            else if (left >= 0)
                lineLeft.back() = std::min(lineLeft.back(), left);
            inLine = left >= 0;
        }
    });
    backend.ThenKey(Key::Return);
    AfxMessageBox(u"HH\n HH", MB_OK);
    ASSERT_EQ(lineLeft.size(), 2u);
    EXPECT_GE(lineLeft[1] - lineLeft[0], 2);
}

TEST_F(Controls, TraceTextsAreEscaped)
{
    EXPECT_EQ(platform::EscapeTraceText("a\\b\n\"c\""), "a\\\\b\\n\\\"c\\\"");
}

TEST_F(Controls, ADialogLeavesNoGraphicsObjectsBehind)
{
    // Warm the stock objects (fonts, stock bitmaps) that live for the whole run.
    {
        CNameDlg warm;
        backend.ThenKey(Key::Escape);
        warm.DoModal();
    }
    {
        testsupport::LiveObjectsGuard guard;
        CNameDlg dlg;
        backend.ThenChars(u"x").ThenTap(10, 60).ThenKey(Key::Home).ThenWait(100);
        backend.ThenCall([&] { dlg.m_edit.SetWindowText(u"far too long a name"); })
            .ThenKey(Key::Return)
            .ThenKey(Key::Return);
        backend.ThenKey(Key::Escape);
        dlg.DoModal();
        CDialog about(IDD_ABOUT);
        backend.ThenWait(10).ThenKey(Key::Escape);
        about.DoModal();
    }
}

}
