// SPDX-License-Identifier: MIT
// The secondary dialogs run modally on the layer: place, pictures under labels, colours, buttons, taps, names, leaks.
#include "dialogs/about_dlg.h"
#include "dialogs/game_over_dlg.h"
#include "dialogs/new_record_dlg.h"
#include "dialogs/records_dlg.h"
#include "dialogs/rules_dlg.h"
#include "imaging/backdrop.h"
#include "platform/windows/bitmap_resource.h"
#include "tests/dialogs/dialog_fixture.h"
#include "tests/support/live_objects.h"

#include <functional>
#include <memory>
#include <ostream>

using platform::gdi::LiveObjects;
using platform::gdi::ObjectKind;

namespace {

// Runs the game-over, new-record, records, rules and about dialogs modally on a scripted backend
// and checks the device screen and the object counts. A test first queues looks, taps, keys and
// commands on m_backend, then calls DoModal, which plays them while the dialog is open. The
// lambdas therefore run inside DoModal, and the last queued step has to end the dialog. Looks
// compare the screen with the picture as the fixture decodes it separately. LiveObjectsGuard
// remembers the counts at its construction, so its position among the declarations decides what is
// counted.
constexpr COLORREF kGameOverText = RGB(48, 15, 112);
constexpr COLORREF kNewRecordText = RGB(0, 81, 8);
constexpr COLORREF kRecordsText = RGB(18, 37, 191);

// The colour answers, reachable from the tests.
struct GameOverProbe : CGameOverDlg {
    using CGameOverDlg::OnCtlColor;
};
struct NewRecordProbe : CNewRecordDlg {
    using CNewRecordDlg::OnCtlColor;
};
struct RecordsProbe : CRecordsDlg {
    using CRecordsDlg::OnCtlColor;
};

// Gives every row its own text, so a swapped or missing row shows up: row 1 gets "1.   Player1"
// with 10000, row 10 gets "10.   Player10" with 1000.
void Fill(CRecordsDlg& dlg)
{
    for (int k = 1; k <= 10; ++k) {
        dlg.m_strName[k - 1] = IntToString(k) + u".   Player" + IntToString(k);
        dlg.m_strScore[k - 1] = IntToString(1000 * (11 - k));
    }
}

// The result is in the coordinates of `r`; the taps pass screen rectangles, so they get screen
// points.
CPoint Centre(const CRect& r)
{
    return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
}

// Every difference from the picture lies inside one of the labels, and each label named in `withText` has some.
void ExpectOnlyLabelsDiffer(const std::vector<CPoint>& diffs, const std::vector<CRect>& labels,
                            const std::vector<CRect>& skip, const std::vector<CRect>& withText)
{
    // One counter of differing pixels for each entry of withText, in the same order.
    std::vector<int> inside(withText.size(), 0);
    for (CPoint p : diffs) {
        bool skipped = false;
        for (const CRect& r : skip)
            skipped = skipped || r.PtInRect(p);
        // `skip` is tested before `labels`: controls that paint their own face may differ from the
        // picture anywhere and count neither as an error nor as label text.
        if (skipped)
            continue;
        bool inLabel = false;
        for (const CRect& r : labels)
            inLabel = inLabel || r.PtInRect(p);
        EXPECT_TRUE(inLabel) << "screen (" << p.x << ", " << p.y << ") does not show the picture";
        // PtInRect counts as 0 or 1 here, so a pixel adds to each label rectangle that holds it.
        for (size_t i = 0; i < withText.size(); ++i)
            inside[i] += withText[i].PtInRect(p);
    }
    // At least four pixels must differ: a label that merely repeats the picture gives 0 and fails.
    for (size_t i = 0; i < withText.size(); ++i)
        EXPECT_GT(inside[i], 3) << "label " << i << " shows no text";
}

}

class GameOverDialog : public DialogFixture {};

TEST_F(GameOverDialog, SitsAtItsPlaceWithTheScoreOnThePicture)
{
    const platform::Surface picture = Picture("gameover.gif");
    // Made before the guard and deleted after its block, so this reference copy is part of the
    // guard's starting count and does not look like a leak of the dialog.
    HBITMAP okFace = LoadBitmapResource(IDB_OK);
    {
        // Declared before the dialog, hence destroyed after it: at the end of the block the dialog
        // object is already gone while the guard still exists.
        testsupport::LiveObjectsGuard guard;
        CGameOverDlg dlg;
        dlg.m_strScore = u"1234";
        m_backend.ThenLook([&] {
            CRect rect;
            dlg.GetWindowRect(&rect);
            Shot("game_over");
            // The window is 180 by 180: 210 - 30 across and 230 - 50 down.
            EXPECT_EQ(rect, CRect(30, 50, 210, 230));
            EXPECT_EQ(testsupport::ScreenAt(30, 50), RGB(0, 0, 0));  // the thin border

            const CRect label = ScreenRect(dlg, IDC_SCORE);
            const CRect button = ScreenRect(dlg, IDOK);
            EXPECT_EQ(button.Width(), 75);
            EXPECT_EQ(button.Height(), 22);
            EXPECT_TRUE(ShowsBitmap(button, okFace));
            // The button is skipped because it shows its own bitmap, checked just above; elsewhere
            // only the score label may cover the picture.
            ExpectOnlyLabelsDiffer(Differences(dlg, picture), { label }, { button }, { label });
            EXPECT_TRUE(Shows(label, kGameOverText));
            EXPECT_EQ(dlg.GetDlgItem(IDC_SCORE)->GetWindowText(), CString(u"1234"));
        });
        m_backend.ThenTap(40, 60);  // outside the button: nothing happens
        m_backend.ThenLook([&] {
            CRect rect;
            dlg.GetWindowRect(&rect);
            EXPECT_EQ(rect, CRect(30, 50, 210, 230));  // still there after every repaint
            EXPECT_TRUE(dlg.IsWindowVisible());
        });
        // Passed as a function because the button has no window, and so no rectangle, until
        // DoModal has created the dialog.
        m_backend.ThenTapAt([&] { return Centre(ScreenRect(dlg, IDOK)); });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // Proves that all queued steps ran. If the dialog had closed early, the checks inside the
        // later looks would have been passed over in silence.
        EXPECT_FALSE(m_backend.StepsLeft());
        EXPECT_EQ(dlg.m_strScore, CString(u"1234"));
    }
    DeleteObject(okFace);
}

class NewRecordDialog : public DialogFixture {};

TEST_F(NewRecordDialog, OpensWithTheDefaultNameInFocusAndThePlaceOnThePicture)
{
    const platform::Surface picture = Picture("newrec.jpg");
    HBITMAP okFace = LoadBitmapResource(IDB_OK1);
    {
        testsupport::LiveObjectsGuard guard;
        CNewRecordDlg dlg;
        dlg.m_strName = u"ZellikMaster";
        dlg.m_strPlace = u"3 place";
        m_backend.ThenLook([&] {
            EXPECT_EQ(CWnd::GetFocus(), &dlg.m_editName);
            EXPECT_EQ(dlg.m_editName.GetWindowText(), CString(u"ZellikMaster"));
            // The default name "ZellikMaster" is exactly 12 characters, so it just fits the limit.
            EXPECT_EQ(dlg.m_editName.GetLimitText(), 12u);
            const CRect place = ScreenRect(dlg, IDC_PLACE);
            const CRect edit = ScreenRect(dlg, IDC_NAME);
            const CRect button = ScreenRect(dlg, IDOK);
            EXPECT_EQ(button.Width(), 75);
            EXPECT_EQ(button.Height(), 22);
            EXPECT_TRUE(ShowsBitmap(button, okFace));
            ExpectOnlyLabelsDiffer(Differences(dlg, picture), { place }, { button, edit }, { place });
            EXPECT_TRUE(Shows(place, kNewRecordText));
            // Tolerance 0 asks for this exact colour somewhere in the edit, while the place text
            // above may be off by up to 8 in a channel.
            EXPECT_TRUE(Shows(edit, RGB(50, 183, 118), 0));
        });
        m_backend.ThenTap(5, 40);  // on the picture: nothing happens
        m_backend.ThenLook([&] { EXPECT_TRUE(dlg.IsWindowVisible()); });
        m_backend.ThenCommand(IDCANCEL);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    DeleteObject(okFace);
}

// Feeds keys to a fresh dialog per case and compares m_strName after the modal loop: IDOK copies
// the edit's text into it, IDCANCEL leaves the value set before opening.
TEST_F(NewRecordDialog, NameTakenOnlyOnOk)
{
    struct Case {
        const char* what;
        std::u16string typed;
        bool backspace;
        int end;
        std::u16string name;
    };
    const Case cases[] = {
        { "default kept on OK", u"", false, IDOK, u"ZellikMaster" },
        { "typing replaces the selected default", u"Bob", false, IDOK, u"Bob" },
        { "emptied", u"", true, IDOK, u"" },
        { "cancel keeps the default", u"Bob", false, IDCANCEL, u"ZellikMaster" },
        { "twelve characters at most", u"ABCDEFGHIJKLMNOP", false, IDOK, u"ABCDEFGHIJKL" },
        { "Russian letters kept", u"\u0418\u0432\u0430\u043D7", false, IDOK, u"\u0418\u0432\u0430\u043D7" },
        { "other codes above 128 dropped", u"\u00C4\u20AC\u04127", false, IDOK, u"\u04127" },
    };
    for (const Case& c : cases) {
        CNewRecordDlg dlg;
        dlg.m_strName = u"ZellikMaster";
        dlg.m_strPlace = u"1 place";
        // One backspace is enough to empty the field, since the default name opens selected. It
        // has to be queued before the characters, or it would remove the last typed one.
        if (c.backspace)
            m_backend.ThenKey(platform::Key::BackSpace);
        m_backend.ThenChars(c.typed);
        m_backend.ThenCommand(c.end);
        EXPECT_EQ(dlg.DoModal(), c.end) << c.what;
        EXPECT_EQ(dlg.m_strName.str(), c.name) << c.what;
    }
}

// Ends the dialog by a tap on the button instead of a queued command, so the click itself must
// lead to IDOK and to the typed name being stored.
TEST_F(NewRecordDialog, ItsBitmapButtonEndsItWithOk)
{
    CNewRecordDlg dlg;
    dlg.m_strName = u"ZellikMaster";
    m_backend.ThenChars(u"Ann");
    m_backend.ThenTapAt([&] { return Centre(ScreenRect(dlg, IDOK)); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strName, CString(u"Ann"));
}

class RecordsDialog : public DialogFixture {};

TEST_F(RecordsDialog, TwentyLabelsOnTheirOwnPiecesOfThePictureEachShowing)
{
    const platform::Surface picture = Picture("records.jpg");
    testsupport::LiveObjectsGuard guard;
    CRecordsDlg dlg;
    Fill(dlg);
    // The same dialog object is shown twice, so the second showing has to build its backdrop and
    // brushes again after the first one released them.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE("showing " + std::to_string(showing + 1));
        m_backend.ThenLook([&] {
            // One brush for each of the 20 labels, as each label covers a different piece of the
            // picture.
            EXPECT_EQ(LiveObjects(ObjectKind::Brush), guard.Before(ObjectKind::Brush) + 20);
            std::vector<CRect> labels;
            // Relies on the control ids running without a gap from the first name to the last
            // score; GetDlgItem's result is dereferenced without a test.
            for (int id = IDC_RECORD_NAME1; id <= IDC_RECORD_SCORE10; ++id)
                labels.push_back(ScreenRect(dlg, id));
            ExpectOnlyLabelsDiffer(Differences(dlg, picture), labels, {}, labels);
            // Tolerance 24 in place of the default 8: for RGB(18, 37, 191) a pixel of RGB(42, 37,
            // 191) still counts, one with red 43 does not.
            for (const CRect& r : labels)
                EXPECT_TRUE(Shows(r, kRecordsText, 24));
            EXPECT_EQ(dlg.GetDlgItem(IDC_RECORD_NAME10)->GetWindowText(), CString(u"10.   Player10"));
            EXPECT_EQ(dlg.GetDlgItem(IDC_RECORD_SCORE10)->GetWindowText(), CString(u"1000"));
            EXPECT_EQ(dlg.GetDlgItem(IDC_RECORD_NAME1)->GetWindowText(), CString(u"1.   Player1"));
        });
        m_backend.ThenTap(120, 150);  // a tap does nothing
        m_backend.ThenLook([&] { EXPECT_TRUE(dlg.IsWindowVisible()); });
        m_backend.ThenCommand(IDOK);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        guard.Check();
        // Released with the window, though the object lives on; the texts stay with the object.
        EXPECT_FALSE(dlg.m_backdrop.Bitmap());
        for (int id = IDC_RECORD_NAME1; id <= IDC_RECORD_SCORE10; ++id)
            EXPECT_FALSE(dlg.m_backdrop.LabelBrush(id));
        EXPECT_FALSE(dlg.m_backdrop.Picture().IsLoaded());
        EXPECT_EQ(dlg.m_strName[9], CString(u"10.   Player10"));
    }
}

// The backdrop owns what it makes: loading again replaces the earlier showing's objects, and an owner that never
// calls Release leaves nothing behind either.
TEST_F(DialogFixture, BackdropReplacesAndFreesWhatItMadeOnItsOwn)
{
    // Serves only as an open window with real controls for the separate CBackdrop below.
    CGameOverDlg dlg;
    m_backend.ThenLook([&] {
        // Taken while the dialog is already open, so the dialog's own bitmaps and brushes are in
        // the starting count and just the local backdrop's objects are measured.
        testsupport::LiveObjectsGuard inner;
        const CString path = CString::FromUtf8((m_dir / "gameover.gif").string());
        const int labels[] = { IDC_SCORE, 4242 };
        {
            // The inner block ends the backdrop's life before inner.Check() runs, which puts the
            // freeing on its destructor.
            CBackdrop backdrop;
            // The second pass expects the same counts as the first. If Load kept the earlier
            // objects, it would find 4 bitmaps and 2 brushes more than before instead of 2 and 1.
            for (int load = 0; load < 2; ++load) {
                backdrop.Load(&dlg, path, labels);
                EXPECT_EQ(LiveObjects(ObjectKind::Bitmap), inner.Before(ObjectKind::Bitmap) + 2);  // picture, copy
                EXPECT_EQ(LiveObjects(ObjectKind::Brush), inner.Before(ObjectKind::Brush) + 1);
                EXPECT_TRUE(backdrop.LabelBrush(IDC_SCORE));
                EXPECT_FALSE(backdrop.LabelBrush(4242));  // no such control
                EXPECT_FALSE(backdrop.LabelBrush(IDOK));  // not asked for
            }
        }
        inner.Check();
    });
    m_backend.ThenCommand(IDOK);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(m_backend.StepsLeft());
}

// A dialog whose picture file is missing still opens at its place, makes neither picture bitmap nor backdrop nor
// label brush, and shows its texts in their colour on the plain white background.
struct WithoutPicture {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters and digits.
    const char* name;
    const char* picture;
    // A factory, not a dialog: the parameter list is built once when tests are registered, while
    // the dialog has to be made inside the running test, after its guard.
    std::function<std::unique_ptr<CDialog>()> make;
    // The expected window rectangle, in screen coordinates.
    CRect window;
    int label;  // a label that shows its text, or 0
    COLORREF text;
    int button;          // the 75 by 22 bitmap button, or 0
    int controlBrushes;  // brushes of the controls themselves (the name edit's)
    CPoint plain;        // a client point under no control
    int end;             // the command that ends it
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of
// WithoutPicture; otherwise a parameter would be printed as raw bytes.
static void PrintTo(const WithoutPicture& c, std::ostream* os)
{
    *os << c.name;
}

class DialogWithoutItsPicture : public DialogFixture, public ::testing::WithParamInterface<WithoutPicture> {};

TEST_P(DialogWithoutItsPicture, ShowsItsTextsOnThePlainBackground)
{
    const WithoutPicture& c = GetParam();
    // SetUp has copied all the pictures and loaded howto.gif by now, so the file is missing for
    // the dialog but not for the fixture.
    RemovePicture(c.picture);
    testsupport::LiveObjectsGuard guard;
    std::unique_ptr<CDialog> dlg = c.make();
    m_backend.ThenLook([&] {
        CRect rect;
        dlg->GetWindowRect(&rect);
        EXPECT_EQ(rect, c.window);
        EXPECT_EQ(LiveObjects(ObjectKind::Bitmap),
                  guard.Before(ObjectKind::Bitmap) + (c.button ? 1 : 0));  // only the button's face
        // No label brushes are expected: the records dialog, which holds 20 of them with its
        // picture, must add 0 here, and the new-record dialog just the 1 of its edit.
        EXPECT_EQ(LiveObjects(ObjectKind::Brush), guard.Before(ObjectKind::Brush) + c.controlBrushes);
        if (c.label) {
            const CRect label = ScreenRect(*dlg, c.label);
            EXPECT_TRUE(Shows(label, c.text, 24));
            // The right and bottom edges of a rectangle lie outside it, so the label's last pixel
            // is at minus 1. That corner is expected to be free of text.
            EXPECT_EQ(testsupport::ScreenAt(label.right - 1, label.bottom - 1), RGB(255, 255, 255));
        }
        if (c.button) {
            EXPECT_EQ(ScreenRect(*dlg, c.button).Width(), 75);
            EXPECT_EQ(ScreenRect(*dlg, c.button).Height(), 22);
        }
        // ClientToScreen changes the point in place and the parameter is const, so a copy is
        // converted.
        CPoint plain = c.plain;
        dlg->ClientToScreen(&plain);
        EXPECT_EQ(testsupport::ScreenAt(plain.x, plain.y), RGB(255, 255, 255));
    });
    m_backend.ThenCommand(c.end);
    EXPECT_EQ(dlg->DoModal(), c.end);
    // Destroyed before the check, so that objects freed only by the dialog's destructor count as
    // freed.
    dlg.reset();
    guard.Check();
}

// Each entry becomes one test, named by the function at the end of the list. A 0 for the label or
// the button switches off that part of the look, as for the rules dialog, which has neither.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogWithoutItsPicture,
    ::testing::Values(
        WithoutPicture { "GameOver", "gameover.gif",
                         [] {
                             // The members are set through the concrete type first; the pointer is
                             // then converted to the base type that all factories return.
                             auto dlg = std::make_unique<CGameOverDlg>();
                             dlg->m_strScore = u"4321";
                             return std::unique_ptr<CDialog>(std::move(dlg));
                         },
                         CRect(30, 50, 210, 230), IDC_SCORE, kGameOverText, IDOK, 0, CPoint(10, 10), IDOK },
        WithoutPicture { "NewRecord", "newrec.jpg",
                         [] {
                             auto dlg = std::make_unique<CNewRecordDlg>();
                             dlg->m_strName = u"ZellikMaster";
                             dlg->m_strPlace = u"3 place";
                             return std::unique_ptr<CDialog>(std::move(dlg));
                         },
                         CRect(0, 26, 240, 294), IDC_PLACE, kNewRecordText, IDOK, 1, CPoint(5, 5), IDCANCEL },
        WithoutPicture { "Records", "records.jpg",
                         [] {
                             auto dlg = std::make_unique<CRecordsDlg>();
                             Fill(*dlg);
                             return std::unique_ptr<CDialog>(std::move(dlg));
                         },
                         CRect(0, 26, 212, 288), IDC_RECORD_NAME1, kRecordsText, 0, 0, CPoint(5, 5), IDCANCEL },
        WithoutPicture { "Rules", "howto.gif", [] { return std::unique_ptr<CDialog>(std::make_unique<CRulesDlg>()); },
                         CRect(0, 26, 240, 294), 0, 0, 0, 0, CPoint(120, 130), IDOK }),
    [](const ::testing::TestParamInfo<WithoutPicture>& info) { return std::string(info.param.name); });

// Labels and other statics get the transparent mode and the dialog's colour; only labels get a brush; an edit's
// request is left to the edit.
TEST_F(DialogFixture, ColourAnswerForStaticsWithAndWithoutBrush)
{
    // All three live until the end of the test, because the lambdas in the table hold references
    // to them.
    GameOverProbe gameOver;
    NewRecordProbe newRecord;
    RecordsProbe records;
    struct Case {
        CDialog* dlg;
        // Each probe exposes OnCtlColor on its own type, so a call through CDialog would not reach
        // it; the lambdas give the three one common form.
        std::function<HBRUSH(HDC, CWnd*, UINT)> answer;
        int labelId;
        // Asked for during the look, since the brush exists only while the dialog is shown.
        std::function<HBRUSH()> labelBrush;
        COLORREF text;
    };
    const Case cases[] = {
        { &gameOver, [&](HDC d, CWnd* w, UINT n) { return gameOver.OnCtlColor(d, w, n); }, IDC_SCORE,
          [&] { return gameOver.m_backdrop.LabelBrush(IDC_SCORE); }, kGameOverText },
        { &newRecord, [&](HDC d, CWnd* w, UINT n) { return newRecord.OnCtlColor(d, w, n); }, IDC_PLACE,
          [&] { return newRecord.m_backdrop.LabelBrush(IDC_PLACE); }, kNewRecordText },
        { &records, [&](HDC d, CWnd* w, UINT n) { return records.OnCtlColor(d, w, n); }, IDC_RECORD_SCORE6,
          [&] { return records.m_backdrop.LabelBrush(IDC_RECORD_SCORE6); }, kRecordsText },
    };
    for (const Case& c : cases) {
        m_backend.ThenLook([&] {
            // A static with an id that the backdrop was not given: it should get the colours but
            // no brush.
            CStatic other;
            other.Create(u"x", SS_LEFT, CRect(0, 0, 10, 10), c.dlg, 4242);
            HDC dc = CreateCompatibleDC(HDC());

            // Start from values that differ from the expected answer, so a handler that sets
            // nothing is noticed.
            SetBkMode(dc, OPAQUE);
            SetTextColor(dc, 0);
            EXPECT_FALSE(c.answer(dc, &other, CTLCOLOR_STATIC));
            // SetBkMode and SetTextColor return the previous value: each call reads what the
            // handler left and puts the starting value back for the next check.
            EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
            EXPECT_EQ(SetTextColor(dc, 0), c.text);

            const HBRUSH label = c.answer(dc, c.dlg->GetDlgItem(c.labelId), CTLCOLOR_STATIC);
            EXPECT_TRUE(label);
            EXPECT_EQ(label, c.labelBrush());
            EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);

            // RGB(9, 9, 9) is none of the three dialog colours, so reading it back shows that the
            // handler left the text colour alone.
            SetTextColor(dc, RGB(9, 9, 9));
            // The window is still the static; only the code says edit. The answer therefore has to
            // depend on the code, not on the control passed in.
            EXPECT_FALSE(c.answer(dc, &other, CTLCOLOR_EDIT));
            EXPECT_EQ(SetTextColor(dc, 0), RGB(9, 9, 9));
            DeleteDC(dc);
            // Destroyed while its parent is still open; the command that closes the dialog comes
            // after this look.
            other.DestroyWindow();
        });
        m_backend.ThenCommand(IDCANCEL);
        c.dlg->DoModal();
    }
}

class RulesDialog : public DialogFixture {};

TEST_F(RulesDialog, DrawsItsPictureUnscaledAtTheTopLeftAndLeavesNothingBehind)
{
    // Decoded before the guard starts, so the bitmap used for decoding is not in its counts.
    const platform::Surface picture = Picture("howto.gif");
    testsupport::LiveObjectsGuard guard;
    for (int showing = 0; showing < 2; ++showing) {
        CRulesDlg dlg;
        m_backend.ThenLook([&] {
            const platform::CaptionBand band = platform::CurrentCaptionBand();
            EXPECT_EQ(band.title, CString(u"Rules"));
            EXPECT_EQ(band.button, platform::CaptionBand::Button::Close);
            Shot("rules");
            // Just one bitmap, against the two that a backdrop holds: this dialog has no labels
            // that would need a second copy to cut brushes from.
            EXPECT_EQ(LiveObjects(ObjectKind::Bitmap), guard.Before(ObjectKind::Bitmap) + 1);
            EXPECT_TRUE(Differences(dlg, picture).empty());
        });
        m_backend.ThenTap(100, 100);
        m_backend.ThenLook([&] {
            EXPECT_TRUE(dlg.IsWindowVisible());
            // Compared again after the tap, to show that it neither closed the dialog nor
            // disturbed the picture.
            EXPECT_TRUE(Differences(dlg, picture).empty());
        });
        m_backend.ThenCommand(IDCANCEL);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        // The dialog object is still alive here, so its picture must have been released when the
        // window closed.
        guard.Check();
    }
}

TEST_F(DialogFixture, AboutDialogLinesAreBlueOnWhiteAndLeaveNothingBehind)
{
    testsupport::LiveObjectsGuard guard;
    for (int showing = 0; showing < 2; ++showing) {
        CAboutDlg dlg;
        m_backend.ThenLook([&] {
            for (int id : { IDC_WEB, IDC_MAIL }) {
                const CRect r = ScreenRect(dlg, id);
                // Smoothed blue text on white mixes (0, 0, 255) with (255, 255, 255): blue stays
                // 255 while red and green fall together, as in (128, 128, 255). Any other mix
                // means a wrong text or background colour.
                int strongBlue = 0;
                for (int y = r.top; y < r.bottom; ++y) {
                    for (int x = r.left; x < r.right; ++x) {
                        const COLORREF c = testsupport::ScreenAt(x, y);
                        // A failing ASSERT returns from this lambda only, so one bad pixel ends
                        // the look without a message for every further pixel, and the queued steps
                        // still close the dialog.
                        ASSERT_EQ(GetBValue(c), 255) << id << " at " << x << "," << y;
                        ASSERT_EQ(GetRValue(c), GetGValue(c)) << id << " at " << x << "," << y;
                        // Counts pixels that are nearly pure blue: (0, 0, 255) counts, (128, 128,
                        // 255) does not. Without this an empty white line would pass the two
                        // checks above.
                        strongBlue += GetRValue(c) < 64;
                    }
                }
                EXPECT_GT(strongBlue, 5) << id;
            }
        });
        m_backend.ThenTap(120, 60);
        m_backend.ThenLook([&] { EXPECT_TRUE(dlg.IsWindowVisible()); });
        m_backend.ThenCommand(IDOK);
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
}
