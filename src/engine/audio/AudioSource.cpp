/*
 * Ties a source to one voice of the world's audio system and forwards playback calls to it. Bind
 * acquires the voice on Awake or on a later Play, and Release gives it back. system_ and voice_
 * are set and cleared together, so a null system_ means there is no voice to use.
 */
#include "engine/audio/AudioSource.hpp"

#include <spdlog/spdlog.h>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace ember {

AudioSource::~AudioSource() {
    Release();
}

void AudioSource::Awake() {
    // Channels are handed out as sources appear, not at their first cue.
    if (playOnAwake)
        Play();
    else
        Bind(false);
}

void AudioSource::OnDestroy() {
    Release();
}

void AudioSource::Play() {
    if (!Bind(true)) return;
    system_->Play(voice_, clip, loop);
}

void AudioSource::Stop() {
    if (system_) system_->Stop(voice_);
}

bool AudioSource::isPlaying() const {
    return system_ && system_->IsPlaying(voice_);
}

float AudioSource::Time() const {
    return system_ ? system_->Time(voice_) : 0.0f;
}

// A failed lookup is not remembered, so a later Play finds a system added meanwhile. Awake without
// playOnAwake passes false, which leaves the one warning for the first Play.
bool AudioSource::Bind(bool warn) {
    if (system_) return true;
    system_ = world().GetSystem<AudioSystem>();
    if (!system_) {
        if (warn && !warnedNoSystem_)
            spdlog::warn("audio source on \"{}\": no AudioSystem in this world, staying silent",
                         gameObject().name);
        warnedNoSystem_ = warnedNoSystem_ || warn;
        return false;
    }
    voice_ = system_->AcquireVoice(*this);
    return true;
}

void AudioSource::Release() {
    // Makes the second call harmless when both OnDestroy and the destructor run.
    if (!system_) return;
    system_->ReleaseVoice(voice_);
    system_ = nullptr;
    voice_ = -1;
}

}  // namespace ember
