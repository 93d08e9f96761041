/*
 * Builds an upright capsule and moves it on request. Move turns away inactive controllers and
 * motions that are not finite, lets PhysicsWorld::MoveCharacter do the sweeping, and keeps the
 * touched sides and the velocity for later reads.
 */
#include "engine/physics/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace hg::engine {

std::unique_ptr<btCollisionShape> CharacterController::MakeShape(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    const float r = std::max(std::abs(radius) * std::max(s.x, s.z), 1e-3f);
    const float h = std::max(std::abs(height) * s.y, 2.0f * r);
    return std::make_unique<btCapsuleShape>(r, h - 2.0f * r);
}

int CharacterController::Move(const glm::vec3& motion) {
    if (!physics_) {
        Debug::Log(fmt::format("CharacterController.Move on '{}' while it is not active; it stays put",
                               gameObject().name));
        return CollisionNone;
    }
    if (!std::isfinite(motion.x + motion.y + motion.z)) {
        Debug::Log(fmt::format("CharacterController.Move on '{}' with a motion that is not a number; ignored",
                               gameObject().name));
        return CollisionNone;
    }
    const glm::vec3 before = transform().position();
    flags_ = physics_->MoveCharacter(*this, motion);
    const float dt = world().time().deltaTime;
    // Measured from where the transform ended up, not from what was asked: asked for 1, stopped
    // after 0.5 with dt 0.1, it is 5 per second.
    velocity_ = dt > 0 ? (transform().position() - before) / dt : glm::vec3(0.0f);
    return flags_;
}

} // namespace hg::engine
