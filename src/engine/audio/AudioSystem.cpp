/*
 * Maps sources to numbered voices and drives a backend that makes the sound. Sources acquire a
 * voice, play and stop through it, and release it for reuse; PreRender then settles each frame
 * what has ended or changed volume. A voice's clip pointer marks it as occupied by a sound, and
 * its start time, on the unscaled clock, gives the play position.
 */
#include "engine/audio/AudioSystem.hpp"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/MixerAudioBackend.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "engine/core/GameObject.hpp"

namespace ember {

AudioSystem& AudioSystem::Install(World& world, AudioBackendKind kind,
                                  std::string_view fallbackDriver) {
    // A second call returns the existing system and ignores the requested kind and driver.
    if (auto* existing = world.GetSystem<AudioSystem>()) return *existing;
    std::unique_ptr<AudioBackend> backend;
    if (kind == AudioBackendKind::Device) backend = MixerAudioBackend::Open(fallbackDriver);
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    return world.AddSystem<AudioSystem>(world, std::move(backend));
}

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioBackend> backend)
    : world_(world), backend_(std::move(backend)) {}

AudioSystem::~AudioSystem() {
    for (auto& v : voices_)
        if (v.owner) {
            // Detaches the sources, so that their own Release later does nothing instead of
            // calling into a destroyed system.
            v.owner->system_ = nullptr;
            v.owner->voice_ = -1;
        }
    voices_.clear();
    backend_.reset();  // closes the mixer before the clips it points into can go
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    RefreshGains();
}

void AudioSystem::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    RefreshGains();
}

void AudioSystem::SetMuted(bool muted) {
    muted_ = muted;
    RefreshGains();
}

void AudioSystem::StopAll() {
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i)
        if (voices_[i].clip) Stop(i);
}

void AudioSystem::PreRender(World&, float) {
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
        Voice& v = voices_[i];
        if (!v.owner || !v.clip) continue;
        const AudioSource& s = *v.owner;
        // Checked before the gain, so an inactive source is cut off instead of updated. Activating
        // it again does not resume the sound, as Stop drops the clip.
        if (!s.enabled || !s.gameObject().ActiveInHierarchy()) {
            Stop(i);
            continue;
        }
        if (!IsPlaying(i)) {
            v.clip.reset();  // finished: let the clip go
            continue;
        }
        float gain = GainOf(s);
        // v.gain is the last value sent, so the backend hears about a volume only when it changes.
        if (gain != v.gain) {
            v.gain = gain;
            backend_->SetGain(i, gain);
        }
    }
    // Runs after the loop so that clips dropped just above can be freed in this same frame.
    backend_->Collect();
}

int AudioSystem::AcquireVoice(AudioSource& owner) {
    int voice;
    // Reuses the most recently released number first; the backend is asked for more room only when
    // the total grows.
    if (!freeVoices_.empty()) {
        voice = freeVoices_.back();
        freeVoices_.pop_back();
    } else {
        voice = static_cast<int>(voices_.size());
        voices_.emplace_back();
        backend_->ReserveVoices(static_cast<int>(voices_.size()));
    }
    // Replaces the whole record, so nothing of the previous owner's clip, loop flag or timing
    // carries over.
    voices_[voice] = Voice{&owner};
    return voice;
}

void AudioSystem::ReleaseVoice(int voice) {
    Stop(voice);
    // The record stays in place, since erasing it would shift the numbers other sources hold.
    voices_[voice].owner = nullptr;
    freeVoices_.push_back(voice);
}

void AudioSystem::Play(int voice, AudioClipPtr clip, bool loop) {
    Voice& v = voices_[voice];
    // Playing nothing still silences what the voice was playing before.
    if (!clip || clip->Empty()) {
        Stop(voice);
        return;
    }
    v.clip = std::move(clip);
    v.loop = loop;
    v.startedAt = world_.time().unscaledTime;
    v.gain = GainOf(*v.owner);
    backend_->Start(voice, v.clip, loop, v.gain);
}

void AudioSystem::Stop(int voice) {
    // Halts first, while the voice still holds the clip that is sounding.
    backend_->Halt(voice);
    voices_[voice].clip.reset();
}

bool AudioSystem::IsPlaying(int voice) const {
    const Voice& v = voices_[voice];
    return v.clip && backend_->Sounding(voice, Elapsed(v));
}

float AudioSystem::Time(int voice) const {
    if (!IsPlaying(voice)) return 0;
    const Voice& v = voices_[voice];
    double length = v.clip->Length();
    double t = Elapsed(v);
    // For a 2 second clip after 5 seconds, a looping voice reports 1; one that plays once is
    // capped at 2.
    return static_cast<float>(v.loop ? std::fmod(t, length) : std::min(t, length));
}

float AudioSystem::GainOf(const AudioSource& source) const {
    if (muted_) return 0;
    // With volume 0.5, master 0.8 and music 0.5, a plain source gets 0.4 and a music source 0.2. A
    // source volume of 1.5 counts as 1.
    float gain = std::clamp(source.volume, 0.0f, 1.0f) * masterVolume_;
    return source.isMusic ? gain * musicVolume_ : gain;
}

double AudioSystem::Elapsed(const Voice& v) const {
    return world_.time().unscaledTime - v.startedAt;
}

void AudioSystem::RefreshGains() {
    for (int i = 0; i < static_cast<int>(voices_.size()); ++i) {
        Voice& v = voices_[i];
        if (!v.owner || !v.clip) continue;
        // Stored as well as sent, so the next PreRender sees no difference and does not send it
        // again.
        v.gain = GainOf(*v.owner);
        backend_->SetGain(i, v.gain);
    }
}

}  // namespace ember
