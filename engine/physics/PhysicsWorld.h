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

    glm::vec3 gravity() const { return gravity_; }
    void setGravity(const glm::vec3& g);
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

    int colliderCount() const { return static_cast<int>(colliders_.size()); }
    int bodyCount() const { return static_cast<int>(bodies_.size()); }
    int heldJointCount() const;
    btDiscreteDynamicsWorld& bulletWorld() { return *world_; }

    ServicePlace place() const override;
    void fixedStep(float dt) override { step(dt); }
    void shutdown() override;

    // ---- for the components ----
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void addJoint(HingeJoint& j);
    void removeJoint(HingeJoint& j);
    // Brings one collider's shape and pose up to date with its transform.
    void syncCollider(Collider& c);
    // Moves a character by `motion`, sliding along what it meets; returns its CollisionFlags.
    int moveCharacter(CharacterController& cc, const glm::vec3& motion);
    // The accumulated force-mode pushes of a body act in the next step.
    void wake(Rigidbody& rb);

private:
    Rigidbody* bodyFor(const Collider& c) const;
    void addStandalone(Collider& c);
    void removeStandalone(Collider& c);
    void attachToBody(Collider& c, Rigidbody& rb);
    void detachFromBody(Collider& c);
    void rebuildBody(Rigidbody& rb); // shape and mass after its colliders or settings change
    void syncStandalone(Collider& c);
    void syncBody(Rigidbody& rb);
    void buildJoint(HingeJoint& j);
    void dropJoint(HingeJoint& j);
    void dropJointsOf(Rigidbody& rb);
    void writeBack();
    std::vector<RaycastHit> castRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                    int layerMask, QueryTriggerInteraction triggers, bool all);
    void syncIfAuto() {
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
