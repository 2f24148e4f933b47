#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ember {

// A sound held in memory: mono samples in -1..1, shared between sources and never changed once
// made. A clip may be made lazily: its length is known at once and its samples are rendered on
// first use, so a run that never plays it (headless, silent) never pays for them.
class AudioClip {
  public:
    using Renderer = std::function<std::vector<float>()>;

    std::string name;
    int sampleRate = 44100;

    static std::shared_ptr<const AudioClip> Make(std::string name, std::vector<float> samples,
                                                 int sampleRate = 44100);
    // `render` must give exactly sampleCount samples; it runs once, on the first Samples().
    static std::shared_ptr<const AudioClip> MakeLazy(std::string name, std::size_t sampleCount,
                                                     Renderer render, int sampleRate = 44100);

    std::size_t SampleCount() const { return sampleCount_; }
    float Length() const;  // seconds, without rendering
    bool Empty() const { return sampleCount_ == 0; }
    // Renders on the first call (thread-safe: a second caller waits for the first).
    const std::vector<float>& Samples() const;
    bool IsRendered() const { return rendered_.load(std::memory_order_acquire); }

    AudioClip(std::string name, int sampleRate, std::size_t sampleCount, std::vector<float> samples,
              Renderer render);

  private:
    std::size_t sampleCount_;
    mutable std::vector<float> samples_;
    mutable Renderer render_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> rendered_{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace ember
