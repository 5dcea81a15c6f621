// SPDX-License-Identifier: MIT
// zellik-demo-headless: the demonstration on the headless driver, which the window layer's scenarios run.
#include "app/headless_start.h"
#include "tools/demo/demo.h"

int main(int argc, char** argv)
{
    return RunHeadless(argc, argv, RunDemo);
}
