#pragma once

#include "engine/navigation/NavMeshHit.h"

#include <glm/vec3.hpp>

namespace hg::engine {

// Static facade for queries against the current world's navigation mesh.
struct NavMesh {
    static constexpr int AllAreas = -1;
    // The nearest walkable point within maxDistance of source; false (and hit.hit false) when there is none
    // or the scene has no navigation mesh.
    static bool SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance,
                               int areaMask = AllAreas);
};

} // namespace hg::engine
