// SPDX-License-Identifier: MIT
// CWnd: the window every dialog, control and bar is made of, with geometry, painting, timers, focus and routing.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/graphics/gdi.h"
#include "platform/system/resource_images.h"
#include "platform/windows/message.h"

#include <cstddef>
#include <memory>

// HICON comes from the system layer's resources (resource_images.h); the window layer only stores and draws icons.

// Window styles (the layer's own bits).
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CAPTION = 0x00400000;  // a title in the caption band (its own bit: a border is not a caption)
constexpr DWORD WS_BORDER = 0x00800000;   // thin border: 1 black pixel inside the window rectangle
constexpr DWORD WS_SYSMENU = 0x00080000;  // with WS_CAPTION: a close cross in the caption band (command 2)
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD DS_MODALFRAME = 0x00000080;
constexpr DWORD DS_SETFONT = 0x00000040;
// Extended styles.
constexpr DWORD WS_EX_CAPTIONOKBTN = 0x80000000;  // an "ok" button in the caption band (command 1)
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

// ShowWindow.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

// Dialog and message box results.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Message box types.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_ICONSTOP = 0x00000010;

// A timer callback is not supported: expiries always arrive as WM_TIMER (pass nullptr).
using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);

class CDataExchange;
namespace platform {
struct WindowData;
class Compositor;
class InputRouter;
}

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Creates the window. With WS_CHILD the window is a child of `parent`, `rect` in the parent's client
    // coordinates, and lies BELOW every earlier child of that parent. Otherwise it is a top-level window owned by
    // `parent` (may be null), `rect` in device-screen coordinates, on top of every earlier top-level window.
    // WS_VISIBLE shows it at once. False if `parent` is required (WS_CHILD) but not a live window.
    virtual BOOL CreateEx(DWORD style, const CString& text, const CRect& rect, CWnd* parent, UINT id = 0xFFFF,
                          DWORD exStyle = 0);
    // Sends WM_DESTROY to the window, then destroys its children and owned windows, kills its timers and
    // invalidates where it stood. Safe on a window that is not (or no longer) created.
    BOOL DestroyWindow();

    // Null once the window is destroyed (or before it is created).
    HWND GetSafeHwnd() const;
    static CWnd* FromHandle(HWND hwnd);

    // A child's parent, or a top-level window's owner.
    CWnd* GetParent() const;
    CWnd* GetDlgItem(int id) const;  // a direct child with that id, or null
    int GetDlgCtrlID() const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;

    // Attaches this C++ object to `parent`'s child with `id`: it takes over that control's rectangle, style, text,
    // font and place in the stacking order, and its own class decides the behaviour from then on.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);

    // Geometry. Window rectangles are in device-screen coordinates; a child's client area is its whole rectangle,
    // a top-level window with WS_BORDER has its client area 1 pixel inside its rectangle on each side.
    void GetWindowRect(CRect* rect) const;
    void GetClientRect(CRect* rect) const;  // always from (0, 0)
    void ScreenToClient(CPoint* point) const;
    void ScreenToClient(CRect* rect) const;
    void ClientToScreen(CPoint* point) const;
    void ClientToScreen(CRect* rect) const;
    // A child's rectangle is in its parent's client coordinates, a top-level window's in screen coordinates.
    // Moving to the rectangle the window already has invalidates nothing.
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const CRect& rect, BOOL repaint = TRUE);
    // Centres a top-level window in the work area; a full-screen dialog stays in place.
    void CenterWindow(CWnd* alternateOwner = nullptr);

    // Showing acts at once (the area is invalidated; the next paint shows it). Returns whether it was visible.
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;           // this window and every ancestor visible
    BOOL EnableWindow(BOOL enable = TRUE);  // returns whether it was disabled before
    BOOL IsWindowEnabled() const;
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const CRect* clientRect, BOOL erase = TRUE);  // null: the whole window
    // Paints whatever is invalid now, instead of waiting for the message loop.
    void UpdateWindow();

    void SetWindowText(const CString& text);  // invalidates the window when the text changed
    void GetWindowText(CString& text) const;
    CString GetWindowText() const;
    int GetWindowTextLength() const;

    HFONT GetFont() const;
    void SetFont(HFONT font, BOOL redraw = TRUE);

    HICON SetIcon(HICON icon, BOOL bigIcon);  // returns the previous icon of that size

    // A device context on the window's client area (origin at the client's top-left, clipped to it and to what
    // covers it). Give it back with ReleaseDC.
    HDC GetDC();
    int ReleaseDC(HDC dc);

    // Timers per window and id; expiries arrive as WM_TIMER (OnTimer). Returns the id, or 0 when it could not be
    // started. Starting a running id restarts its countdown and discards an undelivered expiry.
    UINT SetTimer(UINT id, UINT elapseMs, TIMERPROC proc);
    BOOL KillTimer(UINT id);

    // A modal message box owned by this window (see msgbox.h). Returns IDOK, IDYES or IDNO.
    int MessageBox(const CString& text, const char16_t* caption = nullptr, UINT type = MB_OK);
    int MessageBox(const CString& text, const CString* caption, UINT type = MB_OK);
    int MessageBox(const CString& text, const CString& caption, UINT type = MB_OK);
    int MessageBox(const CString& text, std::nullptr_t, UINT type = MB_OK);

    // Focus: keys and typed characters go to the focused window. An edit selects all its text on getting it.
    CWnd* SetFocus();  // returns the window that had the focus
    static CWnd* GetFocus();
    // While a window has the capture, every stylus event goes to it (client coordinates, possibly outside).
    CWnd* SetCapture();
    static CWnd* GetCapture();
    static BOOL ReleaseCapture();

    // Sends at once (the handler runs before this returns) or queues for the message loop.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // A modal loop on this window: runs until EndModalLoop, returns its result. Windows below take no input.
    int RunModalLoop();
    void EndModalLoop(int result);

    // Data exchange between controls and members (save = TRUE: from the controls). False when a check failed.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    // Internal: the layer's state behind this window.
    platform::WindowData& LayerData() const;

    // Default handlers: each passes the message to Default().
    void OnPaint();
    void OnTimer(UINT nIDEvent);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    HBRUSH OnCtlColor(HDC hDC, CWnd* pWnd, UINT nCtlColor);
    HBRUSH CtlColor(HDC hDC, UINT nCtlColor);
    void OnDestroy();
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnMouseMove(UINT nFlags, CPoint point);

    // Routes a message: the message maps from this class up to CWnd, then DefWindowProc.
    LRESULT WindowProc(platform::Message& msg);

protected:
    // The default processing of the message being handled (e.g. an edit inserting a typed character).
    LRESULT Default();
    // The window kind's own behaviour for a message nobody routed: painting a control, an edit's keys, ...
    virtual void DefWindowProc(platform::Message& msg);
    // Statics let the stylus through to the window under them.
    virtual bool TakesStylusInput() const { return true; }
    // Called on the attaching object when SubclassDlgItem replaces `placeholder`: take over kind-specific state.
    virtual void OnAttach(CWnd& placeholder);
    // Paints the window's background before WM_PAINT: white by default.
    virtual void EraseBackground(HDC dc);
    // The focus came to this window (gained) or left it.
    virtual void FocusChanged(bool gained);
    // SetWindowText changed the text.
    virtual void TextChanged() {}

    static const platform::MessageMap* GetThisMessageMap();
    virtual const platform::MessageMap* GetMessageMap() const;

private:
    friend struct platform::WindowData;
    friend class platform::Compositor;
    friend class platform::InputRouter;
    std::unique_ptr<platform::WindowData> m_data;
};
