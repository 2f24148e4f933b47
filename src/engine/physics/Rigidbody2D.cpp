/*
 * Ties a component to one PhysicsWorld body, held by its index body_. Awake creates the body
 * through EnsureBody, after which velocity and position calls go to the simulation; before that,
 * velocity is kept in pendingVelocity_ and position comes from the transform. Release runs from
 * both OnDestroy and the destructor, and resetting body_ to -1 makes the second call do nothing.
 */
#include "engine/physics/Rigidbody2D.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace ember {

Rigidbody2D::~Rigidbody2D() {
    Release();
}  // world teardown skips OnDestroy

void Rigidbody2D::Awake() {
    EnsureBody();
}

void Rigidbody2D::OnDestroy() {
    Release();
}

int Rigidbody2D::EnsureBody() {
    // Repeated calls return the same body, so callers need not check whether Awake has run.
    if (body_ >= 0) return body_;
    physics_ = &PhysicsWorld::Install(world());
    body_ = physics_->CreateBody(gameObject(), this, nullptr);
    if (pendingVelocity_.x != 0 || pendingVelocity_.y != 0)
        physics_->SetBodyVelocity(body_, pendingVelocity_);
    AdoptColliders(gameObject());
    return body_;
}

void Rigidbody2D::AdoptColliders(GameObject& object) {
    // Colliders made before this body existed sit on static bodies of their own.
    for (std::size_t i = 0; i < object.Components().size(); ++i)
        if (auto* c = dynamic_cast<Collider2D*>(object.Components()[i].get()))
            if (c->Created() && c->attachedRigidbody() != this && c->FindRigidbody() == this)
                c->Rebuild();
    // The walk stops at a child with a Rigidbody2D of its own, since that subtree's colliders
    // belong to that body.
    for (int i = 0; i < object.transform().ChildCount(); ++i)
        if (Transform* child = object.transform().Child(i))
            if (!child->Owner().GetComponent<Rigidbody2D>()) AdoptColliders(child->Owner());
}

void Rigidbody2D::Release() {
    if (body_ >= 0 && physics_) physics_->DestroyBody(body_);
    body_ = -1;
}

Vec2 Rigidbody2D::velocity() const {
    return HasBody() ? physics_->BodyVelocity(body_) : pendingVelocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (HasBody())
        physics_->SetBodyVelocity(body_, v);
    else
        pendingVelocity_ = v;
}

void Rigidbody2D::SetVelocityX(float x) {
    SetVelocity({x, velocity().y});
}

void Rigidbody2D::SetVelocityY(float y) {
    SetVelocity({velocity().x, y});
}

Vec2 Rigidbody2D::position() const {
    return HasBody() ? physics_->BodyPosition(body_) : transform().Position().xy();
}

void Rigidbody2D::SetPosition(Vec2 p) {
    // The transform moves first, as TeleportBody expects, and keeps its z because physics knows
    // only x and y.
    Vec3 now = transform().Position();
    transform().SetPosition({p.x, p.y, now.z});
    if (HasBody()) physics_->TeleportBody(body_, p);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale = scale;
    if (HasBody()) physics_->ApplyBodySettings(body_);
}

}  // namespace ember
