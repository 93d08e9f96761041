/*
 * Gives a game object a rigid body simulated by Bullet. While a Bullet body exists, velocities and
 * poses are read from it and pushes go to it; without one, velocities rest in the component's own
 * fields and poses come from the transform. Enabling registers the component with the PhysicsWorld
 * service, and disabling or destruction removes it.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

namespace hg::engine {

using bullet::toBt;
using bullet::toGlm;

Rigidbody::Rigidbody() = default;

// PhysicsWorld lists bodies by raw pointer, so one destroyed while still registered must leave
// here.
Rigidbody::~Rigidbody() {
    if (physics_) {
        physics_->RemoveBody(*this);
    }
}

void Rigidbody::OnEnable() {
    world().service<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (physics_) {
        physics_->RemoveBody(*this);
    }
}

glm::vec3 Rigidbody::Velocity() const {
    return body_ ? toGlm(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (body_) {
        body_->setLinearVelocity(toBt(v));
        // Bullet does not wake a sleeping body when its velocity is set, so without this it could
        // stay still.
        body_->activate(true);
    } else {
        velocity_ = v;
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return body_ ? toGlm(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (body_) {
        body_->setAngularVelocity(toBt(w));
        body_->activate(true);
    } else {
        angularVelocity_ = w;
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic) {
        return;
    }
    // A zero or negative mass counts as 1, which keeps the division below finite.
    const float m = mass > 0 ? mass : 1.0f;
    if (!body_) {
        // Out of the world only what acts at once is kept.
        if (mode == ForceMode::Impulse) {
            velocity_ += force / m;
        } else if (mode == ForceMode::VelocityChange) {
            velocity_ += force;
        }
        return;
    }
    switch (mode) {
    case ForceMode::Force:
        body_->applyCentralForce(toBt(force));
        break;
    case ForceMode::Acceleration:
        // Bullet divides by mass, so an acceleration of 3 at mass 2 goes in as force 6.
        body_->applyCentralForce(toBt(force * m));
        break;
    case ForceMode::Impulse:
        body_->applyCentralImpulse(toBt(force));
        break;
    case ForceMode::VelocityChange:
        body_->setLinearVelocity(body_->getLinearVelocity() + toBt(force));
        break;
    }
    body_->activate(true);
}

void Rigidbody::MovePosition(const glm::vec3& p) {
    if (physics_) {
        // Only records the target, so position() does not change yet; a later call replaces a
        // target still waiting.
        movePosition_ = p;
    } else {
        transform().SetPosition(p);
    }
}

void Rigidbody::MoveRotation(const glm::quat& q) {
    if (physics_) {
        moveRotation_ = q;
    } else {
        transform().SetRotation(q);
    }
}

glm::vec3 Rigidbody::position() const {
    return body_ ? toGlm(body_->getWorldTransform().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
    return body_ ? toGlm(body_->getWorldTransform().getRotation()) : transform().rotation();
}

bool Rigidbody::IsSleeping() const {
    return body_ && !isKinematic && !body_->isActive();
}

void Rigidbody::WakeUp() {
    if (body_) {
        body_->activate(true);
    }
}

} // namespace hg::engine
