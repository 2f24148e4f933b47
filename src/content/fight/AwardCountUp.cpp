/*
 * Each Update compares the source text with the one being counted, then restarts or advances a
 * real-time clock and writes the eased number into the shown text. Text that is not "X " and a
 * whole non-negative number is copied across as it stands.
 */
#include "content/fight/AwardCountUp.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/World.hpp"
#include "engine/ui/UiText.hpp"

namespace content {

using namespace ember;

void AwardCountUp::Update() {
    const UiText* from = source.Get();
    UiText* to = shown.Get();
    if (!from || !to) return;
    const long long frame = world().time().frameCount;
    // A new award, or the box shown again after being hidden: count again from 0.
    if (from->text != counted_ || frame > lastFrame_ + 1) {
        counted_ = from->text;
        elapsed_ = 0;
        numeric_ = false;
        if (counted_.rfind("X ", 0) == 0) {
            const char* begin = counted_.data() + 2;
            const char* end = counted_.data() + counted_.size();
            auto [ptr, ec] = std::from_chars(begin, end, target_);
            numeric_ = ec == std::errc{} && ptr == end && target_ >= 0;
        }
    } else {
        elapsed_ += world().time().unscaledDeltaTime;
    }
    // Stored only when both texts resolve, so a gap in updates leaves it behind and restarts the
    // count.
    lastFrame_ = frame;
    if (!numeric_) {
        to->SetText(counted_);
        return;
    }
    const float k = seconds > 0 ? std::min(1.0f, elapsed_ / seconds) : 1.0f;
    // Eased, so the last coins land slowly.
    const float eased = 1 - (1 - k) * (1 - k);
    // With a target of 200 and half the time gone, eased is 0.75 and this shows "X 150".
    to->SetText(fmt::format("X {}", static_cast<int>(std::lround(target_ * eased))));
}

}  // namespace content
