#include "app/Program.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <memory>
#include <optional>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
extern "C" void ember_mark(const char* what);  // web/library.js
#endif

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <spdlog/spdlog.h>

#include "app/FightBatch.hpp"
#include "app/FightSetup.hpp"
#include "app/Monkey.hpp"
#include "app/Options.hpp"
#include "app/ScriptRunner.hpp"
#ifdef __EMSCRIPTEN__
#include "app/WebPage.hpp"
#endif
#include "content/Content.hpp"
#include "content/GameSettings.hpp"
#include "content/ads/AdsSetup.hpp"
#include "content/art/GameIconPainter.hpp"
#include "content/menu/RatePopupLook.hpp"
#include "engine/EngineServices.hpp"
#include "engine/audio/AudioSystem.hpp"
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

// A start-up milestone on the page's clock (web/test/measure.mjs prints them).
void Milestone(const char* what) {
#ifdef __EMSCRIPTEN__
    ember_mark(what);
#else
    (void)what;
#endif
}

// Ctrl+C and a polite kill end the loop normally, so unsaved progress is written on the way out.
void InstallStopHandlers() {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
}

// A script ends the run itself; without one a quick fight ends once its result is out.
bool ShouldStop(const World& world, const Options& o, const FightSetup& fight,
                const FrameDriver* runner) {
    if (gStopRequested || world.QuitRequested()) return true;
    if (runner ? runner->Finished() : fight.Finished()) return true;
    return o.frames && world.time().frameCount >= *o.frames;
}

// What a scripted run exits with: 1 when a check failed or the run stopped before the end.
int ScriptResult(const FrameDriver* runner, int code) {
    if (!runner || code != 0) return code;
    if (runner->Failed()) {
        fmt::print(stderr, "{}\n", runner->Failure());
        return 1;
    }
    if (!runner->Finished()) {
        fmt::print(stderr, "the run stopped before the script or monkey was done\n");
        return 1;
    }
    if (const std::string summary = runner->Summary(); !summary.empty())
        fmt::print("{}\n", summary);
    return 0;
}

void DriveScript(FrameDriver* runner, World& world) {
    if (runner && !runner->Finished()) runner->BeforeStep(world);
}

void LetScriptTakeScreenshots(ScriptRunner* runner, World& world, Renderer& renderer) {
    if (!runner) return;
    runner->SetScreenshotTaker(
        [&world, &renderer](const std::filesystem::path& path, std::string* error) {
            renderer.Render(world);
            if (renderer.SaveScreenshot(path)) return true;
            *error = "the file could not be written";
            return false;
        });
}

bool TakeScreenshot(Renderer& renderer, const Options& o) {
    if (!renderer.SaveScreenshot(o.screenshot)) {
        fmt::print(stderr, "could not write the screenshot {}\n", o.screenshot.string());
        return false;
    }
    spdlog::info("screenshot of frame {} written to {}", *o.frames, o.screenshot.string());
    return true;
}

// Counts this launch; a headless run has no browser to send the player to.
void InstallRatePopup(World& world, const Options& o, const content::GameSettings& game,
                      bool headless) {
    RatePopupSettings settings;
    settings.url = o.rateUrl.empty() ? game.rateUrl : o.rateUrl;
    RatePopupService::UrlOpener opener;
    if (headless)
        opener = [](const std::string& url) {
            spdlog::info("rate popup: would open {}", url);
            return true;
        };
    RatePopupService::Install(world, settings, content::GameRatePopupLook(), opener).RecordLaunch();
}

// Everything a run owns. The browser keeps it alive after main has returned.
struct Session {
    explicit Session(Options options) : o(std::move(options)), fight(o) {}
    Options o;
    content::GameSettings settings;
    std::optional<InputScript> script;
    std::optional<ScriptRunner> runner;
    std::optional<Monkey> monkey;
    FrameDriver* driver = nullptr;  // the runner or the monkey
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<World> world;
    FightSetup fight;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
    bool startPending = false;  // the store and the fighters come after the first frame
    int exitCode = 0;
};

// A run the demo bot plays on its own is not the player's: it reads the saved progress and
// keeps none of it (no launch counted, no coins earned). Scripts stand for a player and save.
bool BotPlaysAlone(const Options& o) {
    return (o.demo || (o.fight && o.autoplay)) && o.script.empty() && o.monkey == 0;
}

// The store, its journal and this launch's count. 0 when open, else the exit code.
int OpenStore(Session& s, bool headless) {
    World& world = *s.world;
    const Options& o = s.o;
    const std::filesystem::path path = o.storePath.empty() ? DefaultStorePath() : o.storePath;
    world.AddSystem<StoreService>(BotPlaysAlone(o) ? Store::OpenReadOnly(path) : Store::Open(path));
    if (!o.saveJournal.empty()) {
        const int fd =
            ::open(o.saveJournal.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) {
            fmt::print(stderr, "--save-journal: cannot open {}\n", o.saveJournal.string());
            return 2;
        }
        world.GetSystem<StoreService>()->store().SetJournal(fd);  // open until the process ends
    }
    InstallRatePopup(world, o, s.settings, headless);
    spdlog::debug("progress store open");
    return 0;
}

// The part of the start the loading scene does without: the settings and the ads, the store, the
// launch count, the sound device and the fighter templates. 0 when all is ready, else the exit
// code.
int OpenStoreAndFighters(Session& s, bool headless) {
    std::string error;
    if (!content::LoadGameSettings(
            s.o.settingsPath.empty() ? content::DefaultSettingsPath() : s.o.settingsPath,
            s.settings, &error))
        spdlog::warn("settings not read ({}); using the defaults", error);
    content::InstallAds(*s.world, s.settings);
    if (const int code = OpenStore(s, headless)) return code;
    AudioSystem::Install(*s.world, headless ? AudioBackendKind::Null : AudioBackendKind::Device);
    if (!content::RegisterFighters(*s.world, &error)) {
        fmt::print(stderr, "cannot start: {}\n", error);
        return 1;
    }
    s.world->holdSceneLoads = false;  // the menu has what it needs
    Milestone("store and fighters");
    return 0;
}

// Steps with a fixed frame time as fast as the CPU allows. A screenshot run draws only the
// frame it captures, through an offscreen window.
int RunHeadless(Session& s) {
    World& world = *s.world;
    const Options& o = s.o;
    const InputScript* script = s.script ? &*s.script : nullptr;
    FightSetup& fight = s.fight;
    FrameDriver* runner = s.driver;
    ScriptRunner* scripted = s.runner ? &*s.runner : nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    if (!o.screenshot.empty() || (scripted && scripted->TakesScreenshots())) {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        SdlRendererOptions ro;
        ro.width = o.width;
        ro.height = o.height;
        ro.software = true;
        renderer = SdlRenderer::Create(ro, &error);
        if (!renderer) {
            fmt::print(stderr, "cannot draw the screenshot: {}\n", error);
            return 1;
        }
    }
    if (renderer) LetScriptTakeScreenshots(scripted, world, *renderer);
    auto& ui = *world.GetSystem<UiSystem>();
    while (!ShouldStop(world, o, fight, runner)) {
        if (s.startPending && world.time().frameCount > 0) {
            s.startPending = false;
            if (const int code = OpenStoreAndFighters(s, true)) return code;
        }
        world.input().BeginFrame();
        if (script) script->Apply(world.time().frameCount + 1, world.input());
        DriveScript(runner, world);
        if (runner && runner->Finished()) break;
        ui.ProcessKeyBindings(world);
        world.Step(static_cast<float>(o.headlessFrameTime));
        fight.AfterFrame(world);
    }
    fight.Report(world);
    if (renderer && !o.screenshot.empty()) {
        renderer->Render(world);
        if (!TakeScreenshot(*renderer, o)) return 1;
    }
    spdlog::info("headless run ended after {} frames ({:.2f} s of game time)",
                 world.time().frameCount, world.time().time);
    return ScriptResult(runner, 0);
}

// In the browser the code comes in two parts, and the start after the loading scene runs in
// the second (app/WebPage.hpp); the loading scene goes on meanwhile.
bool StartCanFollow() {
#ifdef __EMSCRIPTEN__
    return WebPage::CodeReady();
#else
    return true;
#endif
}

// One frame of the windowed game: events, step, draw. It never waits, so the desktop paces it
// and the browser calls it from its frame callback. False once the run is over.
bool WindowFrame(Session& s) {
    World& world = *s.world;
    const Options& o = s.o;
    if (s.startPending && world.time().frameCount > 0 && StartCanFollow()) {
        s.startPending = false;
        if (const int code = OpenStoreAndFighters(s, false)) {
            s.exitCode = code;
            return false;
        }
#ifdef __EMSCRIPTEN__
        WebPage::Start(world);
#endif
        s.last = std::chrono::steady_clock::now();  // the wait was no game time
    }
    if (world.time().frameCount > 0) s.platform->StartControllers();  // after the first frame
    auto& ui = *world.GetSystem<UiSystem>();
    FrameDriver* runner = s.driver;
    if (ShouldStop(world, o, s.fight, runner) || !s.platform->PumpEvents(world, &ui)) {
        s.fight.Report(world);
        s.exitCode = ScriptResult(runner, s.exitCode);
        return false;
    }
    if (s.script) s.script->Apply(world.time().frameCount + 1, world.input());
    DriveScript(runner, world);
    if (runner && runner->Finished()) {
        s.fight.Report(world);
        s.exitCode = ScriptResult(runner, 0);
        return false;
    }
    ui.ProcessKeyBindings(world);
    const auto now = std::chrono::steady_clock::now();
    const float dt = std::chrono::duration<float>(now - s.last).count();
    s.last = now;
    world.Step(dt);
    s.fight.AfterFrame(world);
    s.renderer->Render(world);
    if (!o.screenshot.empty() && o.frames && world.time().frameCount >= *o.frames) {
        s.exitCode = ScriptResult(runner, TakeScreenshot(*s.renderer, o) ? 0 : 1);
        return false;
    }
    return true;
}

int RunWindow(std::unique_ptr<Session> session) {
    Session& s = *session;
    s.platform->SetRenderer(s.renderer.get());
    LetScriptTakeScreenshots(s.runner ? &*s.runner : nullptr, *s.world, *s.renderer);
    if (s.o.fullscreen) s.renderer->SetFullscreen(true);
    s.last = std::chrono::steady_clock::now();
#ifdef __EMSCRIPTEN__
    WebPage::Attach(*s.world);
    if (!s.startPending) WebPage::Start(*s.world);
    emscripten_set_main_loop_arg(
        [](void* arg) {
            auto* frame = static_cast<Session*>(arg);
            const bool more = WindowFrame(*frame);
            WebPage::AfterFrame();
            if (!more) emscripten_cancel_main_loop();
        },
        session.release(), 0, 0);
    return 0;
#else
    bool iconSet = false;
    while (WindowFrame(s)) {
        if (!iconSet) {  // painted once the first frame is up, which it would only delay
            s.renderer->SetIcon(*content::PaintGameIcon());
            iconSet = true;
        }
        s.platform->PaceFrame();
    }
    // A run over within its first frame (a one-frame screenshot, a quit) still counts its launch.
    if (s.startPending) {
        s.startPending = false;
        if (const int code = OpenStore(s, false)) return code;
    }
    return s.exitCode;
#endif
}

// The end of a headless run. A bot's world, which has nothing to save (its store was read once
// and closed), is left for the process's end to free: taking down its thousands of objects was
// a fortieth of a whole fight. Every other run, and the sanitizer build, which looks for leaks,
// take the world down as ever (the store is closed, its WAL moved into the file).
void EndHeadless(std::unique_ptr<Session> session) {
#if defined(__SANITIZE_ADDRESS__)
    session.reset();
#else
    if (BotPlaysAlone(session->o))
        (void)session.release();
    else
        session.reset();
#endif
}

// The parts of the start a page never runs are kept out of RunProgram (noinline): a browser
// compiles a function whole on its first call, before the first frame.

// --fights: no window, no sound, no saved progress; every world on its own thread.
[[gnu::noinline]] int RunFightBatch(const Options& o) {
    FightBatch batch;
    batch.fights = o.fights;
    batch.seed = o.seed;
    batch.threads = o.threads;
    batch.Run();
    std::ostringstream table;
    batch.Print(table);
    fmt::print("{}", table.str());
    if (!o.heatMap.empty()) {
        std::string error;
        if (!batch.WriteHeatMap(o.heatMap, &error)) {
            fmt::print(stderr, "{}\n", error);
            return 1;
        }
        fmt::print("heat map written to {}\n", o.heatMap.string());
    }
    return 0;  // a fight that runs out of time is a result too
}

// --script, --monkey and --input-script. 0 when they are ready, else the exit code.
[[gnu::noinline]] int LoadDrivers(Session& s) {
    const Options& o = s.o;
    if (!o.script.empty()) {
        std::string error;
        s.runner = ScriptRunner::Load(o.script, &error);
        if (!s.runner) {
            fmt::print(stderr, "--script: {}\n", error);
            return 2;
        }
        s.driver = &*s.runner;
    }
    if (o.monkey > 0) {
        if (s.driver) {
            fmt::print(stderr, "--monkey and --script cannot play at once\n");
            return 2;
        }
        s.monkey.emplace(o.seed, o.monkey);
        s.driver = &*s.monkey;
    }
    if (!o.inputScript.empty()) {
        std::string error;
        s.script = InputScript::Load(o.inputScript, &error);
        if (!s.script) {
            fmt::print(stderr, "--input-script: {}\n", error);
            return 2;
        }
    }
    return 0;
}

// A run that starts in a given scene, a fight or a demo, or under a driver: the store and the
// fighters are read before the first frame.
[[gnu::noinline]] int StartElsewhere(std::unique_ptr<Session> session, bool headless) {
    Session& s = *session;
    World& world = *s.world;
    const Options& o = s.o;
    if (const int code = OpenStoreAndFighters(s, headless)) return code;

    std::string first = s.fight.Prepare(world, o.scene.empty() ? content::kFirstScene : o.scene);
    if (!world.HasScene(first)) {
        fmt::print(stderr, "unknown scene \"{}\"; the scenes are {}\n", first,
                   fmt::join(world.SceneNames(), ", "));
        return 2;
    }
    world.LoadScene(first);
    if (headless) {
        const int code = RunHeadless(s);
        EndHeadless(std::move(session));
        return code;
    }
    return RunWindow(std::move(session));
}

}  // namespace

int RunProgram(int argc, char** argv) {
    Options o;
    if (auto code = ParseOptions(argc, argv, o)) return *code;
    if (o.seedFromClock)
        fmt::print("demo seed {0} (--seed {0} replays it)\n", o.seed);
    spdlog::set_level(spdlog::level::from_str(o.logLevel));
    if (o.fights > 0) return RunFightBatch(o);
    InstallStopHandlers();

    Milestone("main");
    auto session = std::make_unique<Session>(o);
    Session& s = *session;
    if (const int code = LoadDrivers(s)) return code;

    // The window comes first: without a display the game says so once and runs headless.
    bool headless = o.headless;
    if (!headless) {
        std::string error;
        s.platform = SdlPlatform::Create(&error);
        SdlRendererOptions ro;
        ro.width = o.width;
        ro.height = o.height;
#ifdef __EMSCRIPTEN__
        if (s.platform) WebPage::PrepareCanvas();
#endif
        if (s.platform) s.renderer = SdlRenderer::Create(ro, &error);
        if (!s.renderer) {
            spdlog::warn("no display ({}); running headless", error);
            s.platform.reset();
            headless = true;
        }
    }
    Milestone("window");

    // The loading scene comes first, alone: the store (a few disk syncs), the sound device and
    // the fighters' controllers are opened on the frame after it, with or without a window.
    // Runs that start elsewhere or are driven from their first frame read the progress at once.
    const bool loadingSceneFirst = o.scene.empty() && !o.fight && !o.demo && !s.driver && !s.script;
    s.world = std::make_unique<World>(o.seed);
    World& world = *s.world;
    if (loadingSceneFirst)
        InstallEngineServices(world, std::nullopt);
    else
        InstallEngineServices(world, headless ? AudioBackendKind::Null : AudioBackendKind::Device);
    content::RegisterScenes(world);

    if (loadingSceneFirst) {
        world.holdSceneLoads = true;  // the menu needs the store and the fighters
        world.LoadScene(content::kFirstScene);
        Milestone("first scene");
        s.startPending = true;
        return headless ? RunHeadless(s) : RunWindow(std::move(session));
    }
    return StartElsewhere(std::move(session), headless);
}

}  // namespace ember::app
