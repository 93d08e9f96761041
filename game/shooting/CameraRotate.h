#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace hg::engine {
class GameObject;
}

namespace hg::game {

// Circles its object steadily around the vertical line through `camTarget` (menu and showcase cameras).
class CameraRotate final : public engine::Component {
public:
    engine::Ref<engine::GameObject> camTarget;
    // Degrees per second.
    float rotationSpeed = 5.0f;

    void Update() override;

    // `point` turned by `angle` about `pivot`.
    static glm::vec3 RotatePointAroundPivot(const glm::vec3& point, const glm::vec3& pivot,
                                            const glm::quat& angle);
};

} // namespace hg::game
