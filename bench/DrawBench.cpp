#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <SDL.h>

#include "BenchWorld.hpp"
#include "bare/BarePicture.hpp"
#include "content/fight/FightCamera.hpp"
#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"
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

// The fight camera closing in on the pair, as when they meet: two seconds of its ease from the
// wide view to the closest, one second held there, then back out at once. Reports the mean and
// the slowest frame of the cycle: a frame that resamples a big picture shows as the slowest.
static void BM_DrawZoomingFightFrame(benchmark::State& state) {
    auto renderer = OpenRenderer(state);
    if (!renderer) return;
    World world(3);
    std::string error;
    if (!OpenBenchWorld(world, "ember-bench-zoom", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    OpenBenchFight(world);
    world.Step(1.0f / 60);
    Camera& camera = world.GetSystem<RenderSystem>()->camera;
    // The widest view (the pair far apart), drawn once first: the first frame paints the art.
    const float wide = content::FightCamera::FitScale(-100, 100, -1000);
    auto look = [&](float ppu) {
        const auto view = content::FightCamera::Frame(-0.5f, 0.5f, ppu);
        camera.centre = view.centre;
        camera.halfHeight = view.halfHeight;
    };
    look(wide);
    renderer->Render(world);
    constexpr int kEase = 120, kHeld = 60;
    double total = 0, slowest = 0;
    long long frames = 0;
    for (auto _ : state) {
        float ppu = wide;
        for (int i = 0; i < kEase + kHeld; ++i) {
            if (i < kEase) ppu += (content::FightCamera::kMaxPixelsPerUnit - ppu) * (2.5f / 60);
            look(ppu);
            const auto start = std::chrono::steady_clock::now();
            renderer->Render(world);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            total += ms;
            slowest = std::max(slowest, ms);
            ++frames;
        }
    }
    state.counters["frame_ms"] = frames ? total / static_cast<double>(frames) : 0;
    state.counters["slowest_ms"] = slowest;
    state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + "/" + renderer->BackendName());
}
BENCHMARK(BM_DrawZoomingFightFrame)->Arg(1)->Unit(benchmark::kMillisecond);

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
