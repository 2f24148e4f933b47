#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Handle.hpp"
#include "engine/core/Math.hpp"

namespace ember {

// Position, rotation and scale of an object relative to its parent, with world-space accessors.
// Mirroring is a negative x in the local scale. Children are kept in creation order.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 local);

    Quat Rotation() const;
    void SetRotation(Quat world);
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat local);
    void SetEulerAngles(Vec3 degrees) {
        SetRotation(Quat::FromEuler(degrees.x, degrees.y, degrees.z));
    }

    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale);
    Vec3 LossyScale() const;  // product of the scales up the parent chain

    Vec3 TransformPoint(Vec3 local) const;  // local point -> world

    // Position, rotation and lossy scale in the world, found in one walk up the parents (the
    // accessors above each walk it again).
    struct WorldPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
        Vec3 Apply(Vec3 local) const { return position + rotation.Rotate(Scale(scale, local)); }
        // The pose of a child with these local values.
        WorldPose Child(const Transform& child) const {
            return {Apply(child.localPosition_), rotation * child.localRotation_,
                    Scale(scale, child.localScale_)};
        }
    };
    WorldPose Pose() const;

    GameObject* Parent() const;
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* Child(int index) const;   // nullptr when out of range or destroyed
    void SetParent(GameObject* parent);  // keeps the local values

    // Counts changes made by code; physics compares it to move bodies that code moved.
    std::uint32_t PoseVersion() const { return poseVersion_; }
    // Physics writes the simulated pose through this so it does not count as a move by code.
    void SetPositionFromSimulation(Vec3 world);

    // Where to draw the object this frame: physics interpolates a moving body between its
    // steps, and everything under it is drawn shifted as it is, down to any object with a body
    // of its own. Position() when nothing interpolates it.
    Vec3 RenderPosition() const;
    void SetRenderPosition(Vec3 p) {
        renderPosition_ = p;
        hasRenderPosition_ = true;
    }
    void ClearRenderPosition() { hasRenderPosition_ = false; }
    // Set by physics while the object has a body of its own: its drawing follows that body
    // alone, not a parent's.
    void SetOwnBody(bool own) { ownBody_ = own; }

    GameObject& Owner() const { return *owner_; }

  private:
    friend class World;
    void BumpVersion();

    GameObject* owner_;
    ObjectRef parent_;
    std::vector<ObjectRef> children_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    Vec3 renderPosition_;
    bool hasRenderPosition_ = false;
    bool ownBody_ = false;
    std::uint32_t poseVersion_ = 0;
};

}  // namespace ember
