/*
 * Turns the model first, then moves the body along the new heading, so the path curves towards the
 * target.
 */
#include "game/animals/WandererSteering.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace hg::game {

void WandererSteering::step(engine::Rigidbody& body, engine::Transform& model, const glm::vec3& target,
                            float speed, float dt) {
    const glm::vec3 to = target - model.position();
    if (glm::length(to) > 1e-6f) {
        glm::vec3 up{0, 1, 0};
        const glm::vec3 dir = glm::normalize(to);
        // Parallel to up, the look rotation would have no defined side axis.
        if (std::abs(glm::dot(dir, up)) > 0.9999f) {
            up = {0, 0, 1};
        }
        const glm::quat look = glm::quatLookAtLH(dir, up);
        model.SetRotation(glm::slerp(model.rotation(), look, std::min(1.0f, 9.0f * dt)));
    }
    model.SetEulerAngles({0.0f, model.EulerAngles().y, 0.0f});

    const glm::vec3 at = body.position();
    // With the body still unmoved, two calls at speed 5 and dt 0.02 ask for 0.1, then 0.2 ahead.
    const glm::vec3 from = moved_ && at == bodyAtMove_ ? movedTo_ : at;
    bodyAtMove_ = at;
    movedTo_ = from + model.Forward() * speed * dt;
    moved_ = true;
    body.MovePosition(movedTo_);
}

} // namespace hg::game
