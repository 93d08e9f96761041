/*
 * Builds the Bullet sphere from absolute values, so radius 0.5 at scale (1, -3, 2) gives 1.5; zero
 * becomes 1e-4.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace hg::engine {

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return std::make_unique<btSphereShape>(std::max(std::abs(radius) * s, 1e-4f));
}

} // namespace hg::engine
