// SPDX-License-Identifier: MIT
// Keys as the window layer delivers them: virtual-key codes, the modifiers of the key being handled, key previews.
#pragma once

#include "platform/backend/backend.h"
#include "platform/base/types.h"

#include <functional>

class CWnd;

using SHORT = std::int16_t;

// The state of VK_SHIFT, VK_CONTROL or VK_MENU while a key message is handled: negative (top bit set) when that
// modifier was held at the press. Every other key, and every modifier outside a key message, reads as up.
SHORT GetKeyState(int nVirtKey);

namespace platform {

// The WM_KEYDOWN code of a key; 0 for BackSpace, which arrives as a character.
UINT VirtualKeyOf(Key key);

// While it lives, GetKeyState answers with these modifiers.
class KeyModsScope {
public:
    explicit KeyModsScope(KeyMods mods);
    ~KeyModsScope();
    KeyModsScope(const KeyModsScope&) = delete;
    KeyModsScope& operator=(const KeyModsScope&) = delete;

private:
    KeyMods m_previous;
};

// A key preview sees every key meant for `target` (the topmost modal window) before that window does, and keeps
// it from the window by returning true. The command bar opens and drives its menus this way.
using KeyPreview = std::function<bool(CWnd* target, UINT vk)>;
int AddKeyPreview(KeyPreview preview);
void RemoveKeyPreview(int token);
bool OfferKeyPreview(CWnd* target, UINT vk);

}
