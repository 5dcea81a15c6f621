// SPDX-License-Identifier: MIT
// The save-failure box: one kind of box, one text per file.
#include "screen/save_failed_box.h"
#include "platform/base/program_text.h"

void ShowSaveFailedBox(CWnd& owner, SaveFailed what)
{
    const char16_t* text = what == SaveFailed::Game ? N_(u"The game could not be saved.") : N_(u"The best results could not be saved.");
    owner.MessageBox(CString(text), nullptr, MB_OK | MB_ICONSTOP);
}
