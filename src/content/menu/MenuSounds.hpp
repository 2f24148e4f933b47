#pragma once

#include "engine/audio/AudioClip.hpp"

namespace content {

// The menu scene's own sounds; the button click is the fight scene's, so both scenes sound
// alike. `music` is a seamless loop.
struct MenuSounds {
    ember::AudioClipPtr select, music;
};

// Made on the first call and shared by every later menu scene; the clips are lazy (synthesized
// when a device first plays them).
const MenuSounds& GetMenuSounds();

}  // namespace content
