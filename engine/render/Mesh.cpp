/*
 * Checks mesh data, rebuilds its normals and measures its bounds, working directly on the public
 * arrays.
 */
#include "engine/render/Mesh.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace hg::engine {

bool Mesh::Valid() const {
    const auto n = vertices.size();
    auto fits = [n](std::size_t size) { return size == 0 || size == n; };
    if (!fits(normals.size()) || !fits(colors.size()) || !fits(uv.size()) || triangles.size() % 3 != 0) {
        return false;
    }
    for (auto i : triangles) {
        if (i >= n) {
            return false;
        }
    }
    return true;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const auto a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // Triangles with a bad index are skipped, so this can run on a mesh that Valid() would
        // reject.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) {
            continue;
        }
        // Clockwise winding in a left-handed frame: (b - a) x (c - a) points out of the front.
        const glm::vec3 face = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The cross product's length is twice the triangle's area, so adding it before normalising
        // lets larger faces weigh more.
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (auto& n : normals) {
        const float len = glm::length(n);
        // A vertex used by no triangle, or whose faces cancel out, gets straight up instead of a
        // division by zero.
        n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    ++version;
}

glm::vec3 Mesh::BoundsMin() const {
    if (vertices.empty()) {
        return glm::vec3(0.0f);
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    glm::vec3 m = vertices.front();
    for (const auto& v : vertices) {
        m = glm::min(m, v);
    }
    return m;
}

glm::vec3 Mesh::BoundsMax() const {
    if (vertices.empty()) {
        return glm::vec3(0.0f);
    }
    glm::vec3 m = vertices.front();
    for (const auto& v : vertices) {
        m = glm::max(m, v);
    }
    return m;
}

} // namespace hg::engine
