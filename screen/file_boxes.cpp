// SPDX-License-Identifier: MIT
// The data files' boxes: one kind of stop box, one text per case.
#include "screen/file_boxes.h"

#include "platform/base/program_text.h"
#include "platform/windows/msgbox.h"
#include "store/file_status.h"

#include <cstring>
#include <string>

// Shows the modal stop boxes about the data files. Where a text has a `%s`, the path or folder
// goes in its place, followed in two of the boxes by the reason from ErrorText. Two boxes belong
// to an owner window; the other two go through AfxMessageBox, as they can come before the game
// screen exists.
void ShowSaveFailedBox(CWnd& owner, SaveFailed what)
{
    const char16_t* text
        = what == SaveFailed::Game ? N_(u"The game could not be saved.") : N_(u"The best results could not be saved.");
    owner.MessageBox(CString(text), nullptr, MB_OK | MB_ICONSTOP);
}

void ShowUnreadableSaveBox(CWnd& owner, const CString& path, int error)
{
    std::u16string text = N_(u"The saved game could not be read:\n%s\nIt is left as it is.");
    // The text must keep its `%s`: without it find returns npos and replace throws. The 2 is the
    // length of that placeholder.
    text.replace(text.find(u"%s"), 2, (path + u"\n" + ErrorText(error)).str());
    owner.MessageBox(CString(text), nullptr, MB_OK | MB_ICONSTOP);
}

void ShowUnusableFolderBox(const CString& dir, int error)
{
    std::u16string text
        = N_(u"The folder for the game's files cannot be used:\n%s\nThe game plays, but keeps nothing.");
    // An empty `dir` would leave a blank line, so the box names the usual folder instead.
    const CString shown = dir.IsEmpty() ? CString(u"~/.local/share/zellik/") : dir;
    text.replace(text.find(u"%s"), 2, (shown + u"\n" + ErrorText(error)).str());
    AfxMessageBox(CString(text), MB_OK | MB_ICONSTOP);
}

void ShowUnguardedBox(const CString& path)
{
    std::u16string text = N_(u"Zellik cannot make sure that it runs only once:\n%s\ncannot be replaced.");
    text.replace(text.find(u"%s"), 2, path.str());
    AfxMessageBox(CString(text), MB_OK | MB_ICONSTOP);
}

CString ErrorText(int error)
{
    // These two codes have texts of their own, so they are tested before strerror gets the rest.
    if (error == datafiles::kNotRegularFile)
        return CString(N_(u"Not a regular file"));
    if (error == datafiles::kNoHomeFolder)
        return CString(N_(u"No home folder is set"));
    return CString::FromUtf8(std::strerror(error));
}
