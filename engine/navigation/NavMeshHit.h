#pragma once

#include <glm/vec3.hpp>

namespace hg::engine {

// The answer of NavMesh::SamplePosition.
struct NavMeshHit {
    bool hit = false;
    glm::vec3 position{0.0f};
    float distance = 0.0f;
};

} // namespace hg::engine
