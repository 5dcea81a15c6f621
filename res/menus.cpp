// The game's menu 147, its menu-bar description, the strings that caption it, and toolbar 153.
#include "platform/windows/commandbar/menu_resources.h"

#include <array>

namespace platform::res {

namespace {

constexpr std::array<MenuItem, 4> kGameItems = { {
    { u"Новая", 32774 },
    { nullptr, 0 },
    { u"Лучшие результаты", 32775 },
    { u"Выход", 1 },
} };

constexpr std::array<MenuItem, 2> kHelpItems = { {
    { u"Правила", 32781 },
    { u"О программе", 32782 },
} };

constexpr std::array<MenuPopup, 2> kMenu147Popups = { {
    { u"Игра", kGameItems },
    { u"Помощь", kHelpItems },
} };

constexpr std::array<Menu, 1> kMenus = { { { 147, kMenu147Popups } } };

constexpr std::array<MenuBarButton, 2> kMenuBar147Buttons = { {
    { kImageNone, 32771, kButtonEnabled, kButtonDropDown | kButtonAutoSize, 32791, 0 },
    { kImageNone, 57670, kButtonEnabled, kButtonDropDown | kButtonAutoSize, 32780, 1 },
} };

constexpr std::array<MenuBar, 1> kMenuBars = { { { 147, 147, kMenuBar147Buttons } } };

constexpr std::array<UINT, 1> kToolbar153Commands = { 32789 };

constexpr std::array<Toolbar, 1> kToolbars = { { { 153, 1, 16, 16, 153, kToolbar153Commands } } };

struct StringEntry {
    UINT id;
    const char16_t* text;
};

constexpr std::array<StringEntry, 2> kStrings = { {
    { 32780, u"Помощь" },
    { 32791, u"Игра" },
} };

template <class Table>
auto FindById(const Table& table, UINT id) -> decltype(&table[0])
{
    for (const auto& entry : table)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

}

const Menu* FindMenu(UINT id) { return FindById(kMenus, id); }
const MenuBar* FindMenuBar(UINT id) { return FindById(kMenuBars, id); }
const Toolbar* FindToolbar(UINT id) { return FindById(kToolbars, id); }

const char16_t* FindResourceString(UINT id)
{
    const StringEntry* entry = FindById(kStrings, id);
    return entry ? entry->text : nullptr;
}

}
