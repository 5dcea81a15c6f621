// SPDX-License-Identifier: MIT
// The main of the tests that use the game's own resources: it registers them with the layer, then runs the tests.
#include "res/game_resources.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    res::RegisterGameResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
