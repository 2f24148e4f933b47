/*
 * Holds a clip's samples, either given at construction or produced on demand by a renderer. For a
 * lazy clip, rendered_ says whether samples_ is filled, and the mutex covers each change between
 * the two states. Samples can render again after a release, while released_ turns Prepare into a
 * no-op from then on.
 */
#include "engine/audio/AudioClip.hpp"

namespace ember {

AudioClip::AudioClip(std::string name_, int sampleRate_, std::size_t sampleCount,
                     std::vector<float> samples, Renderer render)
    : name(std::move(name_)),
      sampleRate(sampleRate_),
      sampleCount_(sampleCount),
      samples_(std::move(samples)),
      render_(std::move(render)),
      rendered_(!render_) {}

// Divides in double and narrows at the end: 22050 samples at 44100 Hz give 0.5.
float AudioClip::Length() const {
    if (sampleRate <= 0) return 0;
    return static_cast<float>(static_cast<double>(sampleCount_) / sampleRate);
}

const std::vector<float>& AudioClip::Samples() const {
    // The first check avoids the lock once rendered; the second catches a thread that waited while
    // another rendered. The renderer runs with the mutex held, so it must not ask this clip for
    // its samples.
    if (!IsRendered()) {
        std::lock_guard lock(mutex_);
        if (!IsRendered()) {
            samples_ = render_();
            rendered_.store(true, std::memory_order_release);
        }
    }
    return samples_;
}

void AudioClip::Prepare() const {
    if (IsRendered()) return;
    std::lock_guard lock(mutex_);
    if (released_ || IsRendered()) return;
    samples_ = render_();
    rendered_.store(true, std::memory_order_release);
}

void AudioClip::ReleaseSamples() const {
    if (!render_) return;
    std::lock_guard lock(mutex_);
    rendered_.store(false, std::memory_order_release);
    released_ = true;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<float>().swap(samples_);
}

std::vector<float> AudioClip::TakeSamples() const {
    if (!render_) return samples_;
    std::lock_guard lock(mutex_);
    // When nothing is held, the fresh render goes straight to the caller without being stored.
    std::vector<float> taken = IsRendered() ? std::move(samples_) : render_();
    std::vector<float>().swap(samples_);
    rendered_.store(false, std::memory_order_release);
    released_ = true;
    return taken;
}

AudioClipPtr AudioClip::Make(std::string name, std::vector<float> samples, int sampleRate) {
    const std::size_t count = samples.size();
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, count, std::move(samples),
                                             nullptr);
}

AudioClipPtr AudioClip::MakeLazy(std::string name, std::size_t sampleCount, Renderer render,
                                 int sampleRate) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, sampleCount,
                                             std::vector<float>{}, std::move(render));
}

}  // namespace ember
