// SPDX-License-Identifier: MIT
// The registry of the application's menus, menu-bar descriptions, toolbars and strings, looked up by id.
#include "platform/windows/commandbar/menu_resources.h"

namespace platform::menus {

namespace {

// Keeps one set of resource tables in a function-local static that registration overwrites whole
// and the lookups scan, so a lookup made before any registration walks empty tables and yields
// null.
MenuResources& Registered()
{
    static MenuResources resources;
    return resources;
}

template <class Table> auto FindById(const Table& table, UINT id) -> decltype(&table[0])
{
    // The first match wins, so of two entries with one id the later is never found.
    for (const auto& entry : table)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

}

void RegisterMenuResources(const MenuResources& resources)
{
    // Copies the spans, not the entries they view.
    Registered() = resources;
}

const Menu* FindMenu(UINT id)
{
    return FindById(Registered().menus, id);
}
const MenuBar* FindMenuBar(UINT id)
{
    return FindById(Registered().menuBars, id);
}
const Toolbar* FindToolbar(UINT id)
{
    return FindById(Registered().toolbars, id);
}

const char16_t* FindResourceString(UINT id)
{
    const StringEntry* entry = FindById(Registered().strings, id);
    return entry ? entry->text : nullptr;
}

}
