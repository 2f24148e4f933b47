#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ember {

// A sound held in memory: mono samples in -1..1. Content synthesizes these at start and shares
// them between sources; a clip never changes once it is shared.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;

    float Length() const;  // seconds

    static std::shared_ptr<const AudioClip> Make(std::string name, std::vector<float> samples,
                                                 int sampleRate = 44100);
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace ember
