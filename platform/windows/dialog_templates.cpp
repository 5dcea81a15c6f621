// SPDX-License-Identifier: MIT
// Finding dialog templates: those added at run time first, then the application's table.
#include "platform/windows/dialog_template.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Keeps run-time templates in a vector of copies and the application's table as a span that refers
// to the caller's data. Lookups try the vector first, so removing an added template uncovers the
// table's one again.
std::vector<DialogTemplate>& Added()
{
    static std::vector<DialogTemplate> added;
    return added;
}

std::span<const DialogTemplate>& Table()
{
    static std::span<const DialogTemplate> table;
    return table;
}

}

void RegisterDialogTemplates(std::span<const DialogTemplate> table)
{
    Table() = table;
}

void RegisterDialogTemplate(const DialogTemplate& dialogTemplate)
{
    // Removing the id first keeps at most one added template for it.
    UnregisterDialogTemplate(dialogTemplate.id);
    Added().push_back(dialogTemplate);
}

void UnregisterDialogTemplate(UINT id)
{
    std::erase_if(Added(), [&](const DialogTemplate& t) { return t.id == id; });
}

const DialogTemplate* FindDialogTemplate(UINT id)
{
    // A pointer into this vector holds just until the next registration or removal, which may move
    // the elements.
    for (const DialogTemplate& t : Added())
        if (t.id == id)
            return &t;
    for (const DialogTemplate& t : Table())
        if (t.id == id)
            return &t;
    return nullptr;
}

}
