#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/WorldPose.h"

#include <array>
#include <memory>

class btCollisionShape;
class btCollisionObject;

namespace hg::engine {

class PhysicsWorld;
class Rigidbody;

// A shape on a game object that ray casts, bodies and characters meet. It is in the physics world while it
// is enabled on an active object, and follows its object's position, rotation and scale (the product of the
// scales down the parent chain). On an object with a Rigidbody, or below one, it moves with that body;
// otherwise it stands still wherever its transform puts it.
class Collider : public Component {
public:
    // Seen by queries (unless they skip triggers) but never pushes anything.
    bool isTrigger = false;

    Collider();
    ~Collider() override;
    void OnEnable() override;
    void OnDisable() override;

    // World-space box around the collider as its transform stands now.
    Bounds bounds() const;
    // The body it moves with while it is in the world, else nullptr.
    Rigidbody* AttachedRigidbody() const { return body_; }
    bool InWorld() const { return physics_ != nullptr; }

protected:
    // The numbers the shape is built from; a change rebuilds it at the next sync.
    using ShapeKey = std::array<float, 4>;
    virtual ShapeKey shapeKey() const = 0;
    // The Bullet shape at this (absolute) scale, scale baked in.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const = 0;
    // The shape's origin in the object's space at this scale.
    virtual glm::vec3 ShapeOrigin(const glm::vec3& scale) const = 0;
    // A character's capsule stays upright whatever its object's rotation, and never joins a body.
    virtual bool Upright() const { return false; }

private:
    friend class PhysicsWorld;
    friend class CharacterController;

    bool ShapeStale(const glm::vec3& scale) const;
    // Builds the shape if it is missing or out of date (never while Bullet holds it).
    void EnsureShape(const glm::vec3& scale);
    // Where the shape sits in the world for this object pose.
    WorldPose ShapePose(const WorldPose& objectPose) const;

    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_; // while it stands alone
    Rigidbody* body_ = nullptr;                 // while it is part of a body
    ShapeKey builtKey_{};
    glm::vec3 builtScale_{-1.0f};
    bool builtTrigger_ = false;
    WorldPose syncedPose_; // the shape's pose last handed to Bullet: in the world, or in its body's frame
};

} // namespace hg::engine
