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
// first use, so a run that never plays it (headless, silent) never pays for them. A lazy clip may
// also let its samples go once the mixer holds its own copy; they are rendered again if asked.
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
    // Renders when not held (thread-safe: a second caller waits for the first).
    const std::vector<float>& Samples() const;
    bool IsRendered() const { return rendered_.load(std::memory_order_acquire); }
    // Renders ahead of use, unless the samples were made once already and let go since.
    void Prepare() const;
    // Frees a lazy clip's samples (a made clip keeps its own). Nobody may be reading them.
    void ReleaseSamples() const;
    // A lazy clip's samples handed over (rendered first if not held), let go here as by
    // ReleaseSamples; a made clip gives a copy.
    std::vector<float> TakeSamples() const;
    bool IsLazy() const { return static_cast<bool>(render_); }

    AudioClip(std::string name, int sampleRate, std::size_t sampleCount, std::vector<float> samples,
              Renderer render);

  private:
    std::size_t sampleCount_;
    mutable std::vector<float> samples_;
    Renderer render_;
    mutable std::mutex mutex_;
    mutable bool released_ = false;  // under mutex_
    mutable std::atomic<bool> rendered_{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace ember
