#pragma once

#include <bitset>

#include "engine/input/Key.hpp"

namespace ember {

// Keyboard state of the current frame: held, pressed this frame, released this frame.
// The platform (SDL events in a window, a script in headless runs) feeds it before each step.
class Input {
  public:
    // Starts a new frame: forgets this frame's presses and releases, keeps what is held.
    void BeginFrame();
    void SetKey(Key key, bool down);
    void ReleaseAll();  // e.g. when the window loses focus
    // The player left: the window lost focus or the app went to the background. Releases
    // every key; FocusLost() reads true for the rest of this frame.
    void LoseFocus();
    bool FocusLost() const { return focusLost_; }

    bool GetKey(Key key) const { return held_[Index(key)]; }
    bool GetKeyDown(Key key) const { return pressed_[Index(key)]; }
    bool GetKeyUp(Key key) const { return released_[Index(key)]; }
    bool AnyKeyHeld() const { return held_.any(); }
    // Some key is held, or was pressed or released this frame.
    bool AnyKeyActivity() const { return (held_ | pressed_ | released_).any(); }

    // Asks the platform to shake the pads: strength 0..1 for `seconds`. The strongest request
    // of a frame wins; the platform takes it (and clears it) when it next reads input.
    void Rumble(float strength, float seconds);
    struct RumbleRequest {
        float strength = 0, seconds = 0;
    };
    RumbleRequest TakeRumble();

  private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static constexpr std::size_t kCount = static_cast<std::size_t>(Key::Count);
    std::bitset<kCount> held_, pressed_, released_;
    bool focusLost_ = false;
    RumbleRequest rumble_;
};

}  // namespace ember
