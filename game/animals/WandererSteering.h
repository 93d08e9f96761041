#pragma once

#include <glm/vec3.hpp>

namespace hg::engine {
class Rigidbody;
class Transform;
} // namespace hg::engine

namespace hg::game {

// The steering of the standalone goat and wolf: the visible model turns gradually towards the target and the
// animal's body is moved along the model's heading through the physics engine.
class WandererSteering {
public:
    // Turns `model` a share of 9 x dt of the way towards facing `target`, keeps only its heading, and asks
    // `body` to move `speed` x dt along the model's forward direction.
    void step(engine::Rigidbody& body, engine::Transform& model, const glm::vec3& target, float speed,
              float dt);

private:
    // A move asked for lands at the next physics step. Frames without one would otherwise start again from
    // where the body still is and lose the frames before: the next move goes on from the pending one.
    glm::vec3 bodyAtMove_{0.0f};
    glm::vec3 movedTo_{0.0f};
    bool moved_ = false;
};

} // namespace hg::game
