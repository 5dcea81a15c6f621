// SPDX-License-Identifier: MIT
// CEdit: a single-line edit with a steady caret, a text limit and horizontal scrolling.
#include "platform/windows/edit.h"

#include "platform/graphics/gdi_objects.h"
#include "platform/windows/internal/window_system.h"

#include <algorithm>

using platform::WindowSystem;

namespace {

// Edits one line of text held in the window data, with caret and selection as UTF-16 indices and
// the scroll offset in pixels. DefWindowProc first clamps the indices to the present text, lets a
// key or tap change them, then scrolls the caret into view and invalidates; drawing waits for
// WM_PAINT, which goes to Paint. Scrolling, tap positions and painting all measure with TextWidth,
// so they agree on where a character stands. Editing writes the text directly and so must set the
// caret and selection itself.
constexpr int kMargin = 2;  // between the border and the text

bool IsHigh(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// A surrogate pair is one character for the caret and the editing keys, so no half of one is ever left alone.
int PrevStop(const CString& t, int i)
{
    if (i <= 0)
        return 0;
    // For a letter followed by a surrogate pair (length 3), the stops going back from 3 are 1 and
    // then 0.
    return (i >= 2 && IsLow(t[i - 1]) && IsHigh(t[i - 2])) ? i - 2 : i - 1;
}
int NextStop(const CString& t, int i)
{
    const int len = t.GetLength();
    if (i >= len)
        return len;
    // For the same text the stops going forward from 0 are 1 and then 3. An unpaired half counts
    // as a character of its own.
    return (i + 1 < len && IsHigh(t[i]) && IsLow(t[i + 1])) ? i + 2 : i + 1;
}

// A DC that only measures: the screen's, with the edit's font.
struct MeasureDC {
    HDC dc;
    explicit MeasureDC(HFONT font) : dc(CreateCompatibleDC(nullptr))
    {
        if (font)
            SelectObject(dc, font);
    }
    ~MeasureDC() { DeleteDC(dc); }
};

}

CEdit::CEdit() = default;
CEdit::~CEdit() = default;

BOOL CEdit::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    return CreateEx(style | WS_CHILD, u"", rect, parent, id);
}

void CEdit::LimitText(int maxChars)
{
    // Zero or a negative number selects the default of 30000. Text already in the edit is not
    // shortened; InsertChar applies the limit to what is typed later.
    m_nLimit = maxChars > 0 ? maxChars : 30000;
}

UINT CEdit::GetLimitText() const
{
    return static_cast<UINT>(m_nLimit);
}

// A negative end, or one past the text, means the end of the text. The caret goes to end even when
// the two are reversed: with 5 characters, SetSel(0, -1) selects 0..5 with the caret at 5, and
// SetSel(4, 1) selects 1..4 with the caret at 1.
void CEdit::SetSel(int start, int end)
{
    const int len = GetWindowTextLength();
    if (end < 0 || end > len)
        end = len;
    start = std::clamp(start, 0, len);
    m_nSelStart = std::min(start, end);
    m_nSelEnd = std::max(start, end);
    m_nCaret = end;
    ScrollToCaret();
    Invalidate();
}

void CEdit::GetSel(int& start, int& end) const
{
    start = m_nSelStart;
    end = m_nSelEnd;
}

int CEdit::CaretPos() const
{
    return m_nCaret;
}

int CEdit::ScrollOffset() const
{
    return m_nScroll;
}

// When this object takes over an edit built from a template, it also takes over its limit, caret,
// selection and scroll offset. A placeholder of another class leaves this object's values as they
// are.
void CEdit::OnAttach(CWnd& placeholder)
{
    if (auto* e = dynamic_cast<CEdit*>(&placeholder)) {
        m_nLimit = e->m_nLimit;
        m_nCaret = e->m_nCaret;
        m_nSelStart = e->m_nSelStart;
        m_nSelEnd = e->m_nSelEnd;
        m_nScroll = e->m_nScroll;
    }
}

int CEdit::TextWidth(int chars) const
{
    const CString text = GetWindowText();
    if (chars <= 0)
        return 0;
    MeasureDC m(GetFont());
    // A count beyond the text measures the whole text.
    return GetTextExtent(m.dc, text.Left(std::min(chars, text.GetLength()))).cx;
}

void CEdit::ScrollToCaret()
{
    CRect client;
    GetClientRect(&client);
    const int border = (GetStyle() & WS_BORDER) ? 1 : 0;
    // At least 1, so the sums below also hold for an edit narrower than its border and margins.
    const int visible = std::max(1, client.Width() - 2 * (border + kMargin));
    const int caretX = TextWidth(m_nCaret);
    // Puts the caret in the last visible column. With a bordered client 60 wide, visible is 60 - 2
    // * 3 = 54; a caret at 80 and no scroll gives 80 - 54 + 1 = 27, so the caret shows at 53.
    if (caretX - m_nScroll > visible - 1)
        m_nScroll = caretX - visible + 1;
    if (caretX < m_nScroll)
        m_nScroll = caretX;
    // Text that fits again scrolls back as far as it can.
    const int total = TextWidth(GetWindowTextLength());
    m_nScroll = std::clamp(m_nScroll, 0, std::max(0, total - visible + 1));
}

void CEdit::EraseSelection()
{
    if (m_nSelStart == m_nSelEnd)
        return;
    CString text = GetWindowText();
    CString left = text.Left(m_nSelStart);
    left += text.Mid(m_nSelEnd);
    m_nCaret = m_nSelStart;
    m_nSelEnd = m_nSelStart;
    // Written straight into the window data, so the caret stays where the selection began;
    // TextChanged would send it to the end.
    LayerData().text = left;
}

void CEdit::InsertChar(char16_t ch)
{
    // The selection goes before the limit is checked, so a full edit still takes a character typed
    // over a selection.
    EraseSelection();
    const CString text = GetWindowText();
    if (text.GetLength() >= m_nLimit)
        return;
    // The second half of a pair whose first half was refused (or never came) is refused too.
    if (IsLow(ch) && (m_nCaret == 0 || !IsHigh(text[m_nCaret - 1])))
        return;
    // The first half of a pair needs room for both. With a limit of 10 and 9 units present, an
    // ordinary character fits but a pair is refused from its first half on.
    if (IsHigh(ch) && text.GetLength() + 2 > m_nLimit)
        return;
    CString next = text.Left(m_nCaret);
    next += ch;
    next += text.Mid(m_nCaret);
    LayerData().text = next;
    ++m_nCaret;
}

// The text can become shorter without these indices being told, so they are brought back into
// range before use. The selection end is clamped from the start upwards, which keeps start <= end.
void CEdit::ClampIndices()
{
    const int len = GetWindowTextLength();
    m_nCaret = std::clamp(m_nCaret, 0, len);
    m_nSelStart = std::clamp(m_nSelStart, 0, len);
    m_nSelEnd = std::clamp(m_nSelEnd, m_nSelStart, len);
}

// Text replaced as a whole puts the caret at its end with nothing selected, and the scroll offset
// is worked out afresh from 0.
void CEdit::TextChanged()
{
    m_nCaret = GetWindowTextLength();
    m_nSelStart = m_nSelEnd = m_nCaret;
    m_nScroll = 0;
    ScrollToCaret();
}

void CEdit::DefWindowProc(platform::Message& msg)
{
    ClampIndices();
    switch (msg.message) {
    case WM_PAINT: Paint(); return;
    case WM_CHAR: {
        const auto ch = static_cast<char16_t>(msg.wParam);
        // Backspace removes the selection if there is one, otherwise the character before the
        // caret, a surrogate pair as a whole.
        if (ch == 8) {
            if (m_nSelStart != m_nSelEnd) {
                EraseSelection();
            } else if (m_nCaret > 0) {
                CString text = GetWindowText();
                const int from = PrevStop(text, m_nCaret);
                CString next = text.Left(from);
                next += text.Mid(m_nCaret);
                LayerData().text = next;
                m_nCaret = from;
            }
        } else if (ch >= 32 && ch != 127) {
            InsertChar(ch);
        } else {
            // Other control characters change nothing, so the scroll and repaint below are
            // skipped.
            return;
        }
        m_nSelStart = m_nSelEnd = m_nCaret;
        break;
    }
    case WM_KEYDOWN: {
        const int len = GetWindowTextLength();
        switch (msg.wParam) {
        case VK_DELETE:
            if (m_nSelStart != m_nSelEnd) {
                EraseSelection();
            } else if (m_nCaret < len) {
                CString text = GetWindowText();
                CString next = text.Left(m_nCaret);
                next += text.Mid(NextStop(text, m_nCaret));
                LayerData().text = next;
            }
            break;
        case VK_LEFT: m_nCaret = PrevStop(GetWindowText(), m_nCaret); break;
        case VK_RIGHT: m_nCaret = NextStop(GetWindowText(), m_nCaret); break;
        case VK_HOME: m_nCaret = 0; break;
        case VK_END: m_nCaret = len; break;
        default: return;
        }
        // Each handled key ends with an empty selection at the caret; the arrow keys do not extend
        // a selection.
        m_nSelStart = m_nSelEnd = m_nCaret;
        break;
    }
    case WM_LBUTTONDOWN: {
        SetFocus();
        const int border = (GetStyle() & WS_BORDER) ? 1 : 0;
        // Turns the client position into a distance from the start of the text. With a border and
        // a scroll of 27, a tap at 13 gives 13 - 1 - 2 + 27 = 37.
        const int x = GET_X_LPARAM(msg.lParam) - border - kMargin + m_nScroll;
        const int len = GetWindowTextLength();
        const CString text = GetWindowText();
        int best = 0;
        // Picks the caret stop nearest to x, and the earlier one on a tie: with stops at 0, 6 and
        // 12 pixels, x = 9 chooses 6. Stepping with NextStop keeps the caret out of the middle of
        // a pair.
        for (int i = 0; i < len;) {
            i = NextStop(text, i);
            if (std::abs(TextWidth(i) - x) < std::abs(TextWidth(best) - x))
                best = i;
        }
        m_nCaret = best;
        m_nSelStart = m_nSelEnd = m_nCaret;
        break;
    }
    default: CWnd::DefWindowProc(msg); return;
    }
    // Reached only by the cases that end in break, those that may have moved the caret or changed
    // the text.
    ScrollToCaret();
    Invalidate();
}

void CEdit::FocusChanged(bool gained)
{
    if (gained) {
        // As on the device, an edit that gets the focus selects all of its text.
        m_nSelStart = 0;
        m_nSelEnd = GetWindowTextLength();
        m_nCaret = m_nSelEnd;
        ScrollToCaret();
    }
    // Losing the focus keeps the selection indices, but the repaint drops the highlight and the
    // caret, which Paint draws only with the focus.
    Invalidate();
}

void CEdit::Paint()
{
    platform::WindowData& d = LayerData();
    HDC dc = d.paintDC;
    if (!dc)
        return;
    ClampIndices();
    CRect client;
    GetClientRect(&client);
    const HWND self = GetSafeHwnd();
    HBRUSH brush = platform::ColorRequest(this, dc, CTLCOLOR_EDIT);
    // Asking for the colours can run a handler that destroys this edit, so the handle is looked up
    // again before any member is used.
    if (!CWnd::FromHandle(self))
        return;
    if (brush)
        FillRect(dc, &client, brush);
    else
        platform::FillSolid(dc, client, RGB(255, 255, 255));
    const int border = (GetStyle() & WS_BORDER) ? 1 : 0;
    if (border) {
        platform::FillSolid(dc, CRect(0, 0, client.right, 1), RGB(0, 0, 0));
        platform::FillSolid(dc, CRect(0, client.bottom - 1, client.right, client.bottom), RGB(0, 0, 0));
        platform::FillSolid(dc, CRect(0, 0, 1, client.bottom), RGB(0, 0, 0));
        platform::FillSolid(dc, CRect(client.right - 1, 0, client.right, client.bottom), RGB(0, 0, 0));
    }
    // The answer's colours: read them back from the paint DC.
    const COLORREF textColor = SetTextColor(dc, 0);
    SetTextColor(dc, textColor);
    const COLORREF bkColor = SetBkColor(dc, 0);
    SetBkColor(dc, bkColor);
    const int bkMode = SetBkMode(dc, OPAQUE);
    SetBkMode(dc, bkMode);

    // Text is clipped to the inside of the border.
    CRect inner(border, border, client.right - border, client.bottom - border);
    CRect innerScreen = inner;
    ClientToScreen(&innerScreen);
    // A second DC is needed because the paint DC may also draw on the border. It shares the paint
    // origin, so client coordinates still hold, while its clip is in screen coordinates; font,
    // colours and mode have to be set again on it.
    HDC tdc = platform::gdi::CreateSurfaceDC(WindowSystem::Get().Display().Screen(), d.paintOrigin,
                                             d.paintClip.Intersect(innerScreen));
    if (GetFont())
        SelectObject(tdc, GetFont());
    SetTextColor(tdc, textColor);
    SetBkColor(tdc, bkColor);
    SetBkMode(tdc, bkMode);
    const CString text = GetWindowText();
    const int lineHeight = GetTextExtent(tdc, u"Ay").cy;
    const int x0 = border + kMargin - m_nScroll;
    // Centres the line, but never starts above the inside of the border when the line is taller
    // than the edit.
    const int y0 = std::max(border, (client.Height() - lineHeight) / 2);
    const bool focused = CWnd::GetFocus() == this;
    if (focused && m_nSelStart != m_nSelEnd) {
        const CString before = text.Left(m_nSelStart);
        const CString selected = text.Mid(m_nSelStart).Left(m_nSelEnd - m_nSelStart);
        const CString after = text.Mid(m_nSelEnd);
        TextOut(tdc, x0, y0, before);
        // Measured from the start of the text, not added up from the pieces, so the highlight
        // begins and ends exactly where the caret would stand.
        const int sx = x0 + TextWidth(m_nSelStart);
        SetTextColor(tdc, RGB(255, 255, 255));
        SetBkColor(tdc, RGB(0, 0, 128));
        SetBkMode(tdc, OPAQUE);
        TextOut(tdc, sx, y0, selected);
        SetTextColor(tdc, textColor);
        SetBkColor(tdc, bkColor);
        SetBkMode(tdc, bkMode);
        TextOut(tdc, x0 + TextWidth(m_nSelEnd), y0, after);
    } else {
        TextOut(tdc, x0, y0, text);
    }
    if (focused) {
        // A steady caret: no blink timer, so idle screens stay idle.
        const int cx = x0 + TextWidth(m_nCaret);
        // One pixel wide, the column that ScrollToCaret keeps free at the right edge when the
        // caret stands after the last character.
        platform::FillSolid(tdc, CRect(cx, y0, cx + 1, y0 + lineHeight), textColor);
    }
    DeleteDC(tdc);
}
