/*
 * Turns the standing colliders of a world into one list of world-space triangles, the input for
 * building a navigation mesh. Gather filters the colliders and passes each one to AddHeightGrid or
 * AddBox, which append to a shared vertex array and a shared index array. Each shape notes the
 * vertex count before it adds anything and offsets its indices by it, so vertices may be appended
 * but not removed or reordered. The hash covers both arrays and the build settings, which lets a
 * built mesh be matched to its input.
 */
#include "engine/navigation/NavMeshGeometry.h"

#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <cstring>

namespace hg::engine {

namespace {

// Things that move are no ground to build on.
bool onMovingThing(GameObject& g) {
    // The climb starts at the object itself and ends at the root, so a collider on a plain child
    // of a moving parent is caught too.
    for (Transform* t = &g.transform(); t; t = t->Parent()) {
        GameObject& o = t->gameObject();
        if (o.GetComponent<Rigidbody>() || o.GetComponent<CharacterController>() ||
            o.GetComponent<NavMeshAgent>()) {
            return true;
        }
    }
    return false;
}

bool standing(Collider& c, int layerMask) {
    GameObject& g = c.gameObject();
    // The layer number picks one bit of the mask: layer 3 tests bit value 8, and a mask of ~0
    // accepts any layer. The climb through the parents comes last, so rejected colliders skip it.
    return !c.isTrigger && (layerMask & (1 << g.layer)) != 0 && !onMovingThing(g);
}

} // namespace

NavMeshGeometry NavMeshGeometry::Gather(World& world, int layerMask) {
    NavMeshGeometry geo;
    for (auto* h : world.FindObjectsOfType<HeightFieldCollider>()) {
        if (standing(*h, layerMask) && h->Columns() >= 2 && h->Rows() >= 2) {
            geo.AddHeightGrid(h->Columns(), h->Rows(), h->cellSize, h->Heights(),
                              h->transform().LocalToWorldMatrix());
        }
    }
    for (auto* b : world.FindObjectsOfType<BoxCollider>()) {
        if (standing(*b, layerMask)) {
            geo.AddBox(b->center, b->size, b->transform().LocalToWorldMatrix());
        }
    }
    // Round shapes stand in as the boxes around them: they are obstacles, not ground.
    auto addBounds = [&](Collider& c) {
        if (standing(c, layerMask)) {
            const Bounds b = c.bounds();
            // The bounds are used as world coordinates, hence the identity matrix; the collider's
            // own transform would place them twice.
            geo.AddBox(b.center, b.size(), glm::mat4(1.0f));
        }
    };
    for (auto* s : world.FindObjectsOfType<SphereCollider>()) {
        addBounds(*s);
    }
    for (auto* s : world.FindObjectsOfType<CapsuleCollider>()) {
        addBounds(*s);
    }
    return geo;
}

int NavMeshGeometry::AddVertex(const glm::vec3& v) {
    vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    // Three floats make a vertex, so the first one added leaves a size of 3 and gets index 0.
    return static_cast<int>(vertices_.size() / 3) - 1;
}

void NavMeshGeometry::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const int i = AddVertex(a);
    AddVertex(b);
    AddVertex(c);
    triangles_.insert(triangles_.end(), {i, i + 1, i + 2});
}

void NavMeshGeometry::AddHeightGrid(int columns, int rows, float cellSize, const std::vector<float>& heights,
                                    const glm::mat4& toWorld) {
    // A grid needs two points each way to form a cell. Too few heights would make the loop below
    // read past the end, so such a grid adds nothing.
    if (columns < 2 || rows < 2 ||
        heights.size() < static_cast<size_t>(columns) * static_cast<size_t>(rows)) {
        return;
    }
    const int base = static_cast<int>(vertices_.size() / 3);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const float h = heights[static_cast<size_t>(r * columns + c)];
            AddVertex(glm::vec3(toWorld * glm::vec4(static_cast<float>(c) * cellSize, h,
                                                    static_cast<float>(r) * cellSize, 1.0f)));
        }
    }
    // Wound so that the faces point up (Recast takes counter-clockwise seen from above as the top).
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < columns; ++c) {
            // With 3 columns and base 0, the cell at r = 1, c = 0 has corners 3, 4, 6 and 7 and
            // yields the triangles 3, 6, 4 and 4, 6, 7.
            const int i00 = base + r * columns + c;
            const int i01 = i00 + 1;
            const int i10 = i00 + columns;
            const int i11 = i10 + 1;
            triangles_.insert(triangles_.end(), {i00, i10, i01, i01, i10, i11});
        }
    }
}

void NavMeshGeometry::AddBox(const glm::vec3& center, const glm::vec3& size, const glm::mat4& toWorld) {
    const glm::vec3 h = size * 0.5f;
    const int base = static_cast<int>(vertices_.size() / 3);
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs: i = 5 (binary 101) gives +x, -y, +z. The face table
        // relies on this numbering.
        const glm::vec3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        AddVertex(glm::vec3(toWorld * glm::vec4(center + corner, 1.0f)));
    }
    // Corner index bits: 1 = +x, 2 = +y, 4 = +z; each face wound outward.
    static constexpr int kFaces[12][3] = {{2, 6, 3}, {3, 6, 7}, {0, 1, 4}, {1, 5, 4}, {0, 2, 1}, {1, 2, 3},
                                          {4, 5, 6}, {5, 7, 6}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (const auto& f : kFaces) {
        triangles_.insert(triangles_.end(), {base + f[0], base + f[1], base + f[2]});
    }
}

// Bytes are mixed in sequence, so the same triangles gathered in another order give another hash
// and count as new geometry.
std::uint64_t NavMeshGeometry::hash(const NavMeshBuildSettings& settings) const {
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    auto mix = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    };
    mix(vertices_.data(), vertices_.size() * sizeof(float));
    mix(triangles_.data(), triangles_.size() * sizeof(int));
    const float s[] = {settings.agentRadius, settings.agentHeight, settings.agentClimb,
                       settings.agentSlope,  settings.cellSize,    settings.cellHeight};
    mix(s, sizeof(s));
    return h;
}

} // namespace hg::engine
