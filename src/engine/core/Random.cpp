/*
 * Maps raw 64-bit engine output to floats and integers; Range may draw more than once.
 */
#include "engine/core/Random.hpp"

namespace ember {

float Random::Value() {
    // A float holds integers up to 2^24 exactly; the extra step makes 1 reachable.
    constexpr std::uint64_t kSteps = 1u << 24;
    return static_cast<float>(engine_() % (kSteps + 1)) / static_cast<float>(kSteps);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, as the span can exceed an int.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = engine_();
    while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

}  // namespace ember
