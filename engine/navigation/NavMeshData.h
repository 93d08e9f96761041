#pragma once

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPathStatus.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;

namespace hg::engine {

class NavMeshGeometry;

// A built navigation mesh (one Detour tile) with a query for it.
class NavMeshData {
public:
    struct Path {
        NavMeshPathStatus status = NavMeshPathStatus::None;
        // Where the path ends: the destination on the mesh, or the nearest point reached for a partial one.
        glm::vec3 end{0.0f};
        // Straight-line corners from the start to the end, both included.
        std::vector<glm::vec3> corners;
        float length() const;
    };

    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // Null, with the reason in `error`, when the geometry yields no walkable area.
    static std::shared_ptr<NavMeshData> build(const NavMeshGeometry& geometry,
                                              const NavMeshBuildSettings& settings,
                                              std::string* error = nullptr);

    // The nearest point of the mesh within `maxDistance` of `source`.
    NavMeshHit samplePosition(const glm::vec3& source, float maxDistance) const;
    // A path between two points near the mesh; `None` when either end is not near it.
    Path FindPath(const glm::vec3& from, const glm::vec3& to) const;

    dtNavMesh& DetourMesh() const { return *mesh_; }
    const NavMeshBuildSettings& settings() const { return settings_; }
    int PolygonCount() const { return polygons_; }
    // How far up and across from a point a query looks for the mesh.
    glm::vec3 SearchExtents() const;

private:
    NavMeshData() = default;
    struct MeshDeleter {
        void operator()(dtNavMesh* m) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* q) const;
    };
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    NavMeshBuildSettings settings_;
    int polygons_ = 0;
};

} // namespace hg::engine
