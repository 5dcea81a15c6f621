// SPDX-License-Identifier: MIT
// The data files' boxes: one kind of stop box, one text per case.
#include "screen/file_boxes.h"

#include "platform/base/program_text.h"
#include "store/file_status.h"

#include <cstring>
#include <string>

void ShowSaveFailedBox(CWnd& owner, SaveFailed what)
{
    const char16_t* text
        = what == SaveFailed::Game ? N_(u"The game could not be saved.") : N_(u"The best results could not be saved.");
    owner.MessageBox(CString(text), nullptr, MB_OK | MB_ICONSTOP);
}

void ShowUnreadableSaveBox(CWnd& owner, const CString& path, int error)
{
    std::u16string text = N_(u"The saved game could not be read:\n%s\nIt is left as it is.");
    text.replace(text.find(u"%s"), 2, (path + u"\n" + ErrorText(error)).str());
    owner.MessageBox(CString(text), nullptr, MB_OK | MB_ICONSTOP);
}

CString ErrorText(int error)
{
    if (error == datafiles::kNotRegularFile)
        return CString(N_(u"Not a regular file"));
    return CString::FromUtf8(std::strerror(error));
}
