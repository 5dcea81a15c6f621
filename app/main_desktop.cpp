// zellik: the game in a desktop window.
#include "platform/backend/sdl/desktop_main.h"
#include "platform/windows/app.h"

int main(int argc, char** argv)
{
    return RunDesktop(argc, argv, AfxWinMain);
}
