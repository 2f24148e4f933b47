#include "engine/audio/NullAudioBackend.hpp"

namespace ember {

void NullAudioBackend::ReserveVoices(int count) {
    if (count > static_cast<int>(voices_.size())) voices_.resize(count);
}

void NullAudioBackend::Start(int voice, const AudioClipPtr& clip, bool loop, float) {
    ReserveVoices(voice + 1);
    voices_[voice] = {clip ? clip->Length() : 0.0, loop, true};
}

void NullAudioBackend::Halt(int voice) {
    if (voice < static_cast<int>(voices_.size())) voices_[voice].started = false;
}

bool NullAudioBackend::Sounding(int voice, double elapsed) const {
    if (voice >= static_cast<int>(voices_.size())) return false;
    const Voice& v = voices_[voice];
    // The small slack absorbs float frame times that sum to a hair under the length.
    return v.started && (v.loop || elapsed < v.length - 1e-6);
}

}  // namespace ember
