// zellik-demo-headless: the demonstration on the headless driver, which the window layer's scenarios run.
#include "platform/backend/headless/headless_main.h"
#include "tools/demo/demo.h"

int main(int argc, char** argv)
{
    return RunHeadless(argc, argv, RunDemo);
}
