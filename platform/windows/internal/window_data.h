// SPDX-License-Identifier: MIT
// What the window layer keeps behind each CWnd: its place in the tree, geometry, text, font and paint state.
#pragma once

#include "platform/windows/message.h"
#include "platform/windows/wnd.h"

#include <memory>
#include <vector>

namespace platform {

class ModalRun;

struct WindowData {
    explicit WindowData(CWnd* owner) : self(owner) {}

    CWnd* self = nullptr;
    HWND hwnd;
    CWnd* parent = nullptr;  // a child's parent, a top-level window's owner
    bool child = false;
    std::vector<CWnd*> children;                       // topmost first
    std::vector<std::unique_ptr<CWnd>> ownedControls;  // template controls that no C++ object has taken over

    DWORD style = 0;
    DWORD exStyle = 0;
    CRect rect;  // a child's in its parent's client coordinates, a top-level window's on the screen
    CString text;
    UINT id = 0xFFFF;
    bool visible = false;
    bool enabled = true;
    HFONT font;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;

    bool fullScreenDialog = false;
    bool messageBox = false;
    CString boxCaption;  // as shown in the caption band

    ModalRun* modalRun = nullptr;  // the run that EndModalLoop ends

    // Painting: set while WM_PAINT is being handled.
    HDC paintDC;
    CPoint paintOrigin;  // screen coordinates of the client's top-left
    CRect paintClip;     // screen coordinates

    std::vector<Message*> current;  // messages being handled, innermost last (for Default)

    bool created() const { return static_cast<bool>(hwnd); }
};

}
