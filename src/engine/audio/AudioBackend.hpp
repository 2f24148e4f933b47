#pragma once

#include <string_view>

#include "engine/audio/AudioClip.hpp"

namespace ember {

enum class AudioBackendKind {
    Null,    // no sound; sources still keep time
    Device,  // our mixer on the sound device (or SDL's dummy driver when there is none)
};

// Where the sound of an AudioSystem goes. A voice is one source's channel: voices are numbered
// from 0 and the system hands them out; starting a sound on a voice cuts off the one before.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    virtual AudioBackendKind Kind() const = 0;
    virtual std::string_view DriverName() const = 0;  // empty for the null backend

    virtual void ReserveVoices(int count) = 0;
    virtual void Start(int voice, const AudioClipPtr& clip, bool loop, float gain) = 0;
    virtual void Halt(int voice) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    // Whether the sound last started on the voice still sounds; elapsed is the loop's real time
    // since it started.
    virtual bool Sounding(int voice, double elapsed) const = 0;
    // Frees what the backend keeps for clips nobody holds any more.
    virtual void Collect() {}
};

}  // namespace ember
