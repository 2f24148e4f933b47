/*
 * Ties a fixture to its collider's life: Awake makes it on the nearest Rigidbody2D's body or on a
 * static body of its own, and Release gives back both.
 */
#include "engine/physics/Collider2D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace ember {

Collider2D::~Collider2D() {
    Release();
}  // world teardown skips OnDestroy

void Collider2D::Awake() {
    physics_ = &PhysicsWorld::Install(world());
    Create();
}

void Collider2D::OnDestroy() {
    Release();
}

bool Collider2D::HasFixture() const {
    // The index alone is not enough: if the body is destroyed first, the entry stays but its
    // fixture is null.
    return physics_ && fixture_ >= 0 && physics_->fixtures_[fixture_].fixture;
}

void Collider2D::Rebuild() {
    if (!physics_) return;  // not awake yet: Awake builds it
    Release();
    Create();
}

Rigidbody2D* Collider2D::FindRigidbody() const {
    // Starts at the collider's own object, so a rigidbody there wins over a parent's.
    for (GameObject* o = &gameObject(); o; o = o->transform().Parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

void Collider2D::Create() {
    int body;
    if (Rigidbody2D* rb = FindRigidbody()) {
        body = rb->EnsureBody();
        rigidbody_ = ComponentRef<Rigidbody2D>(rb->Object(), rb);
    } else {
        ownBody_ = physics_->CreateBody(gameObject(), nullptr, this);
        body = ownBody_;
        rigidbody_.Reset();
    }
    fixture_ = physics_->CreateFixture(body, *this);
}

void Collider2D::Release() {
    if (!physics_) return;
    if (fixture_ >= 0) physics_->DestroyFixture(fixture_);
    if (ownBody_ >= 0) physics_->DestroyBody(ownBody_);
    // Cleared so that a second Release, from the destructor after OnDestroy, finds nothing to
    // free.
    fixture_ = -1;
    ownBody_ = -1;
    rigidbody_.Reset();
}

}  // namespace ember
