// SPDX-License-Identifier: MIT
// A small program on the web backend for its own tests: a known pattern, each stylus and key event drawn and logged.
#include "platform/backend/web/web_backend.h"

#include <cstdio>

namespace {

// Each pixel's colour encodes its place: x from bit 16 up, the low byte of y in the middle, and
// their exclusive or at the bottom. The pixel at (3, 5) is 0x030506, so swapped axes or colour
// channels can be seen in the picture.
void Pattern(platform::Surface& s)
{
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            s.at(x, y) = (static_cast<std::uint32_t>(x) << 16) | (static_cast<std::uint32_t>(y & 0xFF) << 8)
                | ((x ^ y) & 0xFF);
}

}

int main()
{
    auto backend = platform::web::WebBackend::Create();
    if (!backend) {
        std::puts("probe: no canvas");
        return 1;
    }
    platform::Surface screen(platform::web::kDeviceWidth, platform::web::kDeviceHeight, 0);
    Pattern(screen);
    backend->Present(screen);
    for (;;) {
        auto event = backend->WaitEvent(std::nullopt);
        // A wait may end without an event even though no deadline was given; the loop then simply
        // waits again.
        if (!event)
            continue;
        using Kind = platform::InputEvent::Kind;
        switch (event->kind) {
        case Kind::StylusDown:
        case Kind::StylusUp:
            std::printf("probe: %s %d %d at %llu\n", event->kind == Kind::StylusDown ? "down" : "up", event->x,
                        event->y, static_cast<unsigned long long>(backend->NowMs()));
            // Marks a white 5 by 5 square around the point, testing each pixel against the edges:
            // at (0, 0) only 9 of the 25 are drawn. The marks stay in the surface and add up.
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (event->x + dx >= 0 && event->x + dx < screen.width && event->y + dy >= 0
                        && event->y + dy < screen.height)
                        screen.at(event->x + dx, event->y + dy) = 0xFFFFFF;
            backend->Present(screen);
            break;
        case Kind::Key:
            std::printf("probe: key %d%s%s%s\n", static_cast<int>(event->key), event->mods.shift ? " shift" : "",
                        event->mods.ctrl ? " ctrl" : "", event->mods.alt ? " alt" : "");
            break;
        case Kind::MouseMove: break;
        case Kind::Char: std::printf("probe: char %d\n", static_cast<int>(event->ch)); break;
        // Kinds without a case of their own also end the program here, not just Close.
        default:
            std::puts("probe: close");
            platform::web::NotifyFinished(0);
            return 0;
        }
    }
}
