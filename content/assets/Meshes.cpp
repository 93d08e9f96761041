/*
 * Builds box, cylinder, cone and merged meshes and one-colour materials at run time, and hands out
 * shared references to them. A shape function gives `cached` a name and a lambda that fills an
 * empty mesh; `cached` then works out the normals and stores the result. The name alone is the
 * key, so a second call with the same name but another size or colour gets the first result back.
 * addMesh comes last, hanging a mesh and a material on an object.
 */
#include "content/assets/Meshes.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace hg::content {

namespace {

// One map per T, so a mesh and a material may have the same name without clashing.
template <class T> std::map<std::string, T>& cache() {
    static std::map<std::string, T> made;
    return made;
}

// `make` runs before this returns and is not kept, which is why the callers' lambdas may capture
// their parameters by reference.
engine::MeshRef cached(const std::string& name, const std::function<void(engine::Mesh&)>& make) {
    auto& made = cache<engine::MeshRef>();
    if (auto it = made.find(name); it != made.end()) {
        return it->second;
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    make(*mesh);
    // Has to follow `make`, since the normals depend on the finished triangles; makeMergedMesh
    // therefore copies none from its parts.
    mesh->RecalculateNormals();
    made.emplace(name, mesh);
    return mesh;
}

// Adds the triangle clockwise as seen from the side `outward` points to.
void addTriangle(engine::Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                 const glm::vec3& outward) {
    const glm::vec3 n = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    // Swapping two corners reverses the cross product, so callers may pass them in either order.
    // `outward` need only point to the right side of the face; it need not be the exact normal or
    // of unit length.
    if (glm::dot(n, outward) < 0.0f) {
        std::swap(b, c);
    }
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

std::uint32_t addVertex(engine::Mesh& m, const glm::vec3& p) {
    m.vertices.push_back(p);
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// A ring of `segments` points at height y.
std::uint32_t ring(engine::Mesh& m, float radius, float y, int segments) {
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (int i = 0; i < segments; ++i) {
        // Starts at +Z and turns towards +X, 36 degrees a step for 10 segments. The first point is
        // not repeated at the end, so callers wrap round with `% segments`.
        const float a =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        addVertex(m, {radius * std::sin(a), y, radius * std::cos(a)});
    }
    return first;
}

} // namespace

engine::MeshRef makeBoxMesh(const std::string& name, const glm::vec3& size, const glm::vec3& centre) {
    return cached(name, [&](engine::Mesh& m) {
        const glm::vec3 h = size * 0.5f;
        const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (const glm::vec3& n : normals) {
            // Two axes across the face; its own vertices, so the normals stay flat.
            const glm::vec3 v = std::abs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
            // `v` must not be parallel to `n`, or this product would be zero and the face would
            // collapse; hence the Z axis for top and bottom.
            const glm::vec3 u = glm::cross(v, n);
            // `n * h` keeps only the half size along the normal: for size {1, 2, 4} the +X face
            // lies 0.5 out, with `du` 2 long along Z and `dv` 1 along Y.
            const glm::vec3 c = centre + n * h;
            const glm::vec3 du = u * h;
            const glm::vec3 dv = v * h;
            const auto a = addVertex(m, c - du + dv);
            const auto b = addVertex(m, c + du + dv);
            const auto d = addVertex(m, c + du - dv);
            const auto e = addVertex(m, c - du - dv);
            addTriangle(m, a, b, d, n);
            addTriangle(m, a, d, e, n);
        }
    });
}

// Open underneath: there is a top cap but no bottom one. Ten segments give 21 vertices and 30
// triangles.
engine::MeshRef makeCylinderMesh(const std::string& name, float radius, float height, int segments) {
    return cached(name, [&](engine::Mesh& m) {
        const auto bottom = ring(m, radius, 0.0f, segments);
        const auto top = ring(m, radius, height, segments);
        const auto cap = addVertex(m, {0, height, 0});
        for (int i = 0; i < segments; ++i) {
            const auto j = static_cast<std::uint32_t>(i);
            const auto k = static_cast<std::uint32_t>((i + 1) % segments);
            // The bottom ring lies at y = 0, so a point on it is also the direction straight out
            // from the axis.
            const glm::vec3 out = m.vertices[bottom + j];
            addTriangle(m, bottom + j, bottom + k, top + k, out);
            addTriangle(m, bottom + j, top + k, top + j, out);
            addTriangle(m, cap, top + j, top + k, {0, 1, 0});
        }
    });
}

engine::MeshRef makeConeMesh(const std::string& name, float radius, float height, int segments) {
    return cached(name, [&](engine::Mesh& m) {
        const auto base = ring(m, radius, 0.0f, segments);
        const auto tip = addVertex(m, {0, height, 0});
        const auto floor = addVertex(m, {0, 0, 0});
        for (int i = 0; i < segments; ++i) {
            const auto j = static_cast<std::uint32_t>(i);
            const auto k = static_cast<std::uint32_t>((i + 1) % segments);
            addTriangle(m, base + j, base + k, tip, m.vertices[base + j]);
            // Unlike the cylinder, the cone is closed below, by a fan round `floor`.
            addTriangle(m, floor, base + k, base + j, {0, -1, 0});
        }
    });
}

engine::MeshRef makeMergedMesh(const std::string& name, const std::vector<MeshPart>& parts) {
    return cached(name, [&](engine::Mesh& m) {
        for (const MeshPart& p : parts) {
            if (!p.mesh) {
                continue;
            }
            // A part's indices count from its own first vertex, so they are shifted by what is
            // already merged: after one 24-vertex box, index 3 of the next part becomes 27.
            const auto first = static_cast<std::uint32_t>(m.vertices.size());
            // A plain box has no vertex colours, so the counts differ and the part's colour is
            // used as it is.
            const bool painted = p.mesh->colors.size() == p.mesh->vertices.size();
            for (std::size_t i = 0; i < p.mesh->vertices.size(); ++i) {
                m.vertices.push_back(p.rotation * p.mesh->vertices[i] + p.offset);
                // A merged mesh merged again keeps its own colours, tinted by the part's.
                m.colors.push_back(painted ? p.color * p.mesh->colors[i] : p.color);
            }
            for (std::uint32_t i : p.mesh->triangles) {
                m.triangles.push_back(first + i);
            }
        }
    });
}

engine::MaterialRef makeColorMaterial(const std::string& name, const glm::vec4& color) {
    auto& made = cache<engine::MaterialRef>();
    if (auto it = made.find(name); it != made.end()) {
        return it->second;
    }
    auto material = engine::makeMaterial(name, color);
    made.emplace(name, material);
    return material;
}

// makeAnimalModel fetches the MeshRenderer right after this call to fill its LOD levels, so the
// component has to exist by the time this returns.
void addMesh(engine::GameObject& g, engine::MeshRef mesh, engine::MaterialRef material) {
    g.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
    g.AddComponent<engine::MeshRenderer>().sharedMaterial = std::move(material);
}

} // namespace hg::content
