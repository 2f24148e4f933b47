/*
 * Stores each object's pose relative to its parent and derives world values by recursing up the
 * parent chain, so moving a parent moves its descendants without touching them. The world setters
 * go the other way, undoing the parent's pose to find the local value. Setters called by code
 * raise poseVersion_, while SetPositionFromSimulation leaves it alone, so physics can tell its own
 * writes from the game's.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"

namespace ember {

namespace {
Quat Conjugate(Quat q) {
    return {-q.x, -q.y, -q.z, q.w};
}
// A parent scaled to zero on an axis has no inverse there; 0 keeps infinities and NaN out of the
// stored local position.
Vec3 SafeDivide(Vec3 a, Vec3 b) {
    auto div = [](float n, float d) { return d == 0.0f ? 0.0f : n / d; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}
}  // namespace

GameObject* Transform::Parent() const {
    return parent_.Get();
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Pose().Apply(local);
}

Transform::WorldPose Transform::Pose() const {
    if (auto* p = parent_.Get()) return p->transform().Pose().Child(*this);
    return {localPosition_, localRotation_, localScale_};
}

Vec3 Transform::Position() const {
    if (auto* p = parent_.Get()) return p->transform().Pose().Apply(localPosition_);
    return localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    if (auto* p = parent_.Get()) {
        const Transform& pt = p->transform();
        // Undoes translation, rotation, then scale; the conjugate is the inverse only for unit
        // quaternions. With an unrotated parent at x 10 and scale 2, world x 14 gives 4, then
        // local x 2.
        Vec3 rel = Conjugate(pt.Rotation()).Rotate(world - pt.Position());
        localPosition_ = SafeDivide(rel, pt.LossyScale());
    } else {
        localPosition_ = world;
    }
    BumpVersion();
}

void Transform::SetPositionFromSimulation(Vec3 world) {
    if (auto* p = parent_.Get()) {
        const Transform& pt = p->transform();
        localPosition_ =
            SafeDivide(Conjugate(pt.Rotation()).Rotate(world - pt.Position()), pt.LossyScale());
    } else {
        localPosition_ = world;
    }
}

void Transform::SetLocalPosition(Vec3 local) {
    localPosition_ = local;
    BumpVersion();
}

Quat Transform::Rotation() const {
    if (auto* p = parent_.Get()) return p->transform().Rotation() * localRotation_;
    return localRotation_;
}

void Transform::SetRotation(Quat world) {
    if (auto* p = parent_.Get())
        localRotation_ = Conjugate(p->transform().Rotation()) * world;
    else
        localRotation_ = world;
    BumpVersion();
}

void Transform::SetLocalRotation(Quat local) {
    localRotation_ = local;
    BumpVersion();
}

void Transform::SetLocalScale(Vec3 scale) {
    localScale_ = scale;
    BumpVersion();
}

Vec3 Transform::LossyScale() const {
    if (auto* p = parent_.Get()) return Scale(p->transform().LossyScale(), localScale_);
    return localScale_;
}

// Borrows the offset of the nearest ancestor that has a render position: if it stands at x 4 but
// is drawn at 3.5, a child at 6 is drawn at 5.5.
Vec3 Transform::RenderPosition() const {
    if (hasRenderPosition_) return renderPosition_;
    if (!ownBody_)
        for (const GameObject* p = Parent(); p; p = p->transform().Parent()) {
            const Transform& above = p->transform();
            if (above.hasRenderPosition_)
                return Position() + (above.renderPosition_ - above.Position());
            if (above.ownBody_) break;
        }
    return Position();
}

Transform* Transform::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    GameObject* c = children_[static_cast<std::size_t>(index)].Get();
    return c ? &c->transform() : nullptr;
}

// Passing nullptr makes the object a root. The old parent's list is cleaned first, so an object is
// never listed under two parents.
void Transform::SetParent(GameObject* parent) {
    if (auto* old = parent_.Get()) {
        auto& siblings = old->transform().children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), owner_->Ref()),
                       siblings.end());
    }
    parent_ = parent ? parent->Ref() : ObjectRef();
    if (parent) parent->transform().children_.push_back(owner_->Ref());
    owner_->world().HierarchyChanged();
    BumpVersion();
}

void Transform::BumpVersion() {
    ++poseVersion_;
}

}  // namespace ember
