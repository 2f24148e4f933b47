#pragma once

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

namespace ember {

class AudioSystem;

// Plays one clip at a time on its own voice of the world's AudioSystem. A source stops when its
// object is destroyed, goes inactive or the source is disabled. Without an AudioSystem in the
// world it stays silent and never reports playing.
class AudioSource : public Component {
  public:
    AudioClipPtr clip;
    bool loop = false;     // read when Play starts the clip
    float volume = 1;      // 0..1, followed while playing
    bool isMusic = false;  // scaled by the system's music volume too
    bool playOnAwake = false;

    ~AudioSource() override;
    void Awake() override;
    void OnDestroy() override;

    // Starts clip from the beginning, cutting off whatever this source was playing.
    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip (wrapping when looping); 0 when not playing.
    float Time() const;

  private:
    friend class AudioSystem;
    bool Bind(bool warn);
    void Release();

    AudioSystem* system_ = nullptr;  // the system outlives every object of its world
    int voice_ = -1;
    bool warnedNoSystem_ = false;
};

}  // namespace ember
