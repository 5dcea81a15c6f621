// SPDX-License-Identifier: MIT
// A test pattern in the desktop window, to check the window, its scaling, input mapping and idle sleep by hand.
#include "app/desktop_start.h"

#include <cstdio>
#include <cstdlib>

namespace {

using platform::Pixel;
using platform::Surface;

void Fill(Surface& s, int x0, int y0, int x1, int y1, Pixel colour)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            s.at(x, y) = colour;
}

// Bands where the device has them, a one-pixel checker to show unblurred scaling, corner marks to show
// that no edge pixel is cut, and the board's cell grid.
Surface Pattern()
{
    Surface s(240, 320, 0xFFFFFF);
    Fill(s, 0, 0, 240, 26, 0x000080);
    Fill(s, 0, 294, 240, 320, 0xC0C0C0);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 6; ++col)
            Fill(s, 27 + 32 * col, 44 + 32 * row, 57 + 32 * col, 74 + 32 * row, (row + col) % 2 ? 0x40A040 : 0xE0E0A0);
    for (int y = 240; y < 280; ++y)
        for (int x = 100; x < 140; ++x)
            s.at(x, y) = (x + y) % 2 ? 0x000000 : 0xFFFFFF;
    Pixel marks[] = { 0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF };
    int corners[][2] = { { 0, 0 }, { 237, 0 }, { 0, 317 }, { 237, 317 } };
    for (int i = 0; i < 4; ++i)
        Fill(s, corners[i][0], corners[i][1], corners[i][0] + 3, corners[i][1] + 3, marks[i]);
    return s;
}

Surface Icon()
{
    Surface icon(32, 32, 0xFF000080);
    Fill(icon, 6, 6, 26, 26, 0xFFE0E0A0);
    return icon;
}

int Probe()
{
    auto& backend = platform::CurrentBackend();
    backend.SetWindowIcon(Icon());
    Surface screen = Pattern();
    backend.Present(screen);
    // ZELLIK_PROBE_LOG names a file that gets one line per input event, for checks from outside.
    FILE* log = nullptr;
    if (const char* path = std::getenv("ZELLIK_PROBE_LOG"))
        log = std::fopen(path, "w");
    for (;;) {
        auto event = backend.WaitEvent(std::nullopt);
        if (!event)
            continue;
        using Kind = platform::InputEvent::Kind;
        switch (event->kind) {
        case Kind::StylusDown:
            if (log)
                std::fprintf(log, "down %d %d\n", event->x, event->y);
            // A mark where the stylus went down shows the mapping on screen.
            Fill(screen, std::max(0, event->x - 1), std::max(0, event->y - 1), std::min(240, event->x + 2),
                 std::min(320, event->y + 2), 0xFF0000);
            backend.Present(screen);
            break;
        case Kind::StylusUp:
            if (log)
                std::fprintf(log, "up %d %d\n", event->x, event->y);
            break;
        case Kind::Key:
            if (log)
                std::fprintf(log, "key %d\n", static_cast<int>(event->key));
            break;
        case Kind::Char:
            if (log)
                std::fprintf(log, "char %04X\n", static_cast<unsigned>(event->ch));
            break;
        case Kind::Close:
        case Kind::Terminate:
            if (log) {
                std::fprintf(log, "close\n");
                std::fclose(log);
            }
            return 0;
        case Kind::Command:
        case Kind::MouseMove: break;
        }
        if (log)
            std::fflush(log);
    }
}

}

int main(int argc, char** argv)
{
    return RunDesktop(argc, argv, Probe);
}
