#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace hg::game {

// Moves `current` toward `goal` by `maxStep`, never past it; a negative step moves it away along the same
// line.
inline glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& goal, float maxStep) {
    const glm::vec3 gap = goal - current;
    const float distance = glm::length(gap);
    if (distance == 0.0f || maxStep >= distance) {
        return goal;
    }
    return current + gap / distance * maxStep;
}

} // namespace hg::game
