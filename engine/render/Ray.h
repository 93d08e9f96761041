#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace hg::engine {

// A half-line in world space; the direction is kept unit length.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    Ray(const glm::vec3& o, const glm::vec3& d) : origin(o), direction(glm::normalize(d)) {}
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace hg::engine
