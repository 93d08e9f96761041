#include "game/shooting/CameraRotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace hg::game {

glm::vec3 CameraRotate::RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot,
                                               const glm::quat& angle) {
    return angle * (point - pivot) + pivot;
}

void CameraRotate::Update() {
    transform().RotateAround(camTarget->transform().position(), {0, 1, 0},
                             rotationSpeed * engine::Time::deltaTime());
}

} // namespace hg::game
