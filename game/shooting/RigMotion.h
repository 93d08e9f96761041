#pragma once

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace hg::engine {
class Transform;
}

namespace hg::game {

// The motion of the game's cameras and of the things on show, written once: the helicopter rig, the menu
// and showcase cameras, the classic levels' orbit camera, the title tour, and the rotators of the weapons
// and animals on show are thin behaviours over these.

// Moves `current` toward `goal` by `maxStep`, never past it; a negative step moves it away along the same
// line.
inline glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& goal, float maxStep) {
    const glm::vec3 gap = goal - current;
    const float distance = glm::length(gap);
    if (distance == 0.0f || maxStep >= distance) {
        return goal;
    }
    return current + gap / distance * maxStep;
}

namespace rotation {

// A turn of `degrees` about the vertical axis.
glm::quat yaw(float degrees);
// `point` turned by `angle` about `pivot`.
glm::vec3 aroundPivot(const glm::vec3& point, const glm::vec3& pivot, const glm::quat& angle);
// Moves `t` by `degrees` around the vertical line through `pivot`, leaving its facing to the caller.
void circle(engine::Transform& t, const glm::vec3& pivot, float degrees);
// Moves and turns `t` by `degrees` around the vertical line through `pivot`.
void orbit(engine::Transform& t, const glm::vec3& pivot, float degrees);
// Turns `t` by `degrees` about its own vertical axis.
void spin(engine::Transform& t, float degrees);
// Turns `t` where it stands by the pointer's sideways drag this frame; the degrees turned.
float dragTurn(engine::Transform& t, float degreesPerUnit);
// Puts `t` `distance` behind `pivot` as seen at `pitch` and `yaw` degrees, facing it.
void placeOnOrbit(engine::Transform& t, const glm::vec3& pivot, float pitch, float yaw, float distance);

} // namespace rotation

} // namespace hg::game
