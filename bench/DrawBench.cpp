#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "BenchWorld.hpp"
#include "bare/BarePicture.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SdlRenderer.hpp"

using namespace ember;

namespace {

// The game's window backend drawing a running fight (both fighters, HUD, controls), and a bare
// SDL program drawing the same picture on the same renderer: arg 1 software, arg 0 accelerated.
std::unique_ptr<SdlRenderer> OpenRenderer(benchmark::State& state) {
    SdlRendererOptions options;
    options.vsync = false;  // measure drawing, not the display's wait
    options.software = state.range(0) == 1;
    std::string error;
    auto renderer = SdlRenderer::Create(options, &error);
    if (!renderer) state.SkipWithError(error.c_str());
    return renderer;
}

}  // namespace

static void BM_DrawFightFrame(benchmark::State& state) {
    auto renderer = OpenRenderer(state);
    if (!renderer) return;
    {
        World world(3);
        std::string error;
        if (!OpenBenchWorld(world, "ember-bench-draw", &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        OpenBenchFight(world);
        world.Step(1.0f / 60);
        renderer->Render(world);  // paints and uploads what the frame shows
        for (auto _ : state) renderer->Render(world);
        const auto& last = renderer->LastFrame();
        state.counters["sprites"] = last.sprites;
        state.counters["commands"] = last.commands;
    }
    state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + "/" + renderer->BackendName());
}
BENCHMARK(BM_DrawFightFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

static void BM_DrawBarePicture(benchmark::State& state) {
    auto renderer = OpenRenderer(state);  // the same window, renderer and canvas
    if (!renderer) return;
    SDL_Renderer* sdl = SDL_GetRenderer(renderer->Window());
    if (!sdl) {
        state.SkipWithError("no SDL renderer");
        return;
    }
    bare::BarePicture picture(sdl);
    long long frame = 0;
    for (auto _ : state) {
        picture.Draw(frame++);
        SDL_RenderPresent(sdl);
    }
    state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + "/" + renderer->BackendName());
}
BENCHMARK(BM_DrawBarePicture)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
