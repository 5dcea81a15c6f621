// zellik-demo: the demonstration in a desktop window.
#include "platform/backend/sdl/desktop_main.h"
#include "tools/demo/demo.h"

int main(int argc, char** argv)
{
    return RunDesktop(argc, argv, RunDemo);
}
