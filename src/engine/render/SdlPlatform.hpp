#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.hpp"
#include "engine/input/Key.hpp"

namespace ember {

class World;
class PointerSink;
class SdlRenderer;

// Desktop glue over SDL: feeds keyboard, pointer and game-controller events to the world and
// the UI, and paces the loop when presenting does not wait for the display. The mouse acts as
// a finger, so pointers take one path, built on finger events.
class SdlPlatform {
  public:
    // Starts SDL video and game controllers. nullptr (with the reason) when video cannot start;
    // controllers that cannot start only log.
    static std::unique_ptr<SdlPlatform> Create(std::string* error = nullptr);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // The window whose canvas pointers land on, whose fullscreen F11 toggles, whose vsync
    // PaceFrame trusts. Null detaches it.
    void SetRenderer(SdlRenderer* renderer) { renderer_ = renderer; }

    // Starts the world's input frame, then handles every pending event: keys into
    // world.input() (repeats ignored), fingers and the mouse wheel to the sink in canvas pixels,
    // pad buttons and axes to the sink. F3 toggles debug drawing, F11 and Alt+Enter fullscreen.
    // Losing focus releases every key and pointer. False once the window is asked to close.
    bool PumpEvents(World& world, PointerSink* sink);

    // Sleeps until the next frame is due at targetHz (the display's rate when 0 or less, 60 if
    // unknown): SDL_Delay for the bulk, a spin for the last millisecond. Does nothing when the
    // renderer presents with vsync, unless its frames prove it does not really wait.
    void PaceFrame(double targetHz = 0);
    double DisplayRefreshRate() const;

    // Starts the game controller subsystem (once; later calls do nothing). Pads plugged in
    // already arrive as added devices in the next PumpEvents. Left out of Create: scanning the
    // devices would delay the first frame.
    void StartControllers();
    int ControllerCount() const { return static_cast<int>(controllers_.size()); }
    int PointersDown() const { return static_cast<int>(fingers_.size()); }

    static std::optional<Key> KeyFromScancode(SDL_Scancode code);

  private:
    SdlPlatform() = default;
    void OnKey(const SDL_KeyboardEvent& e, World& world);
    void OnFinger(const SDL_TouchFingerEvent& e, PointerSink* sink);
    void OnController(const SDL_Event& e, PointerSink* sink);
    void ReleasePointers(PointerSink* sink);
    Vec2 FingerToCanvas(float x, float y) const;
    bool VsyncHolds(std::uint64_t now);

    struct Finger {
        SDL_TouchID touch;
        SDL_FingerID finger;
        int pointerId;
        Vec2 last;
    };
    SdlRenderer* renderer_ = nullptr;
    bool controllersAsked_ = false, controllersStarted_ = false;
    std::vector<SDL_GameController*> controllers_;
    std::vector<Finger> fingers_;
    std::uint64_t nextFrame_ = 0;
    std::uint64_t lastPace_ = 0;
    double fastFrames_ = 0;  // recent share of frames far shorter than the display's
    bool vsyncDistrusted_ = false;
};

}  // namespace ember
