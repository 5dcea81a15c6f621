// SPDX-License-Identifier: MIT
// Menus, menu-bar descriptions, toolbars and the string table as data, and the registry the command bar reads.
#pragma once

#include "platform/base/types.h"

#include <span>

namespace platform::menus {

// One entry of a drop-down menu; a separator has no text.
struct MenuItem {
    const char16_t* text = nullptr;
    UINT command = 0;
    bool IsSeparator() const { return text == nullptr; }
};

struct MenuPopup {
    const char16_t* text = nullptr;
    std::span<const MenuItem> items;
};

struct Menu {
    UINT id = 0;
    std::span<const MenuPopup> popups;
};

constexpr int kImageNone = -2;
constexpr BYTE kButtonEnabled = 0x04;
constexpr BYTE kButtonDropDown = 0x08;
constexpr BYTE kButtonAutoSize = 0x10;

// A button of a menu bar: its caption is a string of the string table, it opens one popup of the menu.
struct MenuBarButton {
    int image = kImageNone;
    UINT command = 0;
    BYTE state = 0;
    BYTE style = 0;
    UINT captionString = 0;
    int popup = 0;
};

struct MenuBar {
    UINT id = 0;
    UINT menu = 0;
    std::span<const MenuBarButton> buttons;
};

struct Toolbar {
    UINT id = 0;
    WORD version = 1;
    int buttonWidth = 16;
    int buttonHeight = 16;
    UINT bitmap = 0;  // BITMAP resource holding the button images side by side
    std::span<const UINT> commands;
};

// One entry of the string table.
struct StringEntry {
    UINT id = 0;
    const char16_t* text = nullptr;
};

// The application's menus, menu-bar descriptions, toolbars and strings, given once at start-up; the tables must
// outlive the run.
struct MenuResources {
    std::span<const Menu> menus;
    std::span<const MenuBar> menuBars;
    std::span<const Toolbar> toolbars;
    std::span<const StringEntry> strings;
};
void RegisterMenuResources(const MenuResources& resources);

// Lookups by id; null when the application has no such resource.
const Menu* FindMenu(UINT id);
const MenuBar* FindMenuBar(UINT id);
const Toolbar* FindToolbar(UINT id);
const char16_t* FindResourceString(UINT id);

}
