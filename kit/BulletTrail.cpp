#include "kit/BulletTrail.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace hg::kit {

void BulletTrail::Start() {
    const engine::Transform* bullet = transform().Parent();
    start_ = bullet ? bullet->position() : transform().position();
    LateUpdate();
}

void BulletTrail::LateUpdate() {
    const engine::Transform* bullet = transform().Parent();
    if (!bullet) {
        return;
    }
    // A trail of no length at all would be a flat mesh; keep a sliver.
    const float length = std::clamp(glm::distance(bullet->position(), start_), 0.01f, maxLength);
    glm::vec3 scale = transform().localScale;
    scale.z = length;
    transform().localScale = scale;
}

} // namespace hg::kit
