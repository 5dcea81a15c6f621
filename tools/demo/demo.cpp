// SPDX-License-Identifier: MIT
// The demonstration program: templates, a command bar with the game's menu, colours, an edit, timers and boxes.
#include "tools/demo/demo.h"

#include "tools/demo/demo_dialogs.h"

#include "res/game_resources.h"

#include "platform/sound/sound.h"
#include "platform/windows/dialog_template.h"
#include "platform/system/resources.h"
#include "res/resource.h"

#include <array>

namespace {

using platform::ControlKind;
using platform::DialogItem;
using platform::DialogTemplate;

// Runs a modal demonstration dialog from templates built in memory. RunDemo registers both
// templates, and CDemoApp then opens CDemoDlg, after which all the work happens in message
// handlers. A one-second timer advances m_nTicks, which drives the tick label and the moment the
// toolbar appears, and each tick also tries to play a sound. Menu commands reset that counter,
// open the second dialog or show message boxes.
const std::array<DialogItem, 6> kDemoItems = { {
    { ControlKind::Static, IDC_DEMO_PARENT_LABEL, WS_CHILD | WS_VISIBLE | SS_LEFT, 4, 4, 76, 12, u"Кисть родителя" },
    { ControlKind::Static, IDC_DEMO_REFLECT_LABEL, WS_CHILD | WS_VISIBLE | SS_CENTER, 84, 4, 72, 12, u"Свой цвет" },
    { ControlKind::Static, IDC_DEMO_TICKS, WS_CHILD | WS_VISIBLE | SS_RIGHT, 4, 20, 40, 10, u"99" },
    { ControlKind::Edit, IDC_DEMO_EDIT, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 4, 36, 96, 12,
      u"" },
    { ControlKind::Button, IDC_DEMO_BUTTON, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 104, 34, 50, 14, u"" },
    { ControlKind::Static, IDC_DEMO_PAD, WS_CHILD | WS_VISIBLE | SS_CENTER, 4, 100, 152, 40,
      u"Статики пропускают касание к диалогу" },
} };

const DialogTemplate kDemoTemplate {
    kDemoDialogId, WS_POPUP | WS_VISIBLE | WS_CAPTION, WS_EX_CAPTIONOKBTN, 0, 0, 160, 165, u"Демо", u"System", 10,
    kDemoItems,
};

const std::array<DialogItem, 2> kPopupItems = { {
    { ControlKind::Static, IDC_STATIC, WS_CHILD | WS_VISIBLE | SS_CENTER, 4, 6, 112, 10, u"Второе окно" },
    { ControlKind::Button, IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 40, 40, 40, 16, u"OK" },
} };

const DialogTemplate kPopupTemplate {
    kDemoPopupId, WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 20, 40, 120, 70, u"", u"System", 10, kPopupItems,
};

// Named and leaving as the game does, so the layer's scenarios see what the game's would.
class CDemoApp : public CWinApp {
public:
    CDemoApp() : CWinApp(u"Zellik") {}
    UINT GetCloseCommand() const override { return IDOK; }
    BOOL MainWindowTakesReturnAndEscape() const override { return FALSE; }
    BOOL InitInstance() override
    {
        CDemoDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
        // dlg is local to this function, so the pointer must not outlive it.
        m_pMainWnd = nullptr;
        // FALSE makes AfxWinMain leave without entering the application's message loop; DoModal
        // has already run the dialog's own.
        return FALSE;
    }
};

}

BEGIN_MESSAGE_MAP(CReflectStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

HBRUSH CReflectStatic::CtlColor(HDC hDC, UINT)
{
    SetTextColor(hDC, RGB(255, 255, 255));
    SetBkMode(hDC, TRANSPARENT);
    // The brush stays owned by the member, so the handle remains valid after the return.
    return m_brGreen;
}

CDemoPopup::CDemoPopup() : CDialog(kDemoPopupId) {}

// A button click carries notification code 0 (BN_CLICKED), so ON_COMMAND serves IDC_DEMO_BUTTON as
// well as the menu items.
BEGIN_MESSAGE_MAP(CDemoDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_LBUTTONUP()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
    ON_COMMAND(ID_GAME_NEW, OnNew)
    ON_COMMAND(ID_GAME_RECORDS, OnSecondDialog)
    ON_COMMAND(ID_HELP_RULES, OnShowText)
    ON_COMMAND(ID_HELP_ABOUT, OnAsk)
    ON_COMMAND(ID_HINT, OnHint)
    ON_COMMAND(IDC_DEMO_BUTTON, OnButton)
END_MESSAGE_MAP()

CDemoDlg::CDemoDlg() : CDialog(kDemoDialogId) {}

void CDemoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DEMO_REFLECT_LABEL, m_wndReflect);
    DDX_Text(pDX, IDC_DEMO_TICKS, m_strTicks);
    DDX_Text(pDX, IDC_DEMO_EDIT, m_strEdit);
    // Must directly follow the edit's DDX_Text, because a DDV check applies to the control
    // exchanged last.
    DDV_MaxChars(pDX, m_strEdit, 12);
}

BOOL CDemoDlg::OnInitDialog()
{
    // Set before the base call, whose data exchange copies it to the label: the first display is
    // 0, not the template's 99.
    m_strTicks = IntToString(m_nTicks);
    CDialog::OnInitDialog();
    m_wndCommandBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP);
    m_wndCommandBar.InsertMenuBar(IDR_MENU);
    // SizeToContent needs both the bitmap and the attached window, hence the order. If loading
    // fails, the button is left unattached at its template size.
    if (m_btnPicture.LoadBitmaps(IDB_OK)) {
        m_btnPicture.SubclassDlgItem(IDC_DEMO_BUTTON, this);
        m_btnPicture.SizeToContent();
    }
    // Without a timer the dialog still opens, but the count stays at 0.
    if (!SetTimer(kDemoTimer, kDemoTimerMs, nullptr))
        MessageBox(u"Cannot install timer", u"Error message", MB_OK | MB_ICONSTOP);
    return TRUE;
}

void CDemoDlg::ShowTicks()
{
    // Writes this one label directly; a full UpdateData(FALSE) would also overwrite what the user
    // typed with m_strEdit.
    m_strTicks = IntToString(m_nTicks);
    if (CWnd* label = GetDlgItem(IDC_DEMO_TICKS))
        label->SetWindowText(m_strTicks);
}

void CDemoDlg::Beep()
{
    if (m_bSoundFailed)
        return;
    HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(IDR_SOUND_REFILL), u"SOUND");
    const void* image = found ? LockResource(LoadResource(nullptr, found)) : nullptr;
    // SND_ASYNC returns while the sound is still playing, so the data must outlive this call. A
    // missing resource leaves image null and falls through to the failure path.
    if (image && PlaySoundFromMemory(image, SizeofResource(nullptr, found), SND_ASYNC | SND_MEMORY | SND_NODEFAULT))
        return;
    // Said once: the flag is set before the box, whose loop runs the next ticks.
    m_bSoundFailed = true;
    MessageBox(u"No sound", u"Демо", MB_OK | MB_ICONSTOP);
}

void CDemoDlg::OnTimer(UINT nIDEvent)
{
    if (nIDEvent != kDemoTimer)
        return;
    ++m_nTicks;
    ShowTicks();
    // Equality makes this happen once per count, about three seconds after the start; OnNew sets
    // the count to 0, so the toolbar comes back three ticks later.
    if (m_nTicks == kDemoTicksForToolbar) {
        m_wndCommandBar.ResetCommandBar();
        m_wndCommandBar.InsertMenuBar(IDR_MENU);
        m_wndCommandBar.LoadToolBar(IDR_HINT_TOOLBAR);
    }
    // Last, because it may open a modal box; the count and label are already up to date by then.
    Beep();
}

void CDemoDlg::OnLButtonUp(UINT, CPoint point)
{
    // Says where a tap that reached the dialog itself landed, in its client coordinates.
    MessageBox(u"Касание " + IntToString(point.x) + u", " + IntToString(point.y), u"Демо", MB_OK);
}

HBRUSH CDemoDlg::OnCtlColor(HDC hDC, CWnd* pWnd, UINT)
{
    if (pWnd && pWnd->GetDlgCtrlID() == IDC_DEMO_PARENT_LABEL) {
        SetTextColor(hDC, RGB(0, 0, 255));
        SetBkMode(hDC, TRANSPARENT);
        return m_brYellow;
    }
    // No brush for the other controls, which lets the reflecting label choose its own colours.
    return HBRUSH();
}

void CDemoDlg::OnDestroy()
{
    KillTimer(kDemoTimer);
    CDialog::OnDestroy();
}

void CDemoDlg::OnNew()
{
    m_nTicks = 0;
    ShowTicks();
    m_wndCommandBar.ResetCommandBar();
    m_wndCommandBar.InsertMenuBar(IDR_MENU);
}

void CDemoDlg::OnSecondDialog()
{
    CDemoPopup popup;
    popup.DoModal();
}

void CDemoDlg::OnShowText()
{
    // Reads the control itself, since m_strEdit holds only the text of the last exchange.
    CString text;
    if (CWnd* edit = GetDlgItem(IDC_DEMO_EDIT))
        edit->GetWindowText(text);
    MessageBox(text, u"Текст", MB_OK);
}

void CDemoDlg::OnAsk()
{
    int answer = AfxMessageBox(u"Сбросить счёт?", MB_YESNO);
    if (answer == IDYES)
        OnNew();
}

void CDemoDlg::OnHint()
{
    MessageBox(u"Подсказка", nullptr, MB_OK);
}

void CDemoDlg::OnButton()
{
    MessageBox(u"Кнопка нажата", u"Демо", MB_OK);
}

int RunDemo()
{
    // The demonstration shows the game's menu, toolbar and sounds.
    res::RegisterGameResources();
    // Both dialogs are created by id, so their templates have to be registered before the
    // application runs.
    platform::RegisterDialogTemplate(kDemoTemplate);
    platform::RegisterDialogTemplate(kPopupTemplate);
    CDemoApp app;
    int code = AfxWinMain();
    platform::UnregisterDialogTemplate(kDemoPopupId);
    platform::UnregisterDialogTemplate(kDemoDialogId);
    return code;
}
