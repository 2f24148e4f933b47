/*
 * Turns key events into held state plus per-frame edges; BeginFrame must run before a frame's
 * events are fed, since it clears the edges SetKey records.
 */
#include "engine/input/Input.hpp"

namespace ember {

void Input::BeginFrame() {
    pressed_.reset();
    released_.reset();
    focusLost_ = false;
}

void Input::SetKey(Key key, bool down) {
    std::size_t i = Index(key);
    if (i >= kCount || held_[i] == down) return;  // key repeat is not a new press
    held_[i] = down;
    (down ? pressed_ : released_)[i] = true;
}

void Input::ReleaseAll() {
    for (std::size_t i = 0; i < kCount; ++i)
        if (held_[i]) SetKey(static_cast<Key>(i), false);
}

void Input::LoseFocus() {
    ReleaseAll();
    focusLost_ = true;
}

void Input::Rumble(float strength, float seconds) {
    // An equal or weaker request is dropped whole, even if it would last longer.
    if (strength > rumble_.strength) rumble_ = {strength, seconds};
}

Input::RumbleRequest Input::TakeRumble() {
    const RumbleRequest r = rumble_;
    rumble_ = {};
    return r;
}

}  // namespace ember
