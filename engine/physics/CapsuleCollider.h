#pragma once

#include "engine/physics/Collider.h"

namespace hg::engine {

// A capsule around `center`: `height` is end to end, caps included (never less than two radii), along the
// object's X (direction 0), Y (1) or Z (2) axis.
class CapsuleCollider final : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

protected:
    ShapeKey shapeKey() const override { return {radius, height, static_cast<float>(direction), 0.0f}; }
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec3 ShapeOrigin(const glm::vec3& scale) const override { return center * scale; }
};

} // namespace hg::engine
