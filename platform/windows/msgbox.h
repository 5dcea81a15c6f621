// SPDX-License-Identifier: MIT
// Message boxes: modal, centred in the work area, text with line breaks, an optional stop icon, OK or Yes/No.
#pragma once

#include "platform/windows/wnd.h"

// A box without a caption of its own shows the application's name in the caption band. Return gives OK or Yes,
// Escape OK or No.
// Timers of every window keep firing while it is open (see platform::TimerHold for the exception).
int AfxMessageBox(const CString& text, UINT type = MB_OK);

namespace platform {

// The box behind CWnd::MessageBox and AfxMessageBox. `caption` null: no caption of its own.
int ShowMessageBox(CWnd* owner, const CString& text, const CString* caption, UINT type);

}
