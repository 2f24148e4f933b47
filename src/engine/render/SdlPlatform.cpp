/*
 * Turns SDL's event queue into engine input and holds the main loop to a steady rate. PumpEvents
 * hands out the last frame's rumble, opens a new input frame, then drains the queue: keys go to
 * the world, while fingers, wheel and pads go to the sink. The list of held fingers ties SDL's
 * touch and finger ids to small pointer ids, and a loss of focus empties it. PaceFrame belongs
 * once per loop turn, since it judges vsync by the time between its own calls. An attached
 * renderer supplies the window, the canvas mapping and the vsync claim.
 */
#include "engine/render/SdlPlatform.hpp"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/World.hpp"
#include "engine/input/PointerSink.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SdlRenderer.hpp"

#ifdef __EMSCRIPTEN__
// A phone's motor has one strength: a stronger rumble buzzes longer instead.
EM_JS(void, ember_vibrate, (int ms), {
    if (navigator.vibrate) navigator.vibrate(ms);
});
#endif

namespace ember {

namespace {

// Buttons with no engine counterpart, such as the stick clicks, give nullopt, and OnController
// then drops the event.
std::optional<GamepadButton> PadButtonFrom(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        default:
            return std::nullopt;
    }
}

std::optional<GamepadAxis> PadAxisFrom(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return GamepadAxis::RightTrigger;
        default:
            return std::nullopt;
    }
}

}  // namespace

// The three range checks add an offset, so Key must list A to Z, Num1 to Num9 and F1 to F12
// without gaps and in SDL's order: SDL_SCANCODE_C is two past A and becomes Key::A + 2. Zero has
// its own case because SDL places it after 9.
std::optional<Key> SdlPlatform::KeyFromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        case SDL_SCANCODE_0:
            return Key::Num0;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return Key::Enter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_AC_BACK:
            return Key::AppBack;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        default:
            return std::nullopt;
    }
}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(std::string* error) {
    // The mouse reports as a finger too, so the UI has a single pointer path.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::string why = std::string("SDL video could not start: ") + SDL_GetError();
        spdlog::error("{}", why);
        if (error) *error = why;
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SdlPlatform>(new SdlPlatform());
}

void SdlPlatform::StartControllers() {
    if (controllersAsked_) return;
    // Set before the attempt, so a failed start is neither retried nor logged again.
    controllersAsked_ = true;
    controllersStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!controllersStarted_) spdlog::warn("game controllers unavailable: {}", SDL_GetError());
}

SdlPlatform::~SdlPlatform() {
    // Pads are closed while their subsystem is still running. SDL counts subsystem starts, so the
    // video quit below gives back only the one Create made and leaves the renderer's own in place.
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    if (controllersStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// --- Events --------------------------------------------------------------------------------

bool SdlPlatform::PumpEvents(World& world, PointerSink* sink) {
    // What the last frame asked of the pads; a pad without a motor just says no.
    if (const Input::RumbleRequest r = world.input().TakeRumble(); r.strength > 0) {
        // Both motors get the same level. The clamp keeps the product within 16 bits: strength 0.5
        // gives 32767, and anything from 1 up gives 65535.
        const auto level = static_cast<Uint16>(std::clamp(r.strength, 0.0f, 1.0f) * 0xFFFF);
        const auto ms = static_cast<Uint32>(std::max(0.0f, r.seconds) * 1000);
        for (SDL_GameController* c : controllers_) SDL_GameControllerRumble(c, level, level, ms);
#ifdef __EMSCRIPTEN__
        // 200 ms at strength 0.5 becomes a 100 ms buzz, and a very weak or short request still
        // gets 10 ms.
        ember_vibrate(std::max(10, static_cast<int>(std::lround(ms * std::min(r.strength, 1.0f)))));
#endif
    }
    world.input().BeginFrame();
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // The loop carries on after a quit, so events queued behind it are still
                // delivered.
                open = false;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                OnKey(e.key, world);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                OnFinger(e.tfinger, sink);
                break;
            case SDL_MOUSEWHEEL:
                // Wheel events that SDL marks as coming from touch are skipped.
                if (sink && e.wheel.which != SDL_TOUCH_MOUSEID) {
                    int mx = 0, my = 0;
                    // The mouse position comes in window points, unlike finger events, so it needs
                    // the renderer's mapping. With no renderer attached it is passed on unmapped.
                    SDL_GetMouseState(&mx, &my);
                    float dy = e.wheel.preciseY;
                    // A flipped wheel reports the opposite sign; negating it gives the sink one
                    // convention.
                    if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
                    const Vec2 at = renderer_
                                        ? renderer_->WindowToCanvas(mx, my)
                                        : Vec2{static_cast<float>(mx), static_cast<float>(my)};
                    sink->Wheel(at, dy);
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    // Nothing stays held while the player is elsewhere, and the game hears of it.
                    world.input().LoseFocus();
                    ReleasePointers(sink);
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                world.input().LoseFocus();
                ReleasePointers(sink);
                break;
            case SDL_CONTROLLERDEVICEADDED:
            case SDL_CONTROLLERDEVICEREMOVED:
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
            case SDL_CONTROLLERAXISMOTION:
                OnController(e, sink);
                break;
            default:
                break;  // mouse buttons and motion arrive again as finger events
        }
    }
    return open;
}

void SdlPlatform::OnKey(const SDL_KeyboardEvent& e, World& world) {
    if (e.repeat) return;
    const bool down = e.type == SDL_KEYDOWN;
    const SDL_Scancode code = e.keysym.scancode;
    const bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    // Press and release are both swallowed, but only the press toggles, so one stroke switches
    // once.
    if (enter && (e.keysym.mod & KMOD_ALT)) {
        if (down && renderer_) renderer_->ToggleFullscreen();
        return;  // the game does not see Alt+Enter as Enter
    }
    if (down && code == SDL_SCANCODE_F3)
        if (auto* system = world.GetSystem<RenderSystem>()) system->debugDraw = !system->debugDraw;
    if (down && code == SDL_SCANCODE_F11 && renderer_) renderer_->ToggleFullscreen();
    // F3 and F11 get this far too, so the world sees them as keys besides their effect here.
    if (auto key = KeyFromScancode(code)) world.input().SetKey(*key, down);
}

Vec2 SdlPlatform::FingerToCanvas(float x, float y) const {
    // SDL's renderer has already mapped finger events from the window onto its logical canvas
    // (letterbox included, touches on the bars held at the nearest edge): x, y are fractions
    // of the 1280x720 canvas by now.
    return {x * Camera::kCanvasWidth, y * Camera::kCanvasHeight};
}

void SdlPlatform::OnFinger(const SDL_TouchFingerEvent& e, PointerSink* sink) {
    const Vec2 at = FingerToCanvas(e.x, e.y);
    // A finger is matched on device and finger id together, since two touch devices may use the
    // same finger id.
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
        return f.touch == e.touchId && f.finger == e.fingerId;
    });
    if (e.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return;  // already down: a duplicate
        // With pointers 0 and 2 down, the next finger gets 1.
        int id = 0;  // the lowest id not in use, so ids stay small and reusable
        while (std::any_of(fingers_.begin(), fingers_.end(),
                           [&](const Finger& f) { return f.pointerId == id; }))
            ++id;
        fingers_.push_back({e.touchId, e.fingerId, id, at});
        if (sink) sink->PointerDown(id, at);
        return;
    }
    if (it == fingers_.end()) return;  // moves and lifts of fingers we never saw go down
    it->last = at;
    // The id is copied first because erase invalidates the iterator. Erasing before the sink is
    // called means PointersDown no longer counts this finger while PointerUp runs.
    const int id = it->pointerId;
    if (e.type == SDL_FINGERUP) fingers_.erase(it);
    if (!sink) return;
    if (e.type == SDL_FINGERMOTION)
        sink->PointerMove(id, at);
    else
        sink->PointerUp(id, at);
}

// Lifts each held finger at its last known place. The list is emptied before the sink is called,
// and a real lift arriving later finds no entry in OnFinger, so the sink does not get a second
// PointerUp.
void SdlPlatform::ReleasePointers(PointerSink* sink) {
    std::vector<Finger> held;
    held.swap(fingers_);
    if (sink)
        for (const Finger& f : held) sink->PointerUp(f.pointerId, f.last);
}

void SdlPlatform::OnController(const SDL_Event& e, PointerSink* sink) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which is a device index; for a removed one it is an instance
            // id. That is why removal compares against the joystick's instance id.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                controllers_.push_back(c);
                spdlog::info("game controller connected: {}",
                             SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "unnamed");
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            std::erase_if(controllers_, [&](SDL_GameController* c) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) != e.cdevice.which)
                    return false;
                // Closed only after its id has been read, and dropped from the list in the same
                // pass, so no closed handle is left for rumble or the destructor.
                SDL_GameControllerClose(c);
                return true;
            });
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto b = PadButtonFrom(e.cbutton.button); b && sink)
                sink->PadButton(*b, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            // SDL axes run from -32768 to 32767, so the lowest value would land just below -1
            // without the clamp. Triggers start at 0 and give 0 to 1.
            if (auto a = PadAxisFrom(e.caxis.axis); a && sink)
                sink->PadAxis(*a, std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f));
            break;
        default:
            break;
    }
}

// --- Pacing --------------------------------------------------------------------------------

double SdlPlatform::DisplayRefreshRate() const {
    int display = 0;
    // SDL returns a negative index on failure; the first display stands in for it.
    if (renderer_) display = std::max(0, SDL_GetWindowDisplayIndex(renderer_->Window()));
    SDL_DisplayMode mode{};
    // A refresh rate of 0 means SDL does not know it, so that case falls through to 60 as well.
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

// Returns whether presenting can be relied on to pace this frame. Once distrust sets in it stays
// for the life of the object, and PaceFrame does the timing from then on.
bool SdlPlatform::VsyncHolds(std::uint64_t now) {
    if (vsyncDistrusted_) return false;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    if (lastPace_ != 0) {
        // Some drivers accept vsync and then do not wait: watch for frames far too short.
        const double interval = (now - lastPace_) / freq;
        // At 60 Hz a frame under about 8.3 ms counts as fast.
        const bool fast = interval < 0.5 / DisplayRefreshRate();
        // A moving average in which each frame weighs 5%. From zero it takes 32 fast frames in a
        // row to pass 0.8, so a few short frames do not end the trust in vsync.
        fastFrames_ = fastFrames_ * 0.95 + (fast ? 0.05 : 0.0);
        if (fastFrames_ > 0.8) {
            vsyncDistrusted_ = true;
            spdlog::warn("the renderer reports vsync but does not wait for it; pacing frames");
            return false;
        }
    }
    lastPace_ = now;
    return true;
}

void SdlPlatform::PaceFrame(double targetHz) {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // The order matters: frames are timed only when the renderer claims vsync. While that claim
    // holds, targetHz has no effect.
    if (renderer_ && renderer_->HasVsync() && VsyncHolds(now)) return;

    const double hz = targetHz > 0 ? targetHz : DisplayRefreshRate();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto period = static_cast<std::uint64_t>(freq / hz);
    // Keep a steady beat; after a stall (or on the first frame) start a new one from now.
    if (nextFrame_ == 0 || now > nextFrame_ + period) nextFrame_ = now;
    // The deadline moves on from the previous one, not from now, so small delays do not add up. At
    // 60 Hz, a call 5 ms past the last deadline waits about 11.7 ms; one 20 ms past it has started
    // a new beat and waits the full 16.7 ms.
    nextFrame_ += period;
    for (;;) {
        const std::uint64_t t = SDL_GetPerformanceCounter();
        if (t >= nextFrame_) break;
        const double msLeft = (nextFrame_ - t) * 1000.0 / freq;
        // SDL_Delay can oversleep, so it is asked for at least 1 ms less than remains: 10.5 ms
        // left sleeps 9. With 2 ms or less to go, the loop just rereads the counter.
        if (msLeft > 2.0) SDL_Delay(static_cast<Uint32>(msLeft - 1.0));
    }
}

}  // namespace ember
