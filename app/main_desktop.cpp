// zellik: the game in a desktop window.
#include "app/desktop_start.h"
#include "platform/windows/app.h"

int main(int argc, char** argv)
{
    return RunDesktop(argc, argv, AfxWinMain);
}
