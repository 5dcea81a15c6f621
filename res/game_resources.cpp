// SPDX-License-Identifier: MIT
// Registers the game's templates, menus, strings, toolbar and embedded files with the platform layer.
#include "res/game_resources.h"

namespace res {

void RegisterGameResources()
{
    platform::system::RegisterEmbeddedResources(BinaryResources());
    platform::RegisterDialogTemplates(DialogTemplates());
    platform::menus::RegisterMenuResources(MenuResources());
}

}
