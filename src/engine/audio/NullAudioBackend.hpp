#pragma once

#include <vector>

#include "engine/audio/AudioBackend.hpp"

namespace ember {

// Plays nothing, but a voice sounds for its clip's length (a looping one until halted), so game
// rules that ask whether a cue is still playing behave the same headless.
class NullAudioBackend : public AudioBackend {
  public:
    AudioBackendKind Kind() const override { return AudioBackendKind::Null; }
    std::string_view DriverName() const override { return {}; }

    void ReserveVoices(int count) override;
    void Start(int voice, const AudioClipPtr& clip, bool loop, float gain) override;
    void Halt(int voice) override;
    void SetGain(int, float) override {}
    bool Sounding(int voice, double elapsed) const override;

  private:
    struct Voice {
        double length = 0;
        bool loop = false;
        bool started = false;
    };
    std::vector<Voice> voices_;
};

}  // namespace ember
