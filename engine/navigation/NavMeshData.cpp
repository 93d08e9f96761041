/*
 * Builds a navigation mesh from triangles with Recast and answers nearest-point and path queries
 * on it through Detour. build turns the triangles into voxels, regions, contours and polygons,
 * packs these into a single Detour tile and sets up the query object that samplePosition and
 * FindPath use. A build that fails at any stage returns null and gives a reason if the caller
 * passed a string for it. Both queries report failure through an empty result.
 */
#include "engine/navigation/NavMeshData.h"

#include "engine/navigation/NavMeshGeometry.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <fmt/format.h>

namespace hg::engine {

namespace {

// Bounds both the polygon corridor and the corner list in FindPath, which live on the stack.
constexpr int kMaxPathPolys = 512;
constexpr unsigned short kWalkableFlag = 1;

// Recast's scratch objects, freed whichever way the build ends.
struct RecastScratch {
    // Members start null and Recast's free functions accept null, so an early return from build
    // releases just what was allocated by then.
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~RecastScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(contours);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

bool fail(std::string* error, std::string why) {
    if (error) {
        *error = std::move(why);
    }
    return false;
}

} // namespace

// Detour creates its objects through its own allocator, so they must go back through its free
// functions and not through delete.
void NavMeshData::MeshDeleter::operator()(dtNavMesh* m) const {
    dtFreeNavMesh(m);
}

void NavMeshData::QueryDeleter::operator()(dtNavMeshQuery* q) const {
    dtFreeNavMeshQuery(q);
}

NavMeshData::~NavMeshData() = default;

float NavMeshData::Path::length() const {
    float sum = 0.0f;
    // Starting at 1 makes a path of no corners or one corner measure 0. Corners (0,0,0), (3,0,4)
    // and (3,0,10) give 5 + 6 = 11.
    for (size_t i = 1; i < corners.size(); ++i) {
        sum += glm::distance(corners[i - 1], corners[i]);
    }
    return sum;
}

glm::vec3 NavMeshData::SearchExtents() const {
    // Half sizes of the search box, as Detour expects them: radius 0.5 and height 2 reach 1 unit
    // sideways and 2 units up and down.
    return {settings_.agentRadius * 2.0f, settings_.agentHeight, settings_.agentRadius * 2.0f};
}

std::shared_ptr<NavMeshData> NavMeshData::build(const NavMeshGeometry& geometry,
                                                const NavMeshBuildSettings& s, std::string* error) {
    if (geometry.empty()) {
        fail(error, "no geometry to build on");
        return nullptr;
    }
    // Written as "not greater than" so that NaN in the first three values is refused as well. A
    // radius of zero is allowed.
    if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f) || !(s.agentHeight > 0.0f) || s.agentRadius < 0.0f) {
        fail(error, "cell sizes and agent height must be positive");
        return nullptr;
    }
    const float* verts = geometry.Vertices().data();
    // Vertices are a flat list of floats, three to a vertex.
    const int nverts = static_cast<int>(geometry.Vertices().size() / 3);
    const int* tris = geometry.Triangles().data();
    const int ntris = geometry.TriangleCount();

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Recast wants these in whole cells. Height and radius round up and climb rounds down, so the
    // mesh does not promise room or steps the agent cannot manage. By default, height 2.0 / 0.2
    // gives 10 cells and radius 0.5 / 0.3 = 1.67 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Region sizes count cells, so their extent in world units changes with cellSize: 64 cells of
    // 0.3 cover 5.76 square units.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour refuses polygons with more vertices than this constant.
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    // Room above the highest ground for an agent to stand.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Geometry narrower than half a cell in x or z rounds to 0 cells and stops here. The upper
    // limit is 16 million cells, which at a cell size of 0.3 is a square of 1200 units a side.
    if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long>(cfg.width) * cfg.height > 4000L * 4000L) {
        fail(error, fmt::format("a grid of {} x {} cells is out of range", cfg.width, cfg.height));
        return nullptr;
    }

    rcContext ctx(false);
    RecastScratch r;
    r.solid = rcAllocHeightfield();
    if (!r.solid ||
        !rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        fail(error, "out of memory for the height field");
        return nullptr;
    }
    // Zero is Recast's unwalkable area. The marking step only writes to triangles that are flat
    // enough, so steep ones keep this value.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *r.solid, cfg.walkableClimb)) {
        fail(error, "could not rasterise the triangles");
        return nullptr;
    }
    // This filter can make spans walkable again, so it has to run before the ledge filter, whose
    // result it would otherwise undo.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);

    r.chf = rcAllocCompactHeightfield();
    // The order matters: erosion pulls the walkable area back by the agent's radius, so paths can
    // treat the agent as a point, and the regions grow from the distance field built just before
    // them. The first failure skips the rest.
    if (!r.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf) || !rcBuildDistanceField(&ctx, *r.chf) ||
        !rcBuildRegions(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        fail(error, "could not build the walkable regions");
        return nullptr;
    }
    r.contours = rcAllocContourSet();
    if (!r.contours ||
        !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.contours)) {
        fail(error, "could not build the contours");
        return nullptr;
    }
    r.pmesh = rcAllocPolyMesh();
    if (!r.pmesh || !rcBuildPolyMesh(&ctx, *r.contours, cfg.maxVertsPerPoly, *r.pmesh)) {
        fail(error, "could not build the polygons");
        return nullptr;
    }
    r.dmesh = rcAllocPolyMeshDetail();
    if (!r.dmesh || !rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist,
                                           cfg.detailSampleMaxError, *r.dmesh)) {
        fail(error, "could not build the detail mesh");
        return nullptr;
    }
    if (r.pmesh->npolys == 0) {
        fail(error, "nothing walkable");
        return nullptr;
    }
    // Polygon vertex indices are 16 bits wide and 0xffff marks an unused slot, so 65534 vertices
    // are the most a tile can have.
    if (r.pmesh->nverts >= 0xffff) {
        fail(error, fmt::format("{} vertices are too many for one tile", r.pmesh->nverts));
        return nullptr;
    }
    for (int i = 0; i < r.pmesh->npolys; ++i) {
        // A default dtQueryFilter passes only polygons with at least one flag set. Recast leaves
        // the flags at zero, so without this loop the queries would find nothing.
        r.pmesh->flags[i] = r.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = r.pmesh->verts;
    params.vertCount = r.pmesh->nverts;
    params.polys = r.pmesh->polys;
    params.polyAreas = r.pmesh->areas;
    params.polyFlags = r.pmesh->flags;
    params.polyCount = r.pmesh->npolys;
    params.nvp = r.pmesh->nvp;
    params.detailMeshes = r.dmesh->meshes;
    params.detailVerts = r.dmesh->verts;
    params.detailVertsCount = r.dmesh->nverts;
    params.detailTris = r.dmesh->tris;
    params.detailTriCount = r.dmesh->ntris;
    // These three are in world units, unlike the cell counts of the same names in cfg: 2.0 here
    // where cfg has 10.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, r.pmesh->bmin);
    rcVcopy(params.bmax, r.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets box searches such as findNearestPoly skip most of the tile's polygons.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        fail(error, "could not pack the mesh");
        return nullptr;
    }
    std::shared_ptr<NavMeshData> out(new NavMeshData());
    out->settings_ = s;
    out->polygons_ = r.pmesh->npolys;
    out->mesh_.reset(dtAllocNavMesh());
    // After a successful init the mesh owns data and frees it with the tile, so only the failure
    // path releases it by hand.
    if (!out->mesh_ || dtStatusFailed(out->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        fail(error, "could not load the mesh");
        return nullptr;
    }
    out->query_.reset(dtAllocNavMeshQuery());
    // The query keeps a plain pointer to the mesh, so mesh_ must be ready first and stay alive as
    // long as query_ is used. 2048 is the number of search nodes; a search that runs out of them
    // returns the best partial path it has.
    if (!out->query_ || dtStatusFailed(out->query_->init(out->mesh_.get(), 2048))) {
        fail(error, "could not set up the mesh query");
        return nullptr;
    }
    return out;
}

NavMeshHit NavMeshData::samplePosition(const glm::vec3& source, float maxDistance) const {
    NavMeshHit hit;
    // One NaN or infinite coordinate makes the sum non-finite, so a single test covers all three;
    // the negated comparison also refuses a NaN distance.
    if (!(maxDistance >= 0.0f) || !std::isfinite(source.x + source.y + source.z)) {
        return hit;
    }
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success with a zero reference when the box holds no polygon, hence both
    // tests.
    if (dtStatusFailed(query_->findNearestPoly(&source.x, ext, &filter, &ref, nearest)) || ref == 0) {
        return hit;
    }
    const glm::vec3 p(nearest[0], nearest[1], nearest[2]);
    const float d = glm::distance(p, source);
    // The search covers a box, whose corners lie beyond the radius: with maxDistance 2, a point
    // offset by (2, 0, 2) is in the box but 2.83 away.
    if (d > maxDistance) {
        return hit;
    }
    hit.hit = true;
    hit.position = p;
    hit.distance = d;
    return hit;
}

NavMeshData::Path NavMeshData::FindPath(const glm::vec3& from, const glm::vec3& to) const {
    Path path;
    const glm::vec3 e = SearchExtents();
    dtQueryFilter filter;
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    float start[3];
    float end[3];
    // Both ends are snapped to the mesh first. If either has no polygon within SearchExtents, the
    // path returned has no corners.
    if (dtStatusFailed(query_->findNearestPoly(&from.x, &e.x, &filter, &startRef, start)) || startRef == 0 ||
        dtStatusFailed(query_->findNearestPoly(&to.x, &e.x, &filter, &endRef, end)) || endRef == 0) {
        return path;
    }
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    const dtStatus st =
        query_->findPath(startRef, endRef, start, end, &filter, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) {
        return path;
    }
    float goal[3] = {end[0], end[1], end[2]};
    // Both tests are needed for a full path: a corridor cut off at kMaxPathPolys ends on another
    // polygon, just as one to an unreachable goal does.
    const bool reached = polys[npolys - 1] == endRef && !(st & DT_PARTIAL_RESULT);
    if (!reached) {
        // Walk as near as the last reachable polygon lets it.
        query_->closestPointOnPoly(polys[npolys - 1], end, goal, nullptr);
    }
    float straight[kMaxPathPolys * 3];
    int ncorners = 0;
    // findPath gives only the polygons to cross; this pulls a line taut through them and returns
    // the points where it bends, with start and goal at its ends.
    query_->findStraightPath(start, goal, polys, npolys, straight, nullptr, nullptr, &ncorners,
                             kMaxPathPolys);
    for (int i = 0; i < ncorners; ++i) {
        path.corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    }
    path.status = reached ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
    // Equals the snapped destination for a complete path, and the closest point on the last
    // polygon for a partial one.
    path.end = glm::vec3(goal[0], goal[1], goal[2]);
    return path;
}

} // namespace hg::engine
