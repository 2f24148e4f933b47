#pragma once

#include <cstdint>
#include <random>

namespace ember {

// The seeded random source of a world. Same seed, same sequence.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is
    // empty.
    int Range(int minInclusive, int maxExclusive);

  private:
    std::mt19937_64 engine_;
};

}  // namespace ember
