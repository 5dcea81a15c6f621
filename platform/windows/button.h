// SPDX-License-Identifier: MIT
// Push buttons: the plain grey button of message boxes and CBitmapButton, the owner-drawn button with a bitmap.
#pragma once

#include "platform/windows/gdi_wrappers.h"
#include "platform/windows/wnd.h"

constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_OWNERDRAW = 0x000B;

// Shows a pressed look while the stylus is down on it; on a release inside it sends WM_COMMAND with its id to its
// parent. A plain button draws its text on grey with a black frame; an owner-drawn one draws nothing itself.
class CButton : public CWnd {
public:
    CButton();
    ~CButton() override;

    BOOL Create(const CString& text, DWORD style, const CRect& rect, CWnd* parent, UINT id);
    bool IsPressed() const { return m_bPressed; }

protected:
    void DefWindowProc(platform::Message& msg) override;
    void EraseBackground(HDC) override {}
    virtual void DrawButton(HDC dc, bool pressed);

private:
    bool m_bPressed = false;
    bool m_bTracking = false;
};

// The button face is a BITMAP resource; the pressed look draws it shifted by one pixel with a dark frame.
class CBitmapButton : public CButton {
public:
    CBitmapButton();
    ~CBitmapButton() override;

    // Only the normal image is supported; the others must be null. False when the resource cannot be loaded.
    BOOL LoadBitmaps(const char16_t* normal, const char16_t* selected = nullptr, const char16_t* focus = nullptr,
                     const char16_t* disabled = nullptr);
    // Sizes the button to its bitmap, keeping its top-left corner.
    void SizeToContent();

protected:
    void DrawButton(HDC dc, bool pressed) override;

private:
    CBitmap m_bmpNormal;
};
