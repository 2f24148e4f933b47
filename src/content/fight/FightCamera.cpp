/*
 * Turns the two fighters' positions into a camera centre and height once per late update. FitScale
 * picks the pixels per unit, LateUpdate smooths that into scale_, and Frame turns the smoothed
 * scale into a view, so the position limits match the zoom really shown. Only scale_ and the two
 * fighter references carry over between frames.
 */
#include "content/fight/FightCamera.hpp"

#include <algorithm>

#include "content/fight/StageBackdrop.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/render/RenderSystem.hpp"
#include "game/data/GameNames.hpp"

namespace content {

using namespace ember;

namespace {

constexpr float kHalfCanvasW = Camera::kCanvasWidth / 2;
// Wider than this would show past the painted backdrop.
constexpr float kMinPixelsPerUnit = kHalfCanvasW / (StageBackdrop::kWidth / 2);
constexpr float kZoomInRate = 2.5f;  // per second; zooming out is immediate

}  // namespace

float FightCamera::FitScale(float minX, float maxX, float top) {
    const float halfWidth = (maxX - minX) / 2 + kBodyHalfWidth + kSideMargin;
    float ppu = std::min(kMaxPixelsPerUnit, kHalfCanvasW / halfWidth);
    const float above = top - StageBackdrop::kGroundTop + 0.2f;
    // Standing on the floor gives 2.1 units here and leaves the 118 cap in charge; the 398 rows
    // available start to force a zoom out once the higher fighter's feet are about 1.27 units up.
    if (above > 0) ppu = std::min(ppu, (kFloorRow - kHudBottom) / above);
    return std::max(ppu, kMinPixelsPerUnit);
}

FightCamera::View FightCamera::Frame(float minX, float maxX, float pixelsPerUnit) {
    const float halfWidth = kHalfCanvasW / pixelsPerUnit;
    // A view wider than the backdrop gives 0, which centres it and keeps the clamp's bounds in
    // order.
    const float limit = std::max(0.0f, StageBackdrop::kWidth / 2 - halfWidth);
    View v;
    v.centre.x = std::clamp((minX + maxX) / 2, -limit, limit);
    // Dividing the row offset by the scale keeps the floor on the same canvas row at every zoom.
    v.centre.y =
        StageBackdrop::kGroundTop + (kFloorRow - Camera::kCanvasHeight / 2) / pixelsPerUnit;
    v.halfHeight = Camera::kCanvasHeight / 2 / pixelsPerUnit;
    return v;
}

void FightCamera::Start() {
    LateUpdate();
}

void FightCamera::LateUpdate() {
    auto* render = world().GetSystem<RenderSystem>();
    if (!render) return;
    if (!hero_) hero_ = world().FindRefWithTag(game::tags::kPlayer);
    if (!enemy_) enemy_ = world().FindRefWithTag(game::tags::kEnemy);
    float minX = -3.5f, maxX = 3.5f, top = StageBackdrop::kGroundTop + kBodyHeight;
    if (GameObject* h = hero_.Get(); h) {
        GameObject* e = enemy_.Get();
        const Vec3 a = h->transform().Position();
        // Without an enemy the hero counts as both ends of the pair.
        const Vec3 b = e ? e->transform().Position() : a;
        minX = std::min(a.x, b.x);
        maxX = std::max(a.x, b.x);
        top = std::max(a.y, b.y) + kBodyHeight;
    }
    const float target = FitScale(minX, maxX, top);
    const float dt = world().time().unscaledDeltaTime;
    // The first framing and every zoom out jump straight to the target, so a fast move apart stays
    // in view. Zooming in at 0.1 s per frame closes a quarter of the gap; the cap at 1 stops a
    // long frame from overshooting.
    if (scale_ <= 0 || target < scale_)
        scale_ = target;
    else
        scale_ += (target - scale_) * std::min(1.0f, dt * kZoomInRate);
    const View v = Frame(minX, maxX, scale_);
    render->camera.centre = v.centre + shake;
    render->camera.halfHeight = v.halfHeight;
}

}  // namespace content
