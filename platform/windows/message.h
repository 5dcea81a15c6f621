// SPDX-License-Identifier: MIT
// Window messages, their parameters and the static routing tables that message maps build.
#pragma once

#include "platform/base/types.h"
#include "platform/graphics/gdi.h"

#include <cstdint>

class CWnd;

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// Window handles: numbers into the layer's window table, never reused, so a stale handle finds nothing.
using HWND = GdiHandle<struct WindowTag>;

// The messages the layer sends. The numbers are the layer's own.
constexpr UINT WM_NULL = 0;
constexpr UINT WM_DESTROY = 1;
constexpr UINT WM_PAINT = 2;
constexpr UINT WM_TIMER = 3;
constexpr UINT WM_LBUTTONDOWN = 4;       // wParam flags, lParam MAKELPARAM(x, y) in client coordinates
constexpr UINT WM_LBUTTONUP = 5;         // as WM_LBUTTONDOWN
constexpr UINT WM_CTLCOLOR = 6;          // to the parent: wParam HDC id, lParam the control (CWnd*), extra nCtlColor
constexpr UINT WM_REFLECT_CTLCOLOR = 7;  // the same request passed back to the control itself
constexpr UINT WM_CHAR = 8;              // wParam one UTF-16 code unit (8 is BackSpace)
constexpr UINT WM_KEYDOWN = 9;           // wParam a VK_ code
constexpr UINT WM_COMMAND = 10;          // wParam the command id
constexpr UINT WM_MOUSEMOVE = 11;        // wParam 0, lParam MAKELPARAM(x, y) in client coordinates
constexpr UINT WM_CLOSE = 12;            // the program is being closed (window closed, SIGTERM); a dialog cancels
constexpr UINT WM_USER = 0x0400;

// nCtlColor of a colour request.
constexpr UINT CTLCOLOR_EDIT = 1;
constexpr UINT CTLCOLOR_STATIC = 6;

// Key codes of WM_KEYDOWN.
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;  // Alt
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_F1 = 0x70;
constexpr UINT VK_F10 = 0x79;
// Letters are their upper-case codes, 'A' (0x41) to 'Z' (0x5A).

// Stylus flags of WM_LBUTTONDOWN/UP.
constexpr UINT MK_LBUTTON = 0x0001;

constexpr LPARAM MAKELPARAM(int lo, int hi)
{
    return static_cast<LPARAM>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(lo))
                               | (static_cast<std::uint32_t>(static_cast<std::uint16_t>(hi)) << 16));
}
// Signed halves, so points left of or above a window (stylus capture) come out negative.
constexpr int GET_X_LPARAM(LPARAM l)
{
    return static_cast<std::int16_t>(static_cast<std::uint32_t>(l) & 0xFFFF);
}
constexpr int GET_Y_LPARAM(LPARAM l)
{
    return static_cast<std::int16_t>((static_cast<std::uint32_t>(l) >> 16) & 0xFFFF);
}

namespace platform {

// One message as it is routed to a window.
struct Message {
    UINT message = WM_NULL;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT extra = 0;      // nCtlColor of a colour request
    LRESULT result = 0;  // a colour request's brush id; filled by the handler or the default processing
};

// One row of a message map: the message (and the command id for WM_COMMAND) and a thunk that calls the handler.
struct MessageMapEntry {
    UINT message = WM_NULL;
    UINT id = 0;
    void (*call)(CWnd* wnd, Message& msg) = nullptr;
};

// A class's table, chained to its base class's table.
struct MessageMap {
    const MessageMap* (*base)() = nullptr;
    const MessageMapEntry* entries = nullptr;
};

}

// clang-format off: the map macros are laid out by hand, one entry kind to a macro.
// Message maps: a static table per class, chained to its base. A class routes only what it lists; everything else
// falls through to its base class and finally to the window's default processing.
#define DECLARE_MESSAGE_MAP()                                     \
protected:                                                        \
    static const ::platform::MessageMap* GetThisMessageMap();     \
    const ::platform::MessageMap* GetMessageMap() const override; \
                                                                  \
public:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                    \
    const ::platform::MessageMap* theClass::GetMessageMap() const \
    {                                                             \
        return GetThisMessageMap();                               \
    }                                                             \
    const ::platform::MessageMap* theClass::GetThisMessageMap()   \
    {                                                             \
        using ThisClass = theClass;                               \
        using TheBaseClass = baseClass;                           \
        static const ::platform::MessageMapEntry s_entries[] = {

#define END_MESSAGE_MAP()                                                                      \
    {                                                                                          \
        WM_NULL, 0, nullptr                                                                    \
    }                                                                                          \
    }                                                                                          \
    ;                                                                                          \
    static const ::platform::MessageMap s_map { &TheBaseClass::GetThisMessageMap, s_entries }; \
    return &s_map;                                                                             \
    }

#define ON_WM_PAINT() { WM_PAINT, 0, [](CWnd* w, ::platform::Message&) { static_cast<ThisClass*>(w)->OnPaint(); } },
#define ON_WM_TIMER() \
    { WM_TIMER, 0,    \
      [](CWnd* w, ::platform::Message& m) { static_cast<ThisClass*>(w)->OnTimer(static_cast<UINT>(m.wParam)); } },
#define ON_WM_LBUTTONDOWN()                                                                                 \
    { WM_LBUTTONDOWN, 0, [](CWnd* w, ::platform::Message& m) {                                              \
         static_cast<ThisClass*>(w)->OnLButtonDown(static_cast<UINT>(m.wParam),                             \
                                                   CPoint(GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam))); \
     } },
#define ON_WM_LBUTTONUP()                                                                                 \
    { WM_LBUTTONUP, 0, [](CWnd* w, ::platform::Message& m) {                                              \
         static_cast<ThisClass*>(w)->OnLButtonUp(static_cast<UINT>(m.wParam),                             \
                                                 CPoint(GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam))); \
     } },
#define ON_WM_CTLCOLOR()                                                                                             \
    { WM_CTLCOLOR, 0, [](CWnd* w, ::platform::Message& m) {                                                          \
         m.result = static_cast<LRESULT>(                                                                            \
             static_cast<ThisClass*>(w)                                                                              \
                 ->OnCtlColor(HDC(static_cast<std::uint32_t>(m.wParam)), reinterpret_cast<CWnd*>(m.lParam), m.extra) \
                 .id);                                                                                               \
     } },
#define ON_WM_CTLCOLOR_REFLECT()                                                                           \
    { WM_REFLECT_CTLCOLOR, 0, [](CWnd* w, ::platform::Message& m) {                                        \
         m.result = static_cast<LRESULT>(                                                                  \
             static_cast<ThisClass*>(w)->CtlColor(HDC(static_cast<std::uint32_t>(m.wParam)), m.extra).id); \
     } },
#define ON_WM_DESTROY() \
    { WM_DESTROY, 0, [](CWnd* w, ::platform::Message&) { static_cast<ThisClass*>(w)->OnDestroy(); } },
#define ON_WM_CHAR()                                                              \
    { WM_CHAR, 0, [](CWnd* w, ::platform::Message& m) {                           \
         static_cast<ThisClass*>(w)->OnChar(static_cast<UINT>(m.wParam), 1u, 0u); \
     } },
#define ON_WM_KEYDOWN()                                                              \
    { WM_KEYDOWN, 0, [](CWnd* w, ::platform::Message& m) {                           \
         static_cast<ThisClass*>(w)->OnKeyDown(static_cast<UINT>(m.wParam), 1u, 0u); \
     } },
#define ON_WM_MOUSEMOVE()                                                                                 \
    { WM_MOUSEMOVE, 0, [](CWnd* w, ::platform::Message& m) {                                              \
         static_cast<ThisClass*>(w)->OnMouseMove(static_cast<UINT>(m.wParam),                             \
                                                 CPoint(GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam))); \
     } },
#define ON_WM_CLOSE() { WM_CLOSE, 0, [](CWnd* w, ::platform::Message&) { static_cast<ThisClass*>(w)->OnClose(); } },
#define ON_COMMAND(commandId, memberFn)         \
    { WM_COMMAND, static_cast<UINT>(commandId), \
      [](CWnd* w, ::platform::Message&) { static_cast<ThisClass*>(w)->memberFn(); } },
// clang-format on
