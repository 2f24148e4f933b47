/*
 * Registers a sprite component with the render system and works out where its picture lands on the
 * canvas. Awake stores the system pointer, which Unregister uses and clears. ScreenQuad combines
 * transform, sprite and camera into a rectangle, pivot, flips and angle, or gives nothing when
 * there is no drawable area.
 */
#include "engine/render/SpriteRenderer.hpp"

#include <atomic>
#include <cmath>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"

namespace ember {

SpriteRenderer::~SpriteRenderer() {
    Unregister();
}

void SpriteRenderer::Awake() {
    system_ = world().GetSystem<RenderSystem>();
    if (system_) {
        system_->Register(*this);
        return;
    }
    static std::atomic<bool> warned{false};
    // exchange returns the old value, so only the first sprite without a system logs.
    if (!warned.exchange(true))
        spdlog::warn(
            "sprite on \"{}\" will not be drawn: install the RenderSystem before "
            "building objects",
            gameObject().name);
}

void SpriteRenderer::OnDestroy() {
    Unregister();
}

// Reached from both OnDestroy and the destructor; clearing system_ turns the second call into a
// no-op.
void SpriteRenderer::Unregister() {
    if (system_) system_->Unregister(*this);
    system_ = nullptr;
}

bool SpriteRenderer::IsMirrored() const {
    return transform().LossyScale().x < 0;
}

bool SpriteRenderer::ShouldDraw() const {
    return visible && enabled && sprite && sprite->HasPicture() && color.a > 0 &&
           !gameObject().IsBeingDestroyed() && gameObject().ActiveInHierarchy();
}

std::optional<SpriteRenderer::Quad> SpriteRenderer::ScreenQuad(const Camera& camera) const {
    if (!sprite || sprite->pixelsPerUnit <= 0) return std::nullopt;
    const std::shared_ptr<Image>& picture = sprite->Picture();
    if (!picture) return std::nullopt;
    const Transform& t = transform();
    const Vec3 scale = t.LossyScale();
    const float ppu = camera.PixelsPerUnit() / sprite->pixelsPerUnit;
    Quad q;
    q.image = picture;
    q.flipX = scale.x < 0;
    q.flipY = scale.y < 0;
    // Size stays positive because the sign lives in flipX: 32 pixels at ppu 2 and x scale -1.5
    // give 96.
    q.rect.w = picture->Width() * ppu * std::fabs(scale.x);
    q.rect.h = picture->Height() * ppu * std::fabs(scale.y);
    if (q.rect.w <= 0 || q.rect.h <= 0) return std::nullopt;
    // The pivot is measured from the bottom-left of the image as painted; a flip moves it.
    const float px = q.flipX ? 1 - sprite->pivot.x : sprite->pivot.x;
    // Canvas y grows downwards, so pivot.y 0.25 lies 0.75 of the height below the top, or 0.25
    // when flipped.
    const float py = q.flipY ? sprite->pivot.y : 1 - sprite->pivot.y;
    q.pivot = {px * q.rect.w, py * q.rect.h};
    const Vec2 at = camera.WorldToScreen(t.RenderPosition().xy());
    q.rect.x = at.x - q.pivot.x;
    q.rect.y = at.y - q.pivot.y;
    float z = t.Rotation().EulerAngles().z;
    // A z of 350 becomes -10, giving an angle of 10.
    if (z > 180) z -= 360;
    q.angle = -z;  // counter-clockwise in the world is clockwise on the y-down canvas
    q.tint = color;
    return q;
}

}  // namespace ember
