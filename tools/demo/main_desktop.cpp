// SPDX-License-Identifier: MIT
// zellik-demo: the demonstration in a desktop window.
#include "app/desktop_start.h"
#include "tools/demo/demo.h"

int main(int argc, char** argv)
{
    return RunDesktop(argc, argv, RunDemo);
}
