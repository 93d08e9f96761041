#pragma once

#include "engine/core/Service.h"
#include "engine/physics/RaycastHit.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace hg::engine {

class CharacterController;
class Collider;
class HingeJoint;
class Rigidbody;
class World;

// The world's physics: one Bullet dynamics world holding the colliders, bodies and joints of the enabled
// components on active objects. Each fixed step of the frame brings moved transforms in, steps Bullet by
// exactly the step it is given (the frame loop has already applied the time scale, and slow motion shortens
// the step itself), then writes the dynamic bodies' poses back to their transforms.
class PhysicsWorld final : public Service {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    glm::vec3 Gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& g);
    bool queriesHitTriggers = true;
    // Queries bring moved transforms in first; when off, that happens only at each step and SyncTransforms.
    bool autoSyncTransforms = true;

    // Distances beyond this are cut to it, so that hit points keep their precision.
    static constexpr float kMaxRayDistance = 20000.0f;

    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* hit);
    std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers);
    void syncTransforms();
    // One physics step of dt seconds; the frame calls it at every fixed step.
    void step(float dt);

    int ColliderCount() const { return static_cast<int>(colliders_.size()); }
    int BodyCount() const { return static_cast<int>(bodies_.size()); }
    int HeldJointCount() const;
    btDiscreteDynamicsWorld& BulletWorld() { return *world_; }

    ServicePlace place() const override;
    void FixedStep(float dt) override { step(dt); }
    void Shutdown() override;

    // ---- for the components ----
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void AddJoint(HingeJoint& j);
    void RemoveJoint(HingeJoint& j);
    // Brings one collider's shape and pose up to date with its transform.
    void SyncCollider(Collider& c);
    // Moves a character by `motion`, sliding along what it meets; returns its CollisionFlags.
    int MoveCharacter(CharacterController& cc, const glm::vec3& motion);
    // The accumulated force-mode pushes of a body act in the next step.
    void Wake(Rigidbody& rb);

private:
    Rigidbody* BodyFor(const Collider& c) const;
    void AddStandalone(Collider& c);
    void RemoveStandalone(Collider& c);
    void AttachToBody(Collider& c, Rigidbody& rb);
    void DetachFromBody(Collider& c);
    void RebuildBody(Rigidbody& rb); // shape and mass after its colliders or settings change
    void SyncStandalone(Collider& c);
    void SyncBody(Rigidbody& rb);
    void BuildJoint(HingeJoint& j);
    void DropJoint(HingeJoint& j);
    void DropJointsOf(Rigidbody& rb);
    void WriteBack();
    std::vector<RaycastHit> CastRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    int layerMask, QueryTriggerInteraction triggers, bool all);
    void SyncIfAuto() {
        if (autoSyncTransforms) {
            syncTransforms();
        }
    }

    World& engineWorld_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btCollisionShape> emptyShape_; // the shape of a body without colliders
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<HingeJoint*> joints_;
    bool shutDown_ = false;
};

} // namespace hg::engine
