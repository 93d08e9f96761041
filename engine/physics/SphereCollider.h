#pragma once

#include "engine/physics/Collider.h"

namespace hg::engine {

// A ball around `center`; under uneven scale it takes the largest axis.
class SphereCollider final : public Collider {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;

protected:
    ShapeKey shapeKey() const override { return {radius, 0.0f, 0.0f, 0.0f}; }
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec3 ShapeOrigin(const glm::vec3& scale) const override { return center * scale; }
};

} // namespace hg::engine
