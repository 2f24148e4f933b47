#pragma once

#include "engine/audio/AudioClip.hpp"

namespace content {

// Every sound of the fight scene. `charge` and `fightMusic` are seamless loops; the rest are
// one-shots that start and end in silence.
struct FightSounds {
    ember::AudioClipPtr button, tick, horn, punch, smallBall, bigBall, expSmall, expBig, whoosh,
        charge, fightMusic, knockout;
};

// Made on the first call (thread-safe) and shared by every later fight scene. The clips are
// lazy: their lengths are known at once, their samples are synthesized when first played.
const FightSounds& GetFightSounds();

// Synthesizes every fight sound on a worker thread, so a device that plays them rarely waits
// for one. Returns at once; a second call does nothing. Where there are no threads the sounds
// are made when first played.
void RenderFightSoundsInBackground();

}  // namespace content
