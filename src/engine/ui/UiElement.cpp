#include "engine/ui/UiElement.hpp"

#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.hpp"
#include "engine/ui/UiSystem.hpp"

namespace ember {

namespace {
// Creation order across all worlds; only the relative order of siblings matters. Awake order
// would not do: a widget under an inactive panel wakes only when the panel is first shown.
std::atomic<std::uint64_t> nextSerial{1};
}  // namespace

UiElement::UiElement() : serial_(nextSerial.fetch_add(1, std::memory_order_relaxed)) {}

UiElement::~UiElement() {
    // World teardown skips OnDestroy; leave the registry without calling game code.
    if (system_) system_->Unregister(*this, false);
}

UiElement* UiElement::UiParent() const {
    for (GameObject* o = transform().Parent(); o; o = o->transform().Parent())
        if (auto* e = o->GetComponent<UiElement>()) return e;
    return nullptr;
}

Rect UiElement::ScreenRect() const {
    Rect r = rect;
    if (const UiElement* parent = UiParent()) {
        Rect pr = parent->ScreenRect();
        Vec2 offset = parent->ChildOffset();
        r.x += pr.x + offset.x;
        r.y += pr.y + offset.y;
    }
    return r;
}

bool UiElement::IsShown() const {
    const GameObject& o = gameObject();
    return enabled && !o.IsBeingDestroyed() && o.ActiveInHierarchy();
}

void UiElement::FillBox(Painter& painter, Rect r, float radius, Color c) {
    if (c.a == 0 || r.w <= 0 || r.h <= 0) return;
    float limit = 0.5f * std::min(r.w, r.h);
    if (radius > 0)
        painter.FillRoundedRect(r, std::min(radius, limit), c);
    else
        painter.FillRect(r, c);
}

Color UiElement::WithAlpha(Color c, float factor) {
    c.a = static_cast<std::uint8_t>(std::clamp(c.a * factor, 0.0f, 255.0f));
    return c;
}

void UiElement::Awake() {
    UiSystem::Install(world()).Register(*this);
}

void UiElement::OnDestroy() {
    if (system_) system_->Unregister(*this, true);
}

}  // namespace ember
