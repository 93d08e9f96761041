/*
 * Lets the inherited Decide run first each frame, then turns toward the goal and either steers
 * there or stands still. Clip and movement are picked from the same state, so they agree: 0 runs,
 * anything else idles.
 */
#include "game/shooting/Enemy.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"

namespace hg::game {

void Enemy::Start() {
    if (!AnimationObject) {
        AnimationObject = gameObject().GetComponentInChildren<engine::Animation>();
    }
    characterController = gameObject().GetComponent<engine::CharacterController>();
    if (auto* anim = AnimationObject.get()) {
        anim->PlayQueued(IdlePose);
    }
}

void Enemy::Update() {
    const float dt = engine::Time::deltaTime();
    Decide(dt);
    isGrounded = GroundChecking();
    // Brought to the enemy's own height, so the goal differs from it only sideways.
    targetPosition.y = transform().position().y;
    TurnTowardGoal(dt);
    auto* anim = AnimationObject.get();
    if (state == 0) {
        if (anim) {
            anim->CrossFade(RunPose, 0.3f);
        }
        SteerToward(targetPosition, dt);
    } else {
        if (anim) {
            anim->CrossFade(IdlePose, 0.3f);
        }
        moveDirection = glm::vec3(0.0f);
    }
    moveDirection.y = fallvelocity;
    if (auto* cc = characterController.get()) {
        // Speed scales the fall as well as the walk.
        cc->Move(glm::vec3(moveDirection.x, fallvelocity, moveDirection.z) * Speed * dt);
    }
    Fall(dt);
}

} // namespace hg::game
