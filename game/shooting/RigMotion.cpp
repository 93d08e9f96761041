/*
 * Stateless helpers that turn points and transforms, chiefly about vertical axes. Angles come in
 * as degrees and nothing here scales by time, so a caller with a speed per second must multiply it
 * by the frame time first.
 */
#include "game/shooting/RigMotion.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace hg::game::rotation {

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// Dragging right turns a thing on show to the left, as seen from above.
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};
} // namespace

glm::quat yaw(float degrees) {
    return glm::angleAxis(glm::radians(degrees), kUp);
}

glm::vec3 aroundPivot(const glm::vec3& point, const glm::vec3& pivot, const glm::quat& angle) {
    return angle * (point - pivot) + pivot;
}

// The axis is vertical, so height and distance from the pivot stay as they were: about the origin,
// (0, 5, 10) turned by 90 degrees becomes (10, 5, 0).
void circle(engine::Transform& t, const glm::vec3& pivot, float degrees) {
    t.SetPosition(aroundPivot(t.position(), pivot, yaw(degrees)));
}

void orbit(engine::Transform& t, const glm::vec3& pivot, float degrees) {
    t.RotateAround(pivot, kUp, degrees);
}

void spin(engine::Transform& t, float degrees) {
    t.Rotate({0.0f, degrees, 0.0f});
}

float dragTurn(engine::Transform& t, float degreesPerUnit) {
    const float degrees = engine::Input::GetAxis("Mouse X") * degreesPerUnit;
    t.RotateAround(t.position(), kDown, degrees);
    return degrees;
}

void placeOnOrbit(engine::Transform& t, const glm::vec3& pivot, float pitch, float yaw, float distance) {
    const glm::quat rotation = engine::Transform::FromEuler({pitch, yaw, 0.0f});
    t.SetRotation(rotation);
    // The rotation is applied to the offset before the pivot is added; the other order would swing
    // the pivot itself around the world's origin.
    t.SetPosition(rotation * glm::vec3(0.0f, 0.0f, -distance) + pivot);
}

} // namespace hg::game::rotation
