#include "app/Program.hpp"

#include <csignal>
#include <iostream>

#include <spdlog/spdlog.h>

#include "app/Options.hpp"
#include "content/Content.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/store/StoreService.hpp"

namespace ember::app {

namespace {

volatile std::sig_atomic_t gStopRequested = 0;
void OnStopSignal(int) { gStopRequested = 1; }

// Ctrl+C and a polite kill end the loop normally, so unsaved progress is written on the way out.
void InstallStopHandlers() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

bool ShouldStop(const World& world, const Options& o) {
    if (gStopRequested || world.QuitRequested()) return true;
    return o.frames && world.time().frameCount >= *o.frames;
}

int RunHeadless(World& world, const Options& o, const InputScript* script) {
    while (!ShouldStop(world, o)) {
        world.input().BeginFrame();
        if (script) script->Apply(world.time().frameCount + 1, world.input());
        world.Step(static_cast<float>(o.headlessFrameTime));
    }
    spdlog::info("headless run ended after {} frames ({:.2f} s of game time)",
                 world.time().frameCount, world.time().time);
    return 0;
}

}  // namespace

int RunProgram(int argc, char** argv) {
    Options o;
    if (auto code = ParseOptions(argc, argv, o)) return *code;
    spdlog::set_level(spdlog::level::from_str(o.logLevel));
    InstallStopHandlers();

    std::optional<InputScript> script;
    if (!o.inputScript.empty()) {
        std::string error;
        script = InputScript::Load(o.inputScript, &error);
        if (!script) {
            std::cerr << "--input-script: " << error << "\n";
            return 2;
        }
    }

    World world(o.seed);
    auto store = Store::Open(o.storePath.empty() ? DefaultStorePath() : o.storePath);
    world.AddSystem<StoreService>(std::move(store));
    content::RegisterContent(world);

    std::string first = o.scene.empty() ? content::kFirstScene : o.scene;
    if (!world.LoadScene(first)) {
        std::cerr << "unknown scene \"" << first << "\"\n";
        return 2;
    }
    if (!o.headless) {
        spdlog::info("the window backend is not available in this build; running headless");
    }
    return RunHeadless(world, o, script ? &*script : nullptr);
}

}  // namespace ember::app
