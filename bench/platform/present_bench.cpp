// SPDX-License-Identifier: MIT
// CPU cost of showing one frame in the desktop window: surface to texture, scaled copy, present.
#include "platform/backend/sdl/frame_scale.h"
#include "platform/backend/sdl/sdl_backend.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace platform;
using namespace platform::sdl;

namespace {

// The real video driver when there is a display, else SDL's dummy one (then the copy to the screen is free).
std::unique_ptr<SdlBackend> MakeBackend(int scale, std::string& driver)
{
    SdlOptions options;
    options.scale = scale;
    options.hidden = true;
    options.sound = false;
    std::string error;
    auto backend = SdlBackend::Create(options, error);
    if (!backend) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        backend = SdlBackend::Create(options, error);
    }
    if (backend) {
        SDL_RendererInfo info {};
        SDL_GetRendererInfo(backend->Renderer(), &info);
        driver = std::string(SDL_GetCurrentVideoDriver()) + "/" + info.name;
    }
    return backend;
}

void BM_PresentFrame(benchmark::State& state)
{
    std::string driver;
    auto backend = MakeBackend(static_cast<int>(state.range(0)), driver);
    if (!backend) {
        state.SkipWithError("no window could be made");
        return;
    }
    // Two different frames, so every present really changes the picture.
    Surface frames[2] = { Surface(240, 320, 0x336699), Surface(240, 320, 0x996633) };
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; x += 7)
            frames[1].at(x, y) = static_cast<Pixel>(x * y);
    int i = 0;
    for (auto _ : state) {
        backend->Present(frames[i]);
        i ^= 1;
    }
    state.SetLabel(driver + " " + std::to_string(backend->CurrentLayout().scale) + "x");
}
BENCHMARK(BM_PresentFrame)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMicrosecond);

// The software renderer's share of the above: enlarging the frame into the texture.
void BM_ScaleFrame(benchmark::State& state)
{
    int scale = static_cast<int>(state.range(0));
    Surface frame(240, 320, 0x336699);
    std::vector<Pixel> out(static_cast<std::size_t>(240 * scale) * static_cast<std::size_t>(320 * scale));
    for (auto _ : state) {
        ScaleFrame(frame, scale, out.data(), static_cast<std::size_t>(240 * scale));
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ScaleFrame)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMicrosecond);

}

BENCHMARK_MAIN();
