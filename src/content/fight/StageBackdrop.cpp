#include "content/fight/StageBackdrop.hpp"

#include <array>
#include <cmath>
#include <mutex>

#include "content/art/StagePainter.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace content {

using namespace ember;

namespace {

// 72 reference pixels per world unit: painted at the size they are drawn.
constexpr float kPixelsPerUnit = 72;

int Pixels(float units) {
    return static_cast<int>(std::lround(units * kPixelsPerUnit));
}

// Made on first use (worlds on several threads share the cache), painted when first drawn.
SpritePtr StageSprite(int stage, bool ground) {
    static std::mutex mutex;
    static std::array<SpritePtr, 2 * kStageCount> cache;
    const std::lock_guard lock(mutex);
    const int k = ((stage % kStageCount) + kStageCount) % kStageCount;
    SpritePtr& slot = cache[static_cast<std::size_t>(2 * k + (ground ? 1 : 0))];
    if (!slot) {
        auto sprite = std::make_shared<Sprite>();
        const int w = Pixels(StageBackdrop::kWidth);
        sprite->paint = [k, w, ground] {
            return ground ? PaintGround(k, w, Pixels(StageBackdrop::kGroundHeight))
                          : PaintBackground(k, w, Pixels(StageBackdrop::kSkyHeight));
        };
        sprite->pixelsPerUnit = kPixelsPerUnit;
        sprite->pivot = ground ? Vec2{0.5f, 1} : Vec2{0.5f, 0.5f};  // the floor hangs from its top
        slot = std::move(sprite);
    }
    return slot;
}

}  // namespace

void StageBackdrop::Awake() {
    if (auto* renderer = gameObject().GetComponent<SpriteRenderer>())
        renderer->sprite = StageSprite(stage, ground);
}

}  // namespace content
