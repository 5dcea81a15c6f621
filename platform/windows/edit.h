// SPDX-License-Identifier: MIT
// CEdit: the single-line edit with a border, a text limit, a steady caret and horizontal scrolling.
#pragma once

#include "platform/windows/wnd.h"

constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;

// Typed characters arrive as WM_CHAR, one per UTF-16 code unit; a subclass may drop one or pass it to Default()
// (or CEdit::OnChar). 8 is BackSpace. Keys: Delete, Left, Right, Home, End (WM_KEYDOWN). Characters beyond the
// limit and control characters other than BackSpace are ignored. Getting the focus selects all the text; typing
// replaces a selection. Colours: CTLCOLOR_EDIT to the parent, then reflected; the text is drawn in the DC's
// colours on the returned brush (white and black by default).
class CEdit : public CWnd {
public:
    CEdit();
    ~CEdit() override;

    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);

    void LimitText(int maxChars = 0);  // 0: no limit of its own (the layer's 30000)
    void SetLimitText(UINT maxChars) { LimitText(static_cast<int>(maxChars)); }
    UINT GetLimitText() const;
    void SetSel(int start, int end);  // -1 end: to the end of the text
    void GetSel(int& start, int& end) const;
    int CaretPos() const;      // caret index 0..length
    int ScrollOffset() const;  // pixels of text scrolled out at the left

protected:
    void DefWindowProc(platform::Message& msg) override;
    void OnAttach(CWnd& placeholder) override;
    void EraseBackground(HDC) override {}
    void FocusChanged(bool gained) override;
    void TextChanged() override;

private:
    void ClampIndices();
    void InsertChar(char16_t ch);
    void EraseSelection();
    void ScrollToCaret();
    void Paint();
    int TextWidth(int chars) const;

    int m_nLimit = 30000;
    int m_nCaret = 0;
    int m_nSelStart = 0;
    int m_nSelEnd = 0;
    int m_nScroll = 0;
};
