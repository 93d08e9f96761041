#pragma once

#include "engine/physics/Collider.h"

namespace hg::engine {

// Which sides a character touched during its last Move.
enum CollisionFlags : int { CollisionNone = 0, CollisionSides = 1, CollisionAbove = 2, CollisionBelow = 4 };

// An upright capsule that walks by Move: the level part of the motion first, then the vertical part. It
// stops `skinWidth` short of solid colliders and slides along them (walking into a slope climbs it), and
// counts as grounded when its last Move touched something beneath it. It is itself a collider
// (ray casts see it, bodies bump into it) and never joins a Rigidbody.
class CharacterController final : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    float skinWidth = 0.02f;
    float slopeLimit = 45.0f; // degrees; on ground this steep or less, falling does not slide it down

    // Moves by `motion` in world units; returns the CollisionFlags it met.
    int Move(const glm::vec3& motion);
    bool isGrounded() const { return (flags_ & CollisionBelow) != 0; }
    int collisionFlags() const { return flags_; }
    // What the last Move achieved, per second of the frame's time.
    glm::vec3 Velocity() const { return velocity_; }

protected:
    ShapeKey shapeKey() const override { return {radius, height, 0.0f, 0.0f}; }
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec3 ShapeOrigin(const glm::vec3& scale) const override { return center * scale; }
    bool Upright() const override { return true; }

private:
    int flags_ = CollisionNone;
    glm::vec3 velocity_{0.0f};
};

} // namespace hg::engine
