/*
 * Passes the target's position afresh on every frame, so the circle's centre moves with camTarget;
 * the angle is rotationSpeed times the frame time, 0.1 degrees at speed 5 over 0.02 seconds.
 */
#include "game/shooting/CameraRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/shooting/RigMotion.h"

namespace hg::game {

glm::vec3 CameraRotate::RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot,
                                               const glm::quat& angle) {
    return rotation::aroundPivot(point, pivot, angle);
}

void CameraRotate::Update() {
    rotation::orbit(transform(), camTarget->transform().position(),
                    rotationSpeed * engine::Time::deltaTime());
}

} // namespace hg::game
