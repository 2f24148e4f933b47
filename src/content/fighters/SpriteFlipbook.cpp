/*
 * Picks an image for the sprite renderer on the same object from the accumulated world time,
 * wrapping round the frame list, once on waking and then on each update.
 */
#include "content/fighters/SpriteFlipbook.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace content {

void SpriteFlipbook::Awake() {
    Update();
}

void SpriteFlipbook::Update() {
    auto* sprite = gameObject().GetComponent<ember::SpriteRenderer>();
    if (!sprite || frames.empty()) return;
    time_ += world().time().deltaTime;
    auto i = static_cast<std::size_t>(time_ * framesPerSecond) % frames.size();
    sprite->sprite = frames[i];
}

}  // namespace content
