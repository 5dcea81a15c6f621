// SPDX-License-Identifier: MIT
// CDialog: building a dialog from its template, its modal run, OK and cancel, and the data exchange helpers.
#include "platform/windows/dialog.h"

#include "platform/system/language.h"

#include "platform/graphics/gdi_objects.h"
#include "platform/system/resource_images.h"
#include "platform/windows/button.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/edit.h"
#include "platform/windows/internal/window_system.h"
#include "platform/windows/msgbox.h"
#include "platform/windows/static.h"
#include "platform/windows/app.h"

#include <string>

using platform::DialogTemplate;
using platform::WindowSystem;

// Runs a modal dialog from a template: DoModal builds a hidden window and its controls, lets
// OnInitDialog fill them, shows the window and stays in the modal loop until EndDialog supplies a
// result. OK and cancel arrive as commands and go through the virtual OnOK and OnCancel; OK first
// copies the controls back with UpdateData. The DDX and DDV helpers do that copying through one
// CDataExchange, where each DDX call records its control for the DDV check after it and a failure
// turns the remaining calls into no-ops.
BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOKCommand)
    ON_COMMAND(IDCANCEL, OnCancelCommand)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nTemplateId(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog() = default;

namespace {

using platform::system::TranslateText;

bool BuildFromTemplate(CDialog& dlg, const DialogTemplate& t, CWnd* parent)
{
    using platform::DialogUnitsToPixelsX;
    using platform::DialogUnitsToPixelsY;
    // Windows with a caption fill the work area as the device's shell showed them; the title goes to the band.
    const bool fullScreen = (t.style & WS_CAPTION) != 0;
    CRect rect = platform::kWorkArea;
    if (!fullScreen) {
        const int x = DialogUnitsToPixelsX(t.x);
        const int y = platform::kWorkArea.top + DialogUnitsToPixelsY(t.y);
        rect = CRect(x, y, x + DialogUnitsToPixelsX(t.cx), y + DialogUnitsToPixelsY(t.cy));
    }
    // WS_VISIBLE is removed so that the window stays hidden until DoModal shows it, after
    // OnInitDialog has filled the controls.
    DWORD style = (t.style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
    if (fullScreen)
        style &= ~WS_BORDER;
    else if (t.style & (WS_BORDER | DS_MODALFRAME))
        style |= WS_BORDER;
    // A parent object that has no window at the moment counts as no parent.
    if (parent && !parent->GetSafeHwnd())
        parent = nullptr;
    if (!dlg.CreateEx(style, TranslateText(CString(t.caption)), rect, parent, 0xFFFF, t.exStyle))
        return false;
    platform::WindowData& d = dlg.LayerData();
    d.fullScreenDialog = fullScreen;
    d.font = platform::gdi::DeviceFont(platform::FontPointsToPixels(t.fontPoints));
    for (const platform::DialogItem& item : t.items) {
        const int x = DialogUnitsToPixelsX(item.x);
        const int y = DialogUnitsToPixelsY(item.y);
        // Position and size are rounded separately, so an edge may differ from the rounded sum.
        // With x = 3 and cx = 3, each gives (18 + 2) / 4 = 5 and the right edge is 10, while 6
        // units alone give 9.
        const CRect r(x, y, x + DialogUnitsToPixelsX(item.cx), y + DialogUnitsToPixelsY(item.cy));
        const DWORD cs = item.style | WS_CHILD;
        std::unique_ptr<CWnd> control;
        switch (item.kind) {
        case platform::ControlKind::Static: {
            auto s = std::make_unique<CStatic>();
            s->Create(TranslateText(CString(item.text)), cs, r, &dlg, item.id);
            if ((item.style & SS_TYPEMASK) == SS_ICON) {
                s->SetIcon(::LoadIcon(item.iconId));
                // An icon static takes the size of its icon.
                s->MoveWindow(r.left, r.top, 32, 32, FALSE);
            }
            control = std::move(s);
            break;
        }
        case platform::ControlKind::Edit: {
            auto e = std::make_unique<CEdit>();
            e->Create(cs, r, &dlg, item.id);
            e->SetWindowText(CString(item.text));
            control = std::move(e);
            break;
        }
        case platform::ControlKind::Button: {
            auto b = std::make_unique<CButton>();
            b->Create(TranslateText(CString(item.text)), cs, r, &dlg, item.id);
            control = std::move(b);
            break;
        }
        }
        // The dialog's window data owns the control objects made here.
        d.ownedControls.push_back(std::move(control));
    }
    return true;
}

// Goes through the children in list order and skips hidden and disabled ones; null when no child
// qualifies.
CWnd* FirstTabStop(CWnd& dlg)
{
    for (CWnd* c : dlg.LayerData().children)
        if ((c->GetStyle() & WS_TABSTOP) && c->LayerData().visible && c->IsWindowEnabled())
            return c;
    return nullptr;
}

}

int CDialog::DoModal()
{
    const DialogTemplate* t = platform::FindDialogTemplate(m_nTemplateId);
    // An unknown template and a dialog that is already open both give -1, before anything is
    // built.
    if (!t || GetSafeHwnd())
        return -1;
    WindowSystem& ws = WindowSystem::Get();
    // A drop-down of the window below closes before the dialog appears.
    ws.Modal().NotifyStart();
    if (!BuildFromTemplate(*this, *t, m_pParentWnd))
        return -1;
    CWnd* previousFocus = CWnd::GetFocus();
    // The handle is kept rather than the pointer, because the window that had the focus may be
    // gone when the dialog ends.
    const HWND previousFocusHwnd = previousFocus ? previousFocus->GetSafeHwnd() : HWND();
    // On any way out (Terminate included) the window is destroyed while the object is whole, so OnDestroy runs.
    struct Destroy {
        CDialog& dlg;
        ~Destroy() { dlg.DestroyWindow(); }
    } destroy { *this };

    // Declared after the guard, so on an early return the modal run ends first and the window is
    // destroyed second.
    platform::ModalRun run(*this);
    ws.Trace("dialog open " + std::to_string(m_nTemplateId));
    BOOL focusDefault = FALSE;
    try {
        focusDefault = OnInitDialog();
    } catch (const CResourceException&) {
        return -1;
    }
    // OnInitDialog may itself have destroyed the window; there is then nothing to run.
    if (!GetSafeHwnd())
        return -1;
    // An OnInitDialog that returns FALSE has placed the focus itself, and it is left there.
    if (focusDefault)
        if (CWnd* first = FirstTabStop(*this))
            first->SetFocus();
    ShowWindow(SW_SHOW);
    const int result = run.Exec();
    ws.Trace("dialog close " + std::to_string(m_nTemplateId) + " " + std::to_string(result));
    // Destroyed here and not left to the guard, so the dialog is gone before the focus goes back.
    DestroyWindow();
    if (CWnd* f = CWnd::FromHandle(previousFocusHwnd))
        f->SetFocus();
    return result;
}

void CDialog::EndDialog(int result)
{
    EndModalLoop(result);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // When the exchange fails, the dialog stays open and the user can correct the input.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnOKCommand()
{
    // The message map names this plain forwarder; the virtual call inside it is what reaches a
    // derived class's OnOK.
    OnOK();
}

void CDialog::OnCancelCommand()
{
    OnCancel();
}

void CDialog::DefWindowProc(platform::Message& msg)
{
    // A dialog that does not answer a close itself is cancelled.
    if (msg.message == WM_CLOSE) {
        // Goes through OnCancel, so a derived class that overrides it also decides what a close
        // does.
        OnCancel();
        return;
    }
    CWnd::DefWindowProc(msg);
}

[[noreturn]] void AfxThrowResourceException()
{
    throw CResourceException();
}

void DDX_Text(CDataExchange* pDX, int id, CString& value)
{
    if (pDX->Failed())
        return;
    CWnd* control = pDX->m_pDlgWnd->GetDlgItem(id);
    // Stored even when the control is missing, so that a following DDV check does not act on the
    // control of an earlier call.
    pDX->m_pLastControl = control;
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        control->GetWindowText(value);
    else
        control->SetWindowText(value);
}

void DDX_Control(CDataExchange* pDX, int id, CWnd& control)
{
    if (pDX->Failed())
        return;
    // The first exchange attaches the object; later ones see its window and skip this.
    if (!control.GetSafeHwnd())
        control.SubclassDlgItem(static_cast<UINT>(id), pDX->m_pDlgWnd);
    pDX->m_pLastControl = control.GetSafeHwnd() ? &control : nullptr;
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars)
{
    if (pDX->Failed())
        return;
    // Null when the last control is missing or is no edit; the length check below still applies,
    // just without a limit or focus to set.
    auto* edit = dynamic_cast<CEdit*>(pDX->m_pLastControl);
    if (!pDX->m_bSaveAndValidate) {
        if (edit)
            edit->LimitText(maxChars);
        return;
    }
    if (value.GetLength() <= maxChars)
        return;
    std::u16string text = N_(u"Enter no more than %s characters.");
    // The text must contain %s: without it find returns npos and replace throws std::out_of_range.
    text.replace(text.find(u"%s"), 2, IntToString(maxChars).str());
    platform::ShowMessageBox(pDX->m_pDlgWnd, CString(text), nullptr, MB_OK);
    // Set after the message box returns, so the focus ends on the edit whatever the box did with
    // it.
    if (edit)
        edit->SetFocus();
    pDX->Fail();
}
