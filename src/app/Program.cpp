#include "app/Program.hpp"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include <spdlog/spdlog.h>

#include "app/FightSetup.hpp"
#include "app/Options.hpp"
#include "content/Content.hpp"
#include "content/GameSettings.hpp"
#include "content/ads/AdsSetup.hpp"
#include "content/menu/RatePopupLook.hpp"
#include "engine/EngineServices.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/render/SdlPlatform.hpp"
#include "engine/render/SdlRenderer.hpp"
#include "engine/services/RatePopupService.hpp"
#include "engine/store/StoreService.hpp"
#include "engine/ui/UiSystem.hpp"

namespace ember::app {

namespace {

volatile std::sig_atomic_t gStopRequested = 0;
void OnStopSignal(int) {
    gStopRequested = 1;
}

// Ctrl+C and a polite kill end the loop normally, so unsaved progress is written on the way out.
void InstallStopHandlers() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

bool ShouldStop(const World& world, const Options& o, const FightSetup& fight) {
    if (gStopRequested || world.QuitRequested() || fight.Finished()) return true;
    return o.frames && world.time().frameCount >= *o.frames;
}

bool TakeScreenshot(Renderer& renderer, const Options& o) {
    if (!renderer.SaveScreenshot(o.screenshot)) {
        std::cerr << "could not write the screenshot " << o.screenshot << "\n";
        return false;
    }
    spdlog::info("screenshot of frame {} written to {}", *o.frames, o.screenshot.string());
    return true;
}

// Steps with a fixed frame time as fast as the CPU allows. A screenshot run draws only the
// frame it captures, through an offscreen window.
int RunHeadless(World& world, const Options& o, const InputScript* script, FightSetup& fight) {
    std::unique_ptr<SdlRenderer> renderer;
    if (!o.screenshot.empty()) {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        SdlRendererOptions ro;
        ro.width = o.width;
        ro.height = o.height;
        ro.software = true;
        renderer = SdlRenderer::Create(ro, &error);
        if (!renderer) {
            std::cerr << "cannot draw the screenshot: " << error << "\n";
            return 1;
        }
    }
    auto& ui = *world.GetSystem<UiSystem>();
    while (!ShouldStop(world, o, fight)) {
        world.input().BeginFrame();
        if (script) script->Apply(world.time().frameCount + 1, world.input());
        ui.ProcessKeyBindings(world);
        world.Step(static_cast<float>(o.headlessFrameTime));
        fight.AfterFrame(world);
    }
    fight.Report(world);
    if (renderer) {
        renderer->Render(world);
        if (!TakeScreenshot(*renderer, o)) return 1;
    }
    spdlog::info("headless run ended after {} frames ({:.2f} s of game time)",
                 world.time().frameCount, world.time().time);
    return 0;
}

int RunWindow(World& world, const Options& o, const InputScript* script, FightSetup& fight,
              SdlPlatform& platform, SdlRenderer& renderer) {
    auto& ui = *world.GetSystem<UiSystem>();
    platform.SetRenderer(&renderer);
    if (o.fullscreen) renderer.SetFullscreen(true);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!ShouldStop(world, o, fight)) {
        if (!platform.PumpEvents(world, &ui)) break;
        if (script) script->Apply(world.time().frameCount + 1, world.input());
        ui.ProcessKeyBindings(world);
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        world.Step(dt);
        fight.AfterFrame(world);
        renderer.Render(world);
        if (!o.screenshot.empty() && o.frames && world.time().frameCount >= *o.frames)
            return TakeScreenshot(renderer, o) ? 0 : 1;
        platform.PaceFrame();
    }
    fight.Report(world);
    return 0;
}

// Counts this launch; a headless run has no browser to send the player to.
void InstallRatePopup(World& world, const Options& o, bool headless) {
    RatePopupSettings settings;
    settings.url = o.rateUrl;
    RatePopupService::UrlOpener opener;
    if (headless)
        opener = [](const std::string& url) {
            spdlog::info("rate popup: would open {}", url);
            return true;
        };
    RatePopupService::Install(world, settings, content::GameRatePopupLook(), opener).RecordLaunch();
}

}  // namespace

int RunProgram(int argc, char** argv) {
    Options o;
    if (auto code = ParseOptions(argc, argv, o)) return *code;
    if (o.seedFromClock)
        std::cout << "demo seed " << o.seed << " (--seed " << o.seed << " replays it)\n";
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

    // The window comes first: without a display the game says so once and runs headless.
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<SdlRenderer> renderer;
    bool headless = o.headless;
    if (!headless) {
        std::string error;
        platform = SdlPlatform::Create(&error);
        SdlRendererOptions ro;
        ro.width = o.width;
        ro.height = o.height;
        if (platform) renderer = SdlRenderer::Create(ro, &error);
        if (!renderer) {
            spdlog::warn("no display ({}); running headless", error);
            platform.reset();
            headless = true;
        }
    }

    World world(o.seed);
    InstallEngineServices(world, headless ? AudioBackendKind::Null : AudioBackendKind::Device);
    world.AddSystem<StoreService>(
        Store::Open(o.storePath.empty() ? DefaultStorePath() : o.storePath));
    InstallRatePopup(world, o, headless);
    std::string error;
    content::GameSettings settings;
    if (!content::LoadGameSettings(
            o.settingsPath.empty() ? content::DefaultSettingsPath() : o.settingsPath, settings,
            &error))
        spdlog::warn("settings not read ({}); using the defaults", error);
    content::InstallAds(world, settings);
    if (!content::RegisterContent(world, &error)) {
        std::cerr << "cannot start: " << error << "\n";
        return 1;
    }

    FightSetup fight(o);
    std::string first = fight.Prepare(world, o.scene.empty() ? content::kFirstScene : o.scene);
    if (!world.HasScene(first)) {
        std::cerr << "unknown scene \"" << first << "\"; the scenes are ";
        const std::vector<std::string> names = world.SceneNames();
        for (std::size_t i = 0; i < names.size(); ++i) std::cerr << (i ? ", " : "") << names[i];
        std::cerr << "\n";
        return 2;
    }
    world.LoadScene(first);
    if (headless) return RunHeadless(world, o, script ? &*script : nullptr, fight);
    return RunWindow(world, o, script ? &*script : nullptr, fight, *platform, *renderer);
}

}  // namespace ember::app
