/*
 * Feeds made-up SDL events through the platform layer and checks what reaches the game: key state
 * in the world's input, pointer and wheel calls on a sink, the debug switch and the loss of focus.
 * A test pushes events onto SDL's queue, which does nothing until Pump handles them all as one
 * frame, and then inspects the results. Press and release flags last for that one pump. The
 * remaining tests cover the frame pacing and the start and stop of the controller subsystem.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SdlTestSupport.hpp"
#include "engine/core/World.hpp"
#include "engine/input/PointerSink.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SdlPlatform.hpp"
#include "engine/render/SdlRenderer.hpp"

using namespace ember;
using ember::test::ScopedVideoDriver;

namespace {

// Writes every call into one list, so a test can check the order and number of calls as well as
// their contents.
struct RecordingSink : PointerSink {
    struct Call {
        std::string what;
        // Holds the pointer id for down, move and up, but the wheel's amount cut to a whole number
        // for the wheel, and the button or axis for a pad.
        int id;
        Vec2 at;
    };
    std::vector<Call> calls;
    void PointerDown(int id, Vec2 p) override { calls.push_back({"down", id, p}); }
    void PointerMove(int id, Vec2 p) override { calls.push_back({"move", id, p}); }
    void PointerUp(int id, Vec2 p) override { calls.push_back({"up", id, p}); }
    void Wheel(Vec2 p, float dy) override { calls.push_back({"wheel", static_cast<int>(dy), p}); }
    void PadButton(GamepadButton b, bool down) override {
        calls.push_back({down ? "pad down" : "pad up", static_cast<int>(b), {}});
    }
    // The axis value has no field of its own and travels in the x of the position.
    void PadAxis(GamepadAxis a, float v) override {
        calls.push_back({"axis", static_cast<int>(a), {v, 0}});
    }
};

// A platform with a 1280x720 software window on the dummy driver, and a world to feed.
class SdlPlatformTest : public ::testing::Test {
  protected:
    // The platform comes first, then the renderer whose window it is told about. A failed
    // assertion ends the set-up early, leaving the later members empty.
    void SetUp() override {
        platform = SdlPlatform::Create();
        ASSERT_TRUE(platform);
        SdlRendererOptions options;
        options.software = true;
        renderer = SdlRenderer::Create(options);
        ASSERT_TRUE(renderer);
        platform->SetRenderer(renderer.get());
        RenderSystem::Install(world);
        Pump();  // drop whatever the window's creation queued
        sink.calls.clear();
    }
    // Lets go in the reverse order of SetUp. Both resets do nothing on an empty pointer, so a test
    // may already have released them itself.
    void TearDown() override {
        renderer.reset();
        platform.reset();
    }

    // Handles all the queued events as one frame and returns false once a quit has been asked for.
    bool Pump() { return platform->PumpEvents(world, &sink); }
    // Only queues the event, so it has no effect before the next Pump. SDL copies the event, which
    // is why a local one will do.
    void SendKey(SDL_Scancode code, bool down, bool repeat = false, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    // The position is given as SDL gives it, as fractions of the window from 0 to 1 and not in
    // pixels.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 3;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }

    // Declared first, so it is constructed before the other members and destroyed after them: the
    // video driver is chosen before SDL starts and stays chosen until everything using it is gone.
    ScopedVideoDriver driver{"dummy"};
    World world;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<SdlRenderer> renderer;
    RecordingSink sink;
};

}  // namespace

TEST_F(SdlPlatformTest, KeysFeedInputWithoutRepeatsAndF3TogglesDebugDraw) {
    SendKey(SDL_SCANCODE_D, true);
    SendKey(SDL_SCANCODE_SPACE, true);
    SendKey(SDL_SCANCODE_SPACE, false);  // tapped within one frame
    ASSERT_TRUE(Pump());
    EXPECT_TRUE(world.input().GetKeyDown(Key::D));
    // Both edges must survive a press and release in the same pump, although the key is no longer
    // held at the end; otherwise a quick tap would be lost.
    EXPECT_TRUE(world.input().GetKeyDown(Key::Space));
    EXPECT_TRUE(world.input().GetKeyUp(Key::Space));
    EXPECT_FALSE(world.input().GetKey(Key::Space));

    SendKey(SDL_SCANCODE_D, true, /*repeat=*/true);
    Pump();
    EXPECT_TRUE(world.input().GetKey(Key::D));
    EXPECT_FALSE(world.input().GetKeyDown(Key::D)) << "a key repeat is not a press";

    SendKey(SDL_SCANCODE_D, false);
    Pump();
    EXPECT_TRUE(world.input().GetKeyUp(Key::D));

    auto& system = *world.GetSystem<RenderSystem>();
    SendKey(SDL_SCANCODE_F3, true);
    // The release is sent too, to show that only the press flips the switch: were both to count,
    // it would be off again here.
    SendKey(SDL_SCANCODE_F3, false);
    Pump();
    EXPECT_TRUE(system.debugDraw);
    SendKey(SDL_SCANCODE_F3, true);
    Pump();
    EXPECT_FALSE(system.debugDraw);

    SendKey(SDL_SCANCODE_RETURN, true, false, KMOD_LALT);
    Pump();
    EXPECT_FALSE(world.input().GetKeyDown(Key::Enter)) << "Alt+Enter is for the window";
}

// Letters, digits and function keys are tested at the ends of their runs. Zero has its own case
// because SDL numbers it after 9. An empty optional stands for a scancode with no game key.
TEST_F(SdlPlatformTest, ScancodesMapOntoGameKeys) {
    struct Case {
        SDL_Scancode code;
        std::optional<Key> key;
    } cases[] = {
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_1, Key::Num1},
        {SDL_SCANCODE_9, Key::Num9},
        {SDL_SCANCODE_0, Key::Num0},
        {SDL_SCANCODE_F1, Key::F1},
        {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_KP_ENTER, Key::Enter},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_AC_BACK, Key::AppBack},
        {SDL_SCANCODE_LSHIFT, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlPlatform::KeyFromScancode(c.code), c.key) << SDL_GetScancodeName(c.code);
}

// Fractions scale to the 1280x720 canvas: (0.5, 0.25) becomes (640, 180) and (0.1, 0.9) becomes
// (128, 648). Five events give four calls, as the motion of the unknown finger is dropped.
TEST_F(SdlPlatformTest, FingersBecomePointersInCanvasPixels) {
    Finger(SDL_FINGERDOWN, 11, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 12, 0.1f, 0.9f);
    Finger(SDL_FINGERMOTION, 11, 0.75f, 0.25f);
    Finger(SDL_FINGERUP, 11, 0.75f, 0.5f);
    Finger(SDL_FINGERMOTION, 99, 0.2f, 0.2f);  // never went down: ignored
    Pump();
    ASSERT_EQ(sink.calls.size(), 4u);
    EXPECT_EQ(sink.calls[0].what, "down");
    EXPECT_EQ(sink.calls[0].id, 0);
    EXPECT_NEAR(sink.calls[0].at.x, 640, 0.5f);
    EXPECT_NEAR(sink.calls[0].at.y, 180, 0.5f);
    EXPECT_EQ(sink.calls[1].id, 1) << "a second finger gets its own id";
    EXPECT_NEAR(sink.calls[1].at.x, 128, 0.5f);
    EXPECT_NEAR(sink.calls[1].at.y, 648, 0.5f);
    EXPECT_EQ(sink.calls[2].what, "move");
    EXPECT_NEAR(sink.calls[2].at.x, 960, 0.5f);
    EXPECT_EQ(sink.calls[3].what, "up");
    EXPECT_EQ(sink.calls[3].id, 0);

    sink.calls.clear();
    // Finger 12 is still down and keeps id 1, so the new finger gets the id 0 that finger 11 gave
    // back.
    Finger(SDL_FINGERDOWN, 13, 0.3f, 0.3f);
    Pump();
    EXPECT_EQ(sink.calls.at(0).id, 0) << "freed ids are reused";

    // Synthetic mouse events made from touches are not a second pointer.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks mouse events it derives from touches with this id; without the filter one tap
    // would arrive as two pointers.
    click.button.which = SDL_TOUCH_MOUSEID;
    click.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&click);
    sink.calls.clear();
    Pump();
    EXPECT_TRUE(sink.calls.empty());
}

// The canvas keeps its scale of 1 in the 920 px high window, leaving (920 - 720) / 2 = 100 px
// above and below. A canvas y is therefore the window y less 100: 460 gives 360. The touch at 50
// would give -50 and is held at the edge, 0.
TEST_F(SdlPlatformTest, LetterboxedWindowMapsFingersOntoTheCanvas) {
    SDL_SetWindowSize(renderer->Window(), 1280, 920);  // 100 px bars above and below
    Pump();
    sink.calls.clear();
    struct Case {
        float windowY;
        float canvasY;
    } cases[] = {{100, 0}, {460, 360}, {280, 180}, {820, 720}, {50, 0}};  // the last on a bar
    SDL_FingerID finger = 1;
    for (const Case& c : cases) {
        Finger(SDL_FINGERDOWN, finger, 0.25f, c.windowY / 920);
        // The id goes up only after the release has used it, so each pair belongs to one finger
        // and the next case gets a new one.
        Finger(SDL_FINGERUP, finger++, 0.25f, c.windowY / 920);
    }
    Pump();
    ASSERT_EQ(sink.calls.size(), 2 * std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Every case makes a down and an up, so the down of case i is call 2 * i.
        EXPECT_NEAR(sink.calls[2 * i].at.x, 320, 0.5f);
        EXPECT_NEAR(sink.calls[2 * i].at.y, cases[i].canvasY, 0.5f)
            << "window y " << cases[i].windowY;
    }

    // The wheel reports where the mouse is, mapped the same way.
    SDL_WarpMouseInWindow(renderer->Window(), 640, 460);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.preciseY = 1;
    SDL_PushEvent(&wheel);
    sink.calls.clear();
    Pump();
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0].what, "wheel");
    // This is the wheel's amount, which the sink stores in the id, not a pointer.
    EXPECT_EQ(sink.calls[0].id, 1);
    EXPECT_NEAR(sink.calls[0].at.y, 360, 0.5f);
}

TEST_F(SdlPlatformTest, LosingFocusReleasesKeysAndPointersAndQuitEndsTheLoop) {
    SendKey(SDL_SCANCODE_LEFT, true);
    Finger(SDL_FINGERDOWN, 5, 0.1f, 0.1f);
    Finger(SDL_FINGERDOWN, 6, 0.9f, 0.9f);
    Pump();
    ASSERT_TRUE(world.input().GetKey(Key::Left));
    EXPECT_EQ(platform->PointersDown(), 2);
    sink.calls.clear();

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // The event names the window it belongs to, as a real one would.
    focus.window.windowID = SDL_GetWindowID(renderer->Window());
    SDL_PushEvent(&focus);
    EXPECT_TRUE(Pump());
    EXPECT_FALSE(world.input().GetKey(Key::Left));
    EXPECT_TRUE(world.input().GetKeyUp(Key::Left));
    // One release for each finger that was down, so nothing in the game stays pressed while real
    // releases go elsewhere.
    ASSERT_EQ(sink.calls.size(), 2u);
    EXPECT_EQ(sink.calls[0].what, "up");
    EXPECT_EQ(sink.calls[1].what, "up");
    EXPECT_EQ(platform->PointersDown(), 0);
    EXPECT_TRUE(world.input().FocusLost()) << "the game hears of it and may pause";
    Pump();
    EXPECT_FALSE(world.input().FocusLost()) << "for one frame";

    // Going to the background (a phone) and minimising tell the game the same.
    for (bool background : {true, false}) {
        // No pump comes between the two rounds. The flag lasts for one pump, so in the second
        // round it must come from the minimise event and not be left over from the first.
        SDL_Event away{};
        away.type = background ? SDL_APP_WILLENTERBACKGROUND : SDL_WINDOWEVENT;
        if (!background) {
            away.window.event = SDL_WINDOWEVENT_MINIMIZED;
            away.window.windowID = SDL_GetWindowID(renderer->Window());
        }
        SDL_PushEvent(&away);
        Pump();
        EXPECT_TRUE(world.input().FocusLost()) << (background ? "background" : "minimised");
    }

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(Pump());
}

TEST_F(SdlPlatformTest, PacingHoldsTheLoopToTheTargetRate) {
    // Keeps a steady beat: ten paced frames at 200 Hz take about 50 ms.
    platform->PaceFrame(200);
    const Uint64 start = SDL_GetPerformanceCounter();
    for (int i = 0; i < 10; ++i) platform->PaceFrame(200);
    const double seconds =
        static_cast<double>(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
    // Ten frames of 5 ms make 50 ms, and the bound allows a little less. There is no upper bound,
    // because a busy machine may take longer.
    EXPECT_GE(seconds, 0.045);
    EXPECT_GT(platform->DisplayRefreshRate(), 0);
}

// The pads' subsystem (a device scan) is not started with the window but when asked, once,
// and stops with the platform.
TEST_F(SdlPlatformTest, ControllersStartWhenAskedOnceAndStopWithThePlatform) {
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    platform->StartControllers();
    platform->StartControllers();
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    EXPECT_TRUE(Pump());
    // The renderer goes first, as in TearDown, which later finds both pointers empty.
    renderer.reset();
    platform.reset();
    // SDL counts how often a subsystem is started. Had the second call started it again, a single
    // stop would leave it running and this mask would not be zero.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "started twice, stopped once";
}
