/*
 * Building blocks for a character that wanders: Decide draws a goal and a state, TurnTowardGoal
 * and SteerToward turn the body and the walking direction toward a point, and GroundChecking and
 * Fall deal with the ground. Nothing here moves the character; the results stay in moveDirection
 * and fallvelocity. Fall reads isGrounded, which GroundChecking returns but does not store, so the
 * caller has to store it first.
 */
#include "game/shooting/EnemyWander.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hg::game {

bool EnemyWander::GroundChecking() {
    auto* collider = gameObject().GetComponent<engine::Collider>();
    if (!collider) {
        return false;
    }
    if (auto* cc = characterController.get(); cc && cc->isGrounded()) {
        return true;
    }
    return engine::Physics::Raycast(collider->bounds().center, {0.0f, -1.0f, 0.0f}, DistanceToGround + 0.1f);
}

void EnemyWander::Decide(float dt) {
    if (timethink <= 0.0f) {
        targetPosition = {engine::Random::Range(-PatolDistance, PatolDistance), 0.0f,
                          engine::Random::Range(-PatolDistance, PatolDistance)};
        timethink = engine::Random::Range(AiDelayMin, AiDelayMax);
        state = engine::Random::Range(0, 2);
    } else {
        timethink -= dt;
    }
}

glm::vec3 EnemyWander::DirectionTo(const glm::vec3& point) const {
    glm::vec3 d = point - transform().position();
    d.y = 0.0f;
    const float len = glm::length(d);
    // Dividing by a length near zero would give NaN; the zero vector instead makes TurnTowardGoal
    // keep its facing.
    return len > 1e-6f ? d / len : glm::vec3(0.0f);
}

void EnemyWander::TurnTowardGoal(float dt) {
    const glm::vec3 d = DirectionTo(targetPosition);
    if (d == glm::vec3(0.0f)) {
        return;
    }
    const glm::quat look = glm::quatLookAtLH(d, glm::vec3(0.0f, 1.0f, 0.0f)); // +Z onto d
    // A 0.02 s frame covers a tenth of the remaining turn, so it slows near the end; the clamp
    // stops frames over 0.2 s from overshooting.
    transform().SetRotation(glm::slerp(transform().rotation(), look, glm::clamp(dt * 5.0f, 0.0f, 1.0f)));
}

void EnemyWander::SteerToward(const glm::vec3& point, float dt) {
    moveDirection = glm::mix(moveDirection, DirectionTo(point), glm::clamp(dt * Slip, 0.0f, 1.0f));
}

void EnemyWander::Fall(float dt) {
    if (!isGrounded) {
        // The constant is negative, so the speed points down: with GravityMult 1, a 0.02 s frame
        // adds -1.8.
        fallvelocity += GravityMult * kFallAcceleration * dt;
    } else {
        // A fall speed kept after landing drives the character into the ground ever harder, until it slides
        // off slopes and sinks through the terrain.
        fallvelocity = 0.0f;
    }
}

} // namespace hg::game
