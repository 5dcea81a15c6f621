// SPDX-License-Identifier: MIT
// The one box that tells the player a data file could not be written, for the saved game and the table alike.
#pragma once

#include "platform/windows/wnd.h"

enum class SaveFailed {
    Game,     // "lastg.sav": the unfinished game
    Records,  // "score.scr": the new record
};

// A stop box over `owner` with the text for `what`; returns when the player has answered it.
void ShowSaveFailedBox(CWnd& owner, SaveFailed what);
