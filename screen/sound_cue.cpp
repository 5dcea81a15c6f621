// SPDX-License-Identifier: MIT
// The three sound cues: a WAVE resource of type "sound" played from memory, or a message box when it cannot be.
#include "screen/game_dlg.h"

#include "platform/base/program_text.h"
#include "platform/sound/sound.h"
#include "platform/system/resources.h"
#include "platform/windows/window_system.h"

void CGameDlg::PlaySoundCue(UINT id)
{
    if (m_bSoundBoardMissing)
        return;
    const HMODULE module = AfxGetResourceHandle();
    if (HRSRC resource = FindResource(module, MAKEINTRESOURCE(id), u"sound")) {
        if (HGLOBAL data = LoadResource(module, resource)) {
            if (PlaySoundFromMemory(LockResource(data), SizeofResource(module, resource),
                                    SND_ASYNC | SND_NODEFAULT | SND_MEMORY))
                return;
        }
    }
    // Without any sound device every cue fails alike: the player is told once and the game goes on silently.
    // A cue that fails while a device works is damaged data, and says so every time.
    if (!SoundDeviceAvailable())
        m_bSoundBoardMissing = true;
    // The box opens inside a timer handler: the turn's timers must wait, or each expiry would step the
    // animation or refill again under the open box.
    platform::TimerHold hold(*this);
    AfxMessageBox(N_(u"ERROR !!! Can not play the sound. \nNot find sound board !!!"), MB_YESNO | MB_ICONSTOP);
}
