#pragma once

#include "engine/audio/AudioClip.hpp"

namespace content {

// Every sound of the fight scene. `charge` and `fightMusic` are seamless loops; the rest are
// one-shots that start and end in silence.
struct FightSounds {
    ember::AudioClipPtr button, tick, horn, punch, smallBall, bigBall, expSmall, expBig, whoosh,
        charge, fightMusic;
};

// Synthesized on the first call (thread-safe) and shared by every later fight scene.
const FightSounds& GetFightSounds();

}  // namespace content
