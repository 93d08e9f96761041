/*
 * Turns meshes into GL buffers on demand and keeps them keyed by mesh address. get converts a new
 * or changed mesh with AppendVertices, cuts a big one into grid cells with Partition, uploads the
 * result and stamps the entry with the frame. Collect uses that stamp and the weak owner to drop
 * entries, whose geometry then deletes its buffers, so it needs the GL context current. The mesh's
 * version number is what tells get that the contents changed.
 */
#include "engine/platform/GlMeshCache.h"

#include "engine/core/Log.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <limits>

namespace hg::engine {

namespace {
constexpr long kUnusedFrames = 600;

// Clamps, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to 255.
std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

void GlMeshCache::AppendVertices(const Mesh& mesh, const glm::mat4* transform, bool flipWinding,
                                 std::vector<GlVertex>& vertices, std::vector<std::uint32_t>& indices) {
    // The mesh's indices count from its own first vertex. With 10 vertices already in the array,
    // its index 3 has to become 13.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    std::vector<glm::vec3> normals = mesh.normals;
    // Normals that do not match the vertices one to one are recomputed on a copy, as the mesh
    // itself is const here.
    if (normals.size() != mesh.vertices.size()) {
        Mesh copy;
        copy.vertices = mesh.vertices;
        copy.triangles = mesh.triangles;
        copy.RecalculateNormals();
        normals = std::move(copy.normals);
    }
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the plain matrix would tilt them.
    const glm::mat3 normalMat =
        transform ? glm::transpose(glm::inverse(glm::mat3(*transform))) : glm::mat3(1.0f);
    vertices.reserve(vertices.size() + mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        GlVertex v;
        v.position = transform ? glm::vec3(*transform * glm::vec4(mesh.vertices[i], 1.0f)) : mesh.vertices[i];
        glm::vec3 n = transform ? normalMat * normals[i] : normals[i];
        const float len = glm::length(n);
        // A normal of almost no length cannot be normalised without dividing by about zero, so it
        // becomes straight up.
        v.normal = len > 1e-8f ? n / len : glm::vec3(0, 1, 0);
        // Vertices past the end of a shorter colour or uv array keep GlVertex's defaults, white
        // and (0, 0).
        if (i < mesh.colors.size()) {
            const glm::vec4& c = mesh.colors[i];
            v.color[0] = toByte(c.r);
            v.color[1] = toByte(c.g);
            v.color[2] = toByte(c.b);
            v.color[3] = toByte(c.a);
        }
        if (i < mesh.uv.size()) {
            v.uv = mesh.uv[i];
        }
        vertices.push_back(v);
    }
    indices.reserve(indices.size() + mesh.triangles.size());
    for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        indices.push_back(base + mesh.triangles[t]);
        indices.push_back(base + mesh.triangles[t + (flipWinding ? 2 : 1)]);
        indices.push_back(base + mesh.triangles[t + (flipWinding ? 1 : 2)]);
    }
}

// Reorders the indices so that each cell's triangles lie together, and appends one Part per cell
// that holds something. For a size of (100, 10, 80) y is the thin axis, so the grid spans x and z.
void GlMeshCache::Partition(const std::vector<GlVertex>& vertices, std::vector<std::uint32_t>& indices,
                            const glm::vec3& lo, const glm::vec3& hi, std::vector<Part>& parts) {
    const glm::vec3 size = hi - lo;
    // The two widest axes span the grid.
    const int thin = size.x <= size.y && size.x <= size.z ? 0 : (size.y <= size.z ? 1 : 2);
    const int a = thin == 0 ? 1 : 0, b = thin == 2 ? 1 : 2;
    const int cells = kPartitionGrid * kPartitionGrid;
    auto cellOf = [&](std::size_t t) {
        const glm::vec3 c = (vertices[indices[t]].position + vertices[indices[t + 1]].position +
                             vertices[indices[t + 2]].position) /
                            3.0f;
        auto axis = [&](int k) {
            // A flat axis has no extent to divide by and puts everything in cell 0. The clamp
            // handles a centroid on the upper bound: f = 1 gives 8, one past the last cell, and
            // becomes 7.
            const float f = size[k] > 0 ? (c[k] - lo[k]) / size[k] : 0.0f;
            return std::clamp(static_cast<int>(f * kPartitionGrid), 0, kPartitionGrid - 1);
        };
        return axis(a) * kPartitionGrid + axis(b);
    };
    std::vector<std::vector<std::uint32_t>> byCell(static_cast<std::size_t>(cells));
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        auto& cell = byCell[static_cast<std::size_t>(cellOf(t))];
        cell.insert(cell.end(), {indices[t], indices[t + 1], indices[t + 2]});
    }
    // Cleared only now, since cellOf reads the old order; byCell holds a copy of every whole
    // triangle.
    indices.clear();
    for (const auto& cell : byCell) {
        if (cell.empty()) {
            continue;
        }
        Part p;
        p.first = static_cast<int>(indices.size());
        p.count = static_cast<int>(cell.size());
        // Bounds come from the cell's own vertices, not from the grid: triangles are binned by
        // centroid and may stick out of their cell.
        p.boundsMin = glm::vec3(std::numeric_limits<float>::max());
        p.boundsMax = glm::vec3(std::numeric_limits<float>::lowest());
        for (std::uint32_t i : cell) {
            p.boundsMin = glm::min(p.boundsMin, vertices[i].position);
            p.boundsMax = glm::max(p.boundsMax, vertices[i].position);
        }
        indices.insert(indices.end(), cell.begin(), cell.end());
        parts.push_back(p);
    }
}

const GlMeshCache::Entry* GlMeshCache::get(const MeshRef& mesh, long frame) {
    if (!mesh) {
        return nullptr;
    }
    Entry& e = entries_[mesh.get()];
    // Same address but another mesh: the old one died and its memory was reused.
    const bool same = e.owner.lock() == mesh;
    // A fresh entry has an empty owner and so always takes this branch.
    if (!same || e.version != mesh->version || e.lastUsed == 0) {
        e.owner = mesh;
        e.version = mesh->version;
        e.drawable = mesh->Valid() && mesh->TriangleCount() > 0;
        if (e.drawable) {
            std::vector<GlVertex> v;
            std::vector<std::uint32_t> idx;
            AppendVertices(*mesh, nullptr, false, v, idx);
            e.boundsMin = mesh->BoundsMin();
            e.boundsMax = mesh->BoundsMax();
            // Parts from an earlier upload describe runs of the old index buffer.
            e.parts.clear();
            if (static_cast<int>(idx.size() / 3) > kPartitionTriangles) {
                Partition(v, idx, e.boundsMin, e.boundsMax, e.parts);
            }
            e.geometry.Upload(v, idx);
        } else {
            e.geometry.Release();
            // insert reports true only for a name not seen before. A valid mesh without triangles
            // is skipped without a log line.
            if (!mesh->Valid() && warned_.insert(mesh->name).second) {
                Debug::Log(
                    fmt::format("Renderer: mesh '{}' has arrays of different lengths or an index past its "
                                "vertices; it is not drawn",
                                mesh->name));
            }
        }
    }
    e.lastUsed = frame;
    return e.drawable ? &e : nullptr;
}

void GlMeshCache::Collect(long frame) {
    // An entry last used in frame 400 survives a Collect in frame 1000 and goes in frame 1001.
    std::erase_if(entries_, [frame](const auto& kv) {
        return kv.second.owner.expired() || frame - kv.second.lastUsed > kUnusedFrames;
    });
}

} // namespace hg::engine
