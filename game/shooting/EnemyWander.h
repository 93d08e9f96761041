#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace hg::engine {
class CharacterController;
}

namespace hg::game {

// What the plain wanderer and the armed soldier share: random goals drawn in a square around the world's
// origin (not around the character, so one far out walks back), a random walk-or-idle state, the ground check
// and the fall speed.
class EnemyWander : public engine::Component {
public:
    float GravityMult = 1.0f;
    // How fast the walking direction turns toward the goal, per second.
    float Slip = 10.0f;
    float Speed = 3.0f;
    // Half the size of the square of world coordinates goals are drawn from.
    float PatolDistance = 200.0f;
    float AiDelayMax = 10.0f;
    float AiDelayMin = 1.0f;
    glm::vec3 targetPosition{0.0f};
    // The ground probe reaches this far beyond 0.1.
    float DistanceToGround = 0.1f;
    // 0 walk, 1 idle.
    int state = 0;
    // Seconds to the next decision.
    float timethink = 0.0f;
    // Grows while airborne; back to 0 on the ground.
    float fallvelocity = 0.0f;
    glm::vec3 moveDirection{0.0f};
    engine::Ref<engine::CharacterController> characterController;
    bool isGrounded = false;

    // Grounded by the controller, or something within reach below the collider's centre.
    bool GroundChecking();

protected:
    static constexpr float kFallAcceleration = -90.0f;
    // Draws a new goal, delay and state when the delay has run out; otherwise counts it down.
    void Decide(float dt);
    // Turns toward the goal at a rate of 5 per second.
    void TurnTowardGoal(float dt);
    // The goal's direction on the level of the character, or zero when it stands on it.
    glm::vec3 DirectionTo(const glm::vec3& point) const;
    void SteerToward(const glm::vec3& point, float dt);
    void Fall(float dt);
};

} // namespace hg::game
