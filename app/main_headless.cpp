// SPDX-License-Identifier: MIT
// zellik-headless: the game on the headless backend, driven by a script, for scenario tests and screenshots.
#include "app/game_app.h"
#include "app/headless_start.h"
#include "platform/windows/app.h"

int main(int argc, char** argv)
{
    return RunHeadless(argc, argv, AfxWinMain, [] { theApp.KeepDataIn(datafiles::Place::UsersFolder); });
}
