// SPDX-License-Identifier: MIT
// The game's menu, its menu-bar description, the strings that caption it, and the hint toolbar.
#include "res/game_resources.h"
#include "platform/base/program_text.h"
#include "platform/windows/wnd.h"
#include "res/resource.h"

#include <array>

namespace res {

namespace {

using namespace platform::menus;

// Выход carries IDOK, the window layer's own id 1, not a game command, so a handler for IDOK also
// serves this item.
constexpr std::array<MenuItem, 4> kGameItems = { {
    { N_(u"Новая"), ID_GAME_NEW },
    { nullptr, 0 },
    { N_(u"Лучшие результаты"), ID_GAME_RECORDS },
    { N_(u"Выход"), IDOK },
} };

constexpr std::array<MenuItem, 2> kHelpItems = { {
    { N_(u"Правила"), ID_HELP_RULES },
    { N_(u"О программе"), ID_HELP_ABOUT },
} };

constexpr std::array<MenuPopup, 2> kMenuPopups = { {
    { N_(u"Игра"), kGameItems },
    { N_(u"Помощь"), kHelpItems },
} };

constexpr std::array<Menu, 1> kMenus = { { { IDR_MENU, kMenuPopups } } };

// Captions here are string ids that kStrings must hold, while kMenuPopups spells out the same
// words, so a renamed menu changes in both. The last field, 0 or 1, matches the pop-up's position
// in kMenuPopups; reorder the two tables together.
constexpr std::array<MenuBarButton, 2> kMenuBarButtons = { {
    { kImageNone, ID_MENU_GAME, kButtonEnabled, kButtonDropDown | kButtonAutoSize, IDS_GAME, 0 },
    { kImageNone, ID_MENU_HELP, kButtonEnabled, kButtonDropDown | kButtonAutoSize, IDS_HELP, 1 },
} };

constexpr std::array<MenuBar, 1> kMenuBars = { { { IDR_MENU, IDR_MENU, kMenuBarButtons } } };

// The rules ask for this button through LoadHintToolbar when the 10000 ms idle timer expires in an
// unfinished game, and ResetMenuBar takes it away.
constexpr std::array<UINT, 1> kHintToolbarCommands = { ID_HINT };

constexpr std::array<Toolbar, 1> kToolbars
    = { { { IDR_HINT_TOOLBAR, 1, 16, 16, IDR_HINT_TOOLBAR, kHintToolbarCommands } } };

constexpr std::array<StringEntry, 2> kStrings = { {
    { IDS_HELP, N_(u"Помощь") },
    { IDS_GAME, N_(u"Игра") },
} };

}

platform::menus::MenuResources MenuResources()
{
    // The tables have static storage, so references to them stay valid after this returns.
    return { kMenus, kMenuBars, kToolbars, kStrings };
}

}
