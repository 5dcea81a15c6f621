// SPDX-License-Identifier: MIT
// The boxes that tell the player about the data files: one that could not be written, one that could not be read.
#pragma once

#include "platform/base/cstring.h"
#include "platform/windows/wnd.h"

enum class SaveFailed {
    Game,     // "lastg.sav": the unfinished game
    Records,  // "score.scr": the new record
};

// A stop box over `owner` with the text for `what`; returns when the player has answered it. The saved game and
// the table fail with the same kind of box.
void ShowSaveFailedBox(CWnd& owner, SaveFailed what);

// The saved game at `path` could not be read for the system's reason `error` (an errno value): the box names
// both and says the file is left as it is.
void ShowUnreadableSaveBox(CWnd& owner, const CString& path, int error);

// Before the game screen: the data files' folder `dir` cannot be used, for the reason `error`; the game plays on.
void ShowUnusableFolderBox(const CString& dir, int error);

// Before the game screen: the lock file `path` is something else that cannot be replaced, so a second start
// would not be stopped; the game plays on.
void ShowUnguardedBox(const CString& path);

// The system's reason for `error` (an errno value), as the player reads it.
CString ErrorText(int error);
