#pragma once

#include "engine/platform/GlGeometry.h"
#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace hg::engine {

// GL buffers per mesh, uploaded on first use and again whenever the mesh's version changes.
class GlMeshCache {
public:
    // A spatial cell of a big mesh (a terrain): its triangles are one run of the index buffer, so that the
    // cells out of view or past the fog can be left out.
    struct Part {
        int first = 0, count = 0; // indices
        glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    };
    struct Entry {
        GlGeometry geometry;
        std::vector<Part> parts; // empty for a mesh small enough to draw whole
        std::weak_ptr<Mesh> owner;
        std::uint64_t version = 0;
        glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
        long lastUsed = 0;
        bool drawable = false;
    };

    // nullptr for a mesh that cannot be drawn (logged once per mesh name).
    const Entry* get(const MeshRef& mesh, long frame);
    // Frees the buffers of meshes that are gone or unused for a while.
    void Collect(long frame);
    void Clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

    // The mesh's vertices in GL layout, optionally moved by a transform (its normals with it) and with the
    // triangles turned round (a mirroring transform), appended to the arrays.
    static void AppendVertices(const Mesh& mesh, const glm::mat4* transform, bool flipWinding,
                               std::vector<GlVertex>& vertices, std::vector<std::uint32_t>& indices);

    // Meshes with more triangles than this are cut into parts of a grid over their two widest axes.
    static constexpr int kPartitionTriangles = 4096;
    static constexpr int kPartitionGrid = 8;

private:
    static void Partition(const std::vector<GlVertex>& vertices, std::vector<std::uint32_t>& indices,
                          const glm::vec3& lo, const glm::vec3& hi, std::vector<Part>& parts);

    std::unordered_map<const Mesh*, Entry> entries_;
    std::set<std::string> warned_;
};

} // namespace hg::engine
