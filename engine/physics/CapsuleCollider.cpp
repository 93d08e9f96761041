/*
 * Builds the Bullet capsule for a collider from its size, axis and scale, replacing an unusable
 * direction with Y and keeping the sizes positive.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <btBulletCollisionCommon.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace hg::engine {

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    int axis = direction;
    if (axis < 0 || axis > 2) {
        Debug::Log(fmt::format("CapsuleCollider on '{}': direction {} is not 0, 1 or 2; using 1 (Y)",
                               HasGameObject() ? gameObject().name : std::string("?"), direction));
        axis = 1;
    }
    const glm::vec3 s = glm::abs(scale);
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    const float r = std::max(std::abs(radius) * across, 1e-4f);
    const float h = std::max(std::abs(height) * s[axis], 2.0f * r);
    // Bullet wants the length between the cap centres. On Y, radius 0.5 and height 2 at scale (1,
    // 3, 2) give r = 1, h = 6 and a cylinder of 4.
    const float cylinder = h - 2.0f * r;
    if (axis == 0) {
        return std::make_unique<btCapsuleShapeX>(r, cylinder);
    }
    if (axis == 2) {
        return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    }
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

} // namespace hg::engine
