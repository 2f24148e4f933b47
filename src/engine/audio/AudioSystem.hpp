#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/core/World.hpp"

namespace ember {

class AudioSource;

// The world's audio: hands each AudioSource its own voice (a mixer channel on the device) and
// keeps the volumes of playing sources up to date. Sources reach it through
// world().GetSystem<AudioSystem>().
//
// Play times count the loop's real (unscaled) time: pausing the game with the time scale does
// not pause or stretch sound.
class AudioSystem : public WorldSystem {
  public:
    // Adds the audio system to the world, or returns the one already there. Device opens the
    // sound device; where there is none it runs on SDL's fallbackDriver (silent, real-time
    // mixing) and, if even that fails, on the null backend.
    static AudioSystem& Install(World& world, AudioBackendKind kind,
                                std::string_view fallbackDriver = "dummy");

    AudioSystem(World& world, std::unique_ptr<AudioBackend> backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // What actually runs: Null after a device that failed to open.
    AudioBackendKind Backend() const { return backend_->Kind(); }
    std::string_view DriverName() const { return backend_->DriverName(); }
    AudioBackend& backend() { return *backend_; }

    // Scale every source (music sources also by the music volume); muting keeps the clock.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }
    void SetMusicVolume(float volume);
    float MusicVolume() const { return musicVolume_; }
    void SetMuted(bool muted);
    bool Muted() const { return muted_; }

    void StopAll();
    int VoicesInUse() const { return static_cast<int>(voices_.size() - freeVoices_.size()); }

    // Stops sources whose object went inactive (or that were disabled), pushes volume changes
    // and frees converted clips nobody holds.
    void PreRender(World& world, float alpha) override;

  private:
    friend class AudioSource;

    struct Voice {
        AudioSource* owner = nullptr;
        AudioClipPtr clip;  // what the voice plays: keeps the clip's sound data alive meanwhile
        bool loop = false;
        double startedAt = 0;
        float gain = 0;
    };

    int AcquireVoice(AudioSource& owner);
    void ReleaseVoice(int voice);
    void Play(int voice, AudioClipPtr clip, bool loop);
    void Stop(int voice);
    bool IsPlaying(int voice) const;
    float Time(int voice) const;

    float GainOf(const AudioSource& source) const;
    double Elapsed(const Voice& v) const;
    void RefreshGains();

    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<int> freeVoices_;
    float masterVolume_ = 1;
    float musicVolume_ = 1;
    bool muted_ = false;
};

}  // namespace ember
