// SPDX-License-Identifier: MIT
// Message boxes: layout of text, stop icon and buttons, the modal run, its keys and its trace line.
#include "platform/windows/msgbox.h"

#include "platform/backend/backend.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/system/language.h"
#include "platform/windows/button.h"
#include "platform/windows/gdi_wrappers.h"
#include "platform/windows/internal/window_system.h"

#include "platform/windows/app.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using platform::WindowSystem;

namespace {

// Shows a message box and waits for its answer. ShowMessageBox translates the texts, opens a
// CMessageBoxWnd that sizes itself to its wrapped text, and runs a nested ModalRun until a button
// command or a key ends it with a button id. Afterwards the box is destroyed and focus goes back
// to the window that had it. Layout happens once, in Open; painting reuses the stored lines and
// offsets.
constexpr int kMaxWidth = 220;
constexpr int kMargin = 8;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 56;
constexpr int kButtonHeight = 22;
constexpr int kButtonGap = 8;
constexpr int kFontPixels = 12;
constexpr COLORREF kFace = RGB(192, 192, 192);

// Lines as shown: the text's own breaks, then breaks at spaces where a line is wider than `width`.
std::vector<CString> WrapLines(HDC dc, const CString& text, int width)
{
    std::vector<CString> lines;
    std::u16string paragraph;
    auto flush = [&](const std::u16string& para) {
        // A space that starts a line is kept: "\n reinstall ..." shows its second line indented.
        for (std::u16string& line : platform::gdi::WrapParagraph(dc, para, width, platform::gdi::LeadingSpaces::Keep))
            lines.emplace_back(std::move(line));
    };
    // Carriage returns are dropped and a line feed ends a paragraph, so CR LF counts as one break.
    for (char16_t ch : text.str()) {
        if (ch == u'\n') {
            flush(paragraph);
            paragraph.clear();
        } else if (ch != u'\r') {
            paragraph += ch;
        }
    }
    // The last paragraph has no line feed after it and would be lost without this call.
    flush(paragraph);
    return lines;
}

class CMessageBoxWnd : public CWnd {
public:
    CMessageBoxWnd(const CString& text, UINT type) : m_text(text), m_type(type) {}

    // Measures before creating the window, because its size depends on the wrapped lines; the
    // buttons come last, as they need the window as their parent. False means that no window was
    // created.
    bool Open(CWnd* owner, const CString& shownCaption)
    {
        // The button set sits in the low four bits of the type and the icon in the next four, so
        // each group is masked and compared as a number.
        const bool icon = (m_type & 0xF0) == MB_ICONSTOP;
        const bool yesNo = (m_type & 0x0F) == MB_YESNO;
        const int buttons = yesNo ? 2 : 1;
        const int buttonsWidth = buttons * kButtonWidth + (buttons - 1) * kButtonGap;
        const int textLeft = kMargin + (icon ? kIconSize + kMargin : 0);

        int clientWidth = 0;
        {
            platform::MemoryDC measure(nullptr);
            measure.SelectObject(platform::gdi::DeviceFont(kFontPixels));
            m_lineHeight = GetTextExtent(measure, u"Ay").cy;
            // As wide as the longest unbroken line needs, within the work area's margins.
            int natural = 0;
            // At a width of 1 << 20 practically only the text's own breaks remain, which gives its
            // natural width.
            for (const CString& line : WrapLines(measure, m_text, 1 << 20))
                natural = std::max(natural, GetTextExtent(measure, line).cx);
            // The lower bound keeps room for the buttons: Yes and No need 2 * 56 + 8 + 2 * 8 =
            // 136. The upper bound is 218, which leaves two pixels for the border. Beside an icon
            // the text starts at 48, so a long line wraps at 218 - 48 - 8 = 162.
            clientWidth = std::clamp(textLeft + natural + kMargin, buttonsWidth + 2 * kMargin, kMaxWidth - 2);
            m_lines = WrapLines(measure, m_text, clientWidth - textLeft - kMargin);
        }

        const int textHeight = static_cast<int>(m_lines.size()) * m_lineHeight;
        const int bodyHeight = std::max(textHeight, icon ? kIconSize : 0);
        // Three lines of 12 pixels beside an icon give a body of max(36, 32) = 36 and a client
        // height of 8 + 36 + 8 + 22 + 8 = 82.
        const int clientHeight = kMargin + bodyHeight + kMargin + kButtonHeight + kMargin;
        const CRect& work = platform::kWorkArea;
        const int w = clientWidth + 2;
        const int h = std::min(clientHeight + 2, work.Height());
        const int x = work.left + (work.Width() - w) / 2;
        const int y = work.top + (work.Height() - h) / 2;
        if (!CreateEx(WS_POPUP | WS_BORDER, m_text, CRect(x, y, x + w, y + h), owner, 0xFFFF))
            return false;
        platform::WindowData& d = LayerData();
        // With this set, ModalStack::CloseTop sends the box an Escape key directly, so closing the
        // program answers No or OK.
        d.messageBox = true;
        // The window text is the message itself, so the caption is kept separately.
        d.boxCaption = shownCaption;
        d.font = platform::gdi::DeviceFont(kFontPixels);
        m_textLeft = textLeft;
        m_icon = icon;

        int bx = (clientWidth - buttonsWidth) / 2;
        // Counted up from the bottom of the capped height, so the buttons stay inside the box even
        // when the text is too tall for it.
        const int by = h - 2 - kMargin - kButtonHeight;
        auto add = [&](const char16_t* label, UINT id) {
            auto b = std::make_unique<CButton>();
            b->Create(platform::system::TranslateText(CString(label)), WS_VISIBLE | WS_TABSTOP,
                      CRect(bx, by, bx + kButtonWidth, by + kButtonHeight), this, id);
            bx += kButtonWidth + kButtonGap;
            m_buttons.push_back(std::move(b));
        };
        if (yesNo) {
            add(N_(u"Yes"), IDYES);
            add(N_(u"No"), IDNO);
        } else {
            add(N_(u"OK"), IDOK);
        }
        ShowWindow(SW_SHOW);
        return true;
    }

    int DefaultResult() const { return (m_type & 0x0F) == MB_YESNO ? IDYES : IDOK; }
    // Also the answer when the box's window disappears during its modal run.
    int EscapeResult() const { return (m_type & 0x0F) == MB_YESNO ? IDNO : IDOK; }

protected:
    void EraseBackground(HDC dc) override
    {
        CRect r;
        GetClientRect(&r);
        platform::FillSolid(dc, r, kFace);
    }

    void DefWindowProc(platform::Message& msg) override
    {
        switch (msg.message) {
        case WM_PAINT: Paint(); return;
        case WM_COMMAND:
            // Other command ids are ignored and leave the box open.
            if (msg.wParam == IDOK || msg.wParam == IDYES || msg.wParam == IDNO)
                EndModalLoop(static_cast<int>(msg.wParam));
            return;
        case WM_KEYDOWN:
            if (msg.wParam == VK_RETURN)
                EndModalLoop(DefaultResult());
            else if (msg.wParam == VK_ESCAPE)
                EndModalLoop(EscapeResult());
            return;
        default: CWnd::DefWindowProc(msg); return;
        }
    }

private:
    void Paint()
    {
        HDC dc = LayerData().paintDC;
        if (!dc)
            return;
        if (m_icon)
            DrawStopIcon(dc, kMargin, kMargin);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        int y = kMargin;
        for (const CString& line : m_lines) {
            TextOut(dc, m_textLeft, y, line);
            y += m_lineHeight;
        }
    }

    // A red disc with a white diagonal cross on the box's face.
    static void DrawStopIcon(HDC dc, int x, int y)
    {
        platform::Surface icon(kIconSize, kIconSize, platform::PixelFromColorRef(kFace));
        // The centre is at 15.5, between two pixels, and the disc's radius is 16. Corner pixel (0,
        // 0) has a squared distance of 2 * 15.5 * 15.5 = 480.5, above 256, so it keeps the face
        // colour.
        const double r = kIconSize / 2.0 - 0.5;
        for (int yy = 0; yy < kIconSize; ++yy) {
            const double dy = yy - r;
            for (int xx = 0; xx < kIconSize; ++xx) {
                const double dx = xx - r;
                if (dx * dx + dy * dy > (r + 0.5) * (r + 0.5))
                    continue;
                // The two distances differ by whole numbers, so "below 2.0" takes the diagonal and
                // one pixel on either side; the 8.5 limit confines the cross to columns 8 to 23.
                const bool cross = std::abs(std::abs(dx) - std::abs(dy)) < 2.0 && std::abs(dx) < 8.5;
                icon.at(xx, yy) = platform::PixelFromColorRef(cross ? RGB(255, 255, 255) : RGB(255, 0, 0));
            }
        }
        CBitmap bmp;
        bmp.Attach(platform::gdi::CreateBitmapFromSurface(std::move(icon), 32));
        platform::MemoryDC mem(dc);
        HGDIOBJ old = mem.SelectObject(bmp.GetSafeHandle());
        BitBlt(dc, x, y, kIconSize, kIconSize, mem, 0, 0, SRCCOPY);
        // The bitmap must be out of the memory DC before either of them is destroyed.
        mem.SelectObject(old);
    }

    CString m_text;
    UINT m_type = 0;
    std::vector<CString> m_lines;
    int m_lineHeight = 12;
    int m_textLeft = kMargin;
    bool m_icon = false;
    std::vector<std::unique_ptr<CButton>> m_buttons;
};

}

namespace platform {

int ShowMessageBox(CWnd* owner, const CString& text, const CString* caption, UINT type)
{
    WindowSystem& ws = WindowSystem::Get();
    // An owner whose window does not exist counts as no owner.
    if (owner && !owner->GetSafeHwnd())
        owner = nullptr;
    // A box without a caption of its own stands under the application's name.
    const CWinApp* app = AfxGetApp();
    const CString shown = platform::system::TranslateText(caption ? *caption : app ? app->m_strAppName : CString());
    const CString shownText = platform::system::TranslateText(text);
    ws.Trace("msgbox " + TraceQuote(shownText) + " " + TraceQuote(shown) + " " + std::to_string(type));
    ws.Modal().NotifyStart();
    CWnd* previousFocus = CWnd::GetFocus();
    // Remembered as a handle because that window may be destroyed while the box is open; the
    // lookup at the end then finds nothing and focus is left alone.
    const HWND previousFocusHwnd = previousFocus ? previousFocus->GetSafeHwnd() : HWND();
    CMessageBoxWnd box(shownText, type);
    // 0 tells the caller that no box was shown; the trace line and the start listeners have
    // already run by then.
    if (!box.Open(owner, shown))
        return 0;
    // A box with no window of the program behind it (before the first one opens) comes alone on a desktop.
    const bool alone = ws.Windows().TopLevels().size() == 1;
    // The count includes the box itself, so it has to be taken after Open.
    if (alone) {
        const CRect r = platform::ScreenRect(&box);
        CurrentBackend().ShowOnly(platform::DeviceArea { r.left, r.top, r.Width(), r.Height() });
    }
    // Declared after the box so that it is destroyed first: its destructor still reads the box's
    // LayerData.
    platform::ModalRun run(box);
    box.SetFocus();
    const int result = run.Exec();
    box.DestroyWindow();
    if (alone)
        CurrentBackend().ShowOnly(std::nullopt);
    if (CWnd* f = CWnd::FromHandle(previousFocusHwnd))
        f->SetFocus();
    // Exec returns -1 when the box's window no longer exists, which counts as Escape.
    return result < 0 ? box.EscapeResult() : result;
}

}

int AfxMessageBox(const CString& text, UINT type)
{
    return platform::ShowMessageBox(nullptr, text, nullptr, type);
}
