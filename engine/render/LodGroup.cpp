/*
 * Picks a detail level in two steps: the camera distance becomes a zoom-corrected one, which is
 * then compared with each level's limit.
 */
#include "engine/render/LodGroup.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace hg::engine {

float LodGroup::ScreenDistance(float distance, float fieldOfView, bool orthographic) const {
    const float d = std::max(0.0f, distance - radius);
    if (orthographic) {
        return d;
    }
    // The clamps keep both tangents positive and finite, so the division below is defined.
    const float reference = std::tan(glm::radians(std::clamp(referenceFieldOfView, 1.0f, 179.0f)) * 0.5f);
    const float view = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f);
    // With a reference of 60, a 30 degree view scales by 0.268 / 0.577, so 100 units count as
    // about 46.
    return d * view / reference;
}

int LodGroup::LevelAt(float distance) const {
    const int n = static_cast<int>(levels.size());
    // Levels must be sorted by rising maxDistance, as the first match wins.
    for (int i = 0; i + 1 < n; ++i) {
        if (distance <= levels[static_cast<std::size_t>(i)].maxDistance) {
            return i;
        }
    }
    return n - 1;
}

int LodGroup::LevelFor(const Camera& camera) const {
    const float d = glm::distance(camera.transform().position(), transform().position());
    return LevelAt(ScreenDistance(d, camera.fieldOfView, camera.orthographic));
}

} // namespace hg::engine
