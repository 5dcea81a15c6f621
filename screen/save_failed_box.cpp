// SPDX-License-Identifier: MIT
// The save-failure box: one kind of box, one text per file.
#include "screen/save_failed_box.h"

void ShowSaveFailedBox(CWnd& owner, SaveFailed what)
{
    const char16_t* text = what == SaveFailed::Game ? u"The game could not be saved." : u"The best results could not be saved.";
    owner.MessageBox(CString(text), nullptr, MB_OK | MB_ICONSTOP);
}
