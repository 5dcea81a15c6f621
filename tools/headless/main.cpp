// zellik-headless: the program run on the headless backend (the demonstration until the game takes its place).
#include "platform/backend/headless/headless_main.h"
#include "tools/demo/demo.h"

int main(int argc, char** argv)
{
    return RunHeadless(argc, argv, RunDemo);
}
