#include "engine/audio/AudioClip.hpp"

namespace ember {

float AudioClip::Length() const {
    if (sampleRate <= 0) return 0;
    return static_cast<float>(static_cast<double>(samples.size()) / sampleRate);
}

AudioClipPtr AudioClip::Make(std::string name, std::vector<float> samples, int sampleRate) {
    return std::make_shared<const AudioClip>(
        AudioClip{std::move(name), sampleRate, std::move(samples)});
}

}  // namespace ember
