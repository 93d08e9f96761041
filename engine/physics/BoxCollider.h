#pragma once

#include "engine/physics/Collider.h"

namespace hg::engine {

// A box around `center` in the object's space.
class BoxCollider final : public Collider {
public:
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

protected:
    ShapeKey shapeKey() const override { return {size.x, size.y, size.z, 0.0f}; }
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    glm::vec3 ShapeOrigin(const glm::vec3& scale) const override { return center * scale; }
};

} // namespace hg::engine
