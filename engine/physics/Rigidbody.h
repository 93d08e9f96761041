#pragma once

#include "engine/core/Component.h"
#include "engine/physics/WorldPose.h"

#include <memory>
#include <optional>
#include <vector>

class btCompoundShape;
class btRigidBody;

namespace hg::engine {

class Collider;
class PhysicsWorld;

// How AddForce treats its vector: a force or an acceleration acts over the next physics step; an impulse or
// a velocity change acts at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Puts its object under the physics step. Its colliders are those on its object and below it that have no
// nearer body. A dynamic body moves by gravity, forces and contacts and writes its position and rotation
// back to the transform after each step; a kinematic one follows its transform (or MovePosition) and pushes
// dynamic bodies out of its way. Its centre of mass is its object's origin.
class Rigidbody final : public Component {
public:
    float mass = 1.0f;
    float drag = 0.0f;         // linear slowing per second: v *= 1 / (1 + dt * drag) every step
    float angularDrag = 0.05f; // the same for spin
    bool useGravity = true;
    bool isKinematic = false;

    Rigidbody();
    ~Rigidbody() override;
    void OnEnable() override;
    void OnDisable() override;

    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 AngularVelocity() const; // radians per second
    void SetAngularVelocity(const glm::vec3& w);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    // Moves the body there at the next physics step (a kinematic body carries what it meets along).
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    // Where the physics world has the body (the transform's pose while it is not in the world).
    glm::vec3 position() const;
    glm::quat rotation() const;
    bool IsSleeping() const;
    void WakeUp();
    bool InWorld() const { return physics_ != nullptr; }
    const std::vector<Collider*>& Colliders() const { return colliders_; }

private:
    friend class PhysicsWorld;

    struct Settings {
        float mass = 0;
        bool kinematic = false;
        bool gravity = false;
        bool operator==(const Settings&) const = default;
    };
    Settings settings() const { return {mass, isKinematic, useGravity}; }

    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> colliders_;
    Settings built_;
    WorldPose syncedPose_;
    glm::vec3 velocity_{0.0f}; // kept while out of the world
    glm::vec3 angularVelocity_{0.0f};
    std::optional<glm::vec3> movePosition_;
    std::optional<glm::quat> moveRotation_;
    bool movedThisStep_ = false;
};

} // namespace hg::engine
