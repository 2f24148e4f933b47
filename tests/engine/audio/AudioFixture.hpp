#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/core/World.hpp"

// A real world with a null-backend audio system and a way to make sources with clips of a
// given length.
class AudioFixture : public ::testing::Test {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    ember::World w;
    ember::AudioSystem& audio = ember::AudioSystem::Install(w, ember::AudioBackendKind::Null);

    static ember::AudioClipPtr Clip(float seconds, const std::string& name = "tone") {
        return ember::AudioClip::Make(name,
                                      ember::synth::Tone(ember::synth::Wave::Sine, 440, seconds));
    }

    ember::AudioSource& Source(float seconds, bool loop = false,
                               const std::string& name = "speaker") {
        auto& s = w.CreateObject(name).AddComponent<ember::AudioSource>();
        s.clip = Clip(seconds);
        s.loop = loop;
        return s;
    }

    void Frame(int n = 1, float dt = kFrame) {
        for (int i = 0; i < n; ++i) w.Step(dt);
    }

    // Steps until the source stops (at most maxFrames) and returns the frames it still
    // reported playing after.
    int FramesPlaying(const ember::AudioSource& s, float dt = kFrame, int maxFrames = 1000) {
        int n = 0;
        while (n < maxFrames) {
            w.Step(dt);
            if (!s.isPlaying()) break;
            ++n;
        }
        return n;
    }
};
