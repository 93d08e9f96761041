#pragma once

#include "engine/navigation/NavMeshBuildSettings.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace hg::engine {

class World;

// The triangles a navigation mesh is built from, in world space.
class NavMeshGeometry {
public:
    // The terrain and the standing colliders of the world's active objects on the layers of `layerMask`.
    // Colliders of things that move (under a Rigidbody, a CharacterController or a NavMeshAgent) and triggers
    // are left out.
    static NavMeshGeometry Gather(World& world, int layerMask);

    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // A grid of heights (row-major, `columns` along local X, `rows` along local Z), placed by `toWorld`.
    void AddHeightGrid(int columns, int rows, float cellSize, const std::vector<float>& heights,
                       const glm::mat4& toWorld);
    // A box of `size` around `center` in local space, placed by `toWorld`.
    void AddBox(const glm::vec3& center, const glm::vec3& size, const glm::mat4& toWorld);

    const std::vector<float>& Vertices() const { return vertices_; } // x, y, z per vertex
    const std::vector<int>& Triangles() const { return triangles_; } // three vertex indices each
    int TriangleCount() const { return static_cast<int>(triangles_.size() / 3); }
    bool empty() const { return triangles_.empty(); }
    // Changes with any vertex, triangle or build setting: tells a cached mesh whether it still fits.
    std::uint64_t hash(const NavMeshBuildSettings& settings) const;

private:
    int AddVertex(const glm::vec3& v);
    std::vector<float> vertices_;
    std::vector<int> triangles_;
};

} // namespace hg::engine
