// SPDX-License-Identifier: MIT
// CDialog: modal dialogs built from templates, with data exchange between their controls and string members.
#pragma once

#include "platform/windows/wnd.h"

#include <exception>

class CDialog;

// What one data exchange is doing: towards the controls (FALSE) or back from them (TRUE).
class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate = FALSE;
    CWnd* m_pDlgWnd = nullptr;

    // Marks the exchange failed: later exchange calls do nothing and UpdateData returns FALSE.
    void Fail() { m_bFailed = true; }
    bool Failed() const { return m_bFailed; }
    // The control of the last DDX call (DDV checks apply to it).
    CWnd* m_pLastControl = nullptr;

private:
    bool m_bFailed = false;
};

// Text of control `id` <-> `value`.
void DDX_Text(CDataExchange* pDX, int id, CString& value);
// Attaches `control` to the template control `id` (first exchange); later exchanges find it attached.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
// Towards the controls: an edit of the last DDX call gets the text limit. Back: a longer `value` fails the
// exchange with the message box "Enter no more than N characters." (MB_OK), and an edit gets the focus.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars);

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Builds the dialog from its template, runs OnInitDialog and a modal loop until EndDialog; destroys the window
    // (OnDestroy runs) and returns the EndDialog result: IDOK (1), IDCANCEL (2), or -1 if the template is unknown
    // or the initialisation raised a CResourceException.
    virtual int DoModal();
    // Only marks the dialog ended: its loop returns when control comes back to it.
    void EndDialog(int result);

    // The base runs UpdateData(FALSE) and returns TRUE; TRUE puts the focus on the first tab-stop control.
    virtual BOOL OnInitDialog();
    // UpdateData(TRUE), then EndDialog(IDOK) only if it succeeded.
    virtual void OnOK();
    // EndDialog(IDCANCEL).
    virtual void OnCancel();

protected:
    void DefWindowProc(platform::Message& msg) override;
    DECLARE_MESSAGE_MAP()

private:
    void OnOKCommand();
    void OnCancelCommand();

    UINT m_nTemplateId = 0;
    CWnd* m_pParentWnd = nullptr;
};

// What the device raises when a resource cannot be loaded.
class CResourceException : public std::exception {
public:
    const char* what() const noexcept override { return "resource could not be loaded"; }
};
[[noreturn]] void AfxThrowResourceException();
