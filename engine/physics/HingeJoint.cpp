/*
 * Registers a hinge with the physics world and takes it out again; PhysicsWorld creates and drops
 * the constraint itself.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>
#include <glm/trigonometric.hpp>

namespace hg::engine {

HingeJoint::HingeJoint() = default;

HingeJoint::~HingeJoint() {
    if (physics_) {
        physics_->RemoveJoint(*this);
    }
}

void HingeJoint::OnEnable() {
    world().service<PhysicsWorld>().AddJoint(*this);
}

void HingeJoint::OnDisable() {
    if (physics_) {
        physics_->RemoveJoint(*this);
    }
}

float HingeJoint::angle() const {
    // Reads 0 while the joint holds nothing, so check Holding to tell that from a real zero angle.
    return constraint_ ? glm::degrees(constraint_->getHingeAngle()) : 0.0f;
}

} // namespace hg::engine
