// SPDX-License-Identifier: MIT
// Virtual-key codes, the modifier state of the key being handled, and the previews that see keys first.
#include "platform/windows/keyboard.h"

#include "platform/windows/message.h"

#include <map>

namespace platform {

namespace {

// Keeps one shared modifier value and one table of key previews. A KeyModsScope sets the value for
// its lifetime and GetKeyState reads it, so the answer describes the key being handled, not the
// live keyboard. Previews are asked in order of registration until one takes the key.
KeyMods g_mods;

struct Previews {
    std::map<int, KeyPreview> byToken;
    int next = 1;
};

Previews& AllPreviews()
{
    static Previews previews;
    return previews;
}

}

UINT VirtualKeyOf(Key key)
{
    switch (key) {
    case Key::Return: return VK_RETURN;
    case Key::Escape: return VK_ESCAPE;
    case Key::BackSpace: return 0;
    case Key::Delete: return VK_DELETE;
    case Key::Left: return VK_LEFT;
    case Key::Right: return VK_RIGHT;
    case Key::Up: return VK_UP;
    case Key::Down: return VK_DOWN;
    case Key::Home: return VK_HOME;
    case Key::End: return VK_END;
    case Key::Tab: return VK_TAB;
    case Key::Space: return VK_SPACE;
    case Key::F1: return VK_F1;
    case Key::F10: return VK_F10;
    case Key::Alt: return VK_MENU;
    default: break;
    }
    // Relies on A to Z being consecutive in Key: C is two past A, so it gives 0x41 + 2 = 0x43.
    if (key >= Key::A && key <= Key::Z)
        return 'A' + static_cast<UINT>(static_cast<int>(key) - static_cast<int>(Key::A));
    return 0;
}

KeyModsScope::KeyModsScope(KeyMods mods) : m_previous(g_mods)
{
    g_mods = mods;
}

KeyModsScope::~KeyModsScope()
{
    g_mods = m_previous;
}

int AddKeyPreview(KeyPreview preview)
{
    Previews& all = AllPreviews();
    // Tokens start at 1 and count up, so a late removal does not hit a newer preview.
    int token = all.next++;
    all.byToken[token] = std::move(preview);
    return token;
}

void RemoveKeyPreview(int token)
{
    AllPreviews().byToken.erase(token);
}

bool OfferKeyPreview(CWnd* target, UINT vk)
{
    // One removed during the round is still called from this copy; one added waits for the next
    // key.
    auto previews = AllPreviews().byToken;  // a preview may remove itself or add another
    for (auto& [token, preview] : previews)
        if (preview && preview(target, vk))
            return true;
    return false;
}

}

SHORT GetKeyState(int nVirtKey)
{
    const platform::KeyMods& mods = platform::g_mods;
    bool down = (nVirtKey == static_cast<int>(VK_SHIFT) && mods.shift)
        || (nVirtKey == static_cast<int>(VK_CONTROL) && mods.ctrl)
        || (nVirtKey == static_cast<int>(VK_MENU) && mods.alt);
    // 0x8000 as a signed 16-bit value is -32768, hence negative.
    return down ? static_cast<SHORT>(0x8000) : SHORT(0);
}
