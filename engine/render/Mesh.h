#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hg::engine {

// Triangles as data: per-vertex arrays (normals, colours and uvs may be empty, otherwise one per position)
// and three indices per triangle, clockwise seen from the front as the left-handed axes have it.
class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> triangles;
    // Bumped by whoever changes the arrays, so the renderer knows to upload them again.
    std::uint64_t version = 0;

    int VertexCount() const { return static_cast<int>(vertices.size()); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // The arrays agree in length and every index names a vertex.
    bool Valid() const;
    // Smooth normals from the triangles' faces, weighted by their area.
    void RecalculateNormals();
    // Corners of the box around the vertices; both zero for an empty mesh.
    glm::vec3 BoundsMin() const;
    glm::vec3 BoundsMax() const;
};

using MeshRef = std::shared_ptr<Mesh>;

} // namespace hg::engine
