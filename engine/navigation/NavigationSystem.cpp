/*
 * Keeps one navigation mesh and one Detour crowd for the running scene and moves the registered
 * agents with them. Both are made on demand: the first listed surface says what to gather, a cache
 * is searched by scene name and geometry hash, and a mesh is built only on a miss. After each
 * Update, step puts agents into the crowd, advances it once and writes the results back to the
 * transforms. An agent's crowd index is valid only for the current crowd, so whatever drops the
 * crowd must also reset the indices. The path fields live on the agent and outlast its place in
 * the crowd, which lets it resume later.
 */
#include "engine/navigation/NavigationSystem.h"

#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSurface.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace hg::engine {

namespace {

// Closer than this to the end of its path, an agent has arrived.
constexpr float kArriveDistance = 0.1f;
// A transform moved further than this since the crowd last placed it was moved from outside.
constexpr float kMovedOutside = 1e-3f;

glm::vec3 toVec(const float* p) {
    return {p[0], p[1], p[2]};
}

dtCrowdAgentParams paramsOf(const NavMeshAgent& a) {
    dtCrowdAgentParams p{};
    // The upper limit equals the radius the crowd is initialised with in EnsureCrowd, so no agent
    // exceeds what the crowd was set up for. The two ranges below follow the clamped value: a
    // radius of 0.5 gives 6 and 15.
    p.radius = std::clamp(a.radius, 0.05f, NavigationSystem::kMaxAgentRadius);
    p.height = std::max(a.height, 0.1f);
    p.maxAcceleration = std::max(a.acceleration, 0.0f);
    p.maxSpeed = std::max(a.speed, 0.0f);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 3;
    p.queryFilterType = 0;
    return p;
}

} // namespace

void NavigationSystem::CrowdDeleter::operator()(dtCrowd* c) const {
    // Memory from dtAllocCrowd has to go back through Detour's own free function, not through
    // delete.
    dtFreeCrowd(c);
}

NavigationSystem::NavigationSystem(World& world) : world_(world) {}

NavigationSystem::~NavigationSystem() = default;

const NavMeshData* NavigationSystem::mesh() {
    EnsureMesh();
    return mesh_.get();
}

void NavigationSystem::Rebuild() {
    for (auto* a : agents_) {
        Unplace(*a);
    }
    // The crowd was initialised with a pointer to the mesh, so it goes first. The agents keep
    // their path fields, and place uses them to send the agents on once there is a new mesh.
    DropCrowd();
    mesh_.reset();
    meshTried_ = false;
}

void NavigationSystem::FrameStart() {
    if (!surfaces_.empty()) {
        EnsureMesh();
    }
}

void NavigationSystem::AfterUpdate() {
    step(world_.time().deltaTime);
}

void NavigationSystem::SceneUnloaded() {
    // The cache is left alone, so loading the same scene again can reuse its mesh.
    Rebuild();
}

void NavigationSystem::Shutdown() {
    // Indices and back pointers are cleared while the list still exists; DropCrowd below finds it
    // empty and resets none.
    for (auto* a : agents_) {
        a->crowdIndex_ = -1;
        a->system_ = nullptr;
    }
    agents_.clear();
    surfaces_.clear();
    DropCrowd();
    mesh_.reset();
    cache_.clear();
}

void NavigationSystem::AddSurface(NavMeshSurface& s) {
    if (std::find(surfaces_.begin(), surfaces_.end(), &s) == surfaces_.end()) {
        surfaces_.push_back(&s);
    }
    // A new surface allows another attempt after a failed build. An existing mesh stays as it is.
    if (!mesh_) {
        meshTried_ = false;
    }
}

void NavigationSystem::RemoveSurface(NavMeshSurface& s) {
    std::erase(surfaces_, &s);
    if (surfaces_.empty()) {
        Rebuild();
    }
}

void NavigationSystem::AddAgent(NavMeshAgent& a) {
    if (std::find(agents_.begin(), agents_.end(), &a) == agents_.end()) {
        agents_.push_back(&a);
    }
}

void NavigationSystem::RemoveAgent(NavMeshAgent& a) {
    Unplace(a);
    std::erase(agents_, &a);
}

void NavigationSystem::EnsureMesh() {
    if (mesh_ || meshTried_ || surfaces_.empty()) {
        return;
    }
    // Set before the attempt, so a build that fails is not repeated at each query or frame.
    // Rebuild clears it, as does adding a surface while there is no mesh.
    meshTried_ = true;
    const NavMeshSurface& surface = *surfaces_.front();
    const NavMeshGeometry geo = NavMeshGeometry::Gather(world_, surface.layerMask);
    const std::string& scene = world_.scenes().ActiveSceneName();
    const std::uint64_t hash = geo.hash(surface.settings);
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        if (it->scene == scene && it->hash == hash) {
            mesh_ = it->mesh;
            // Moves only the found entry: with A, B, C and a hit on C the order becomes C, A, B.
            std::rotate(cache_.begin(), it, it + 1); // most recent first
            return;
        }
    }
    std::string error;
    mesh_ = NavMeshData::build(geo, surface.settings, &error);
    ++builds_;
    if (!mesh_) {
        world_.log().Write(fmt::format("Navigation mesh of \"{}\" not built: {}", scene, error));
        return;
    }
    world_.log().Write(fmt::format("Navigation mesh of \"{}\" built: {} polygons from {} triangles", scene,
                                   mesh_->PolygonCount(), geo.TriangleCount()));
    cache_.insert(cache_.begin(), CacheEntry{scene, hash, mesh_});
    // The entry just inserted is at the front, so the one dropped is the least recently used.
    // Meshes are shared, so dropping an entry does not free one that is still held elsewhere.
    if (cache_.size() > kCacheSize) {
        cache_.pop_back();
    }
}

void NavigationSystem::EnsureCrowd() {
    if (crowd_ || !mesh_) {
        return;
    }
    crowd_.reset(dtAllocCrowd());
    if (!crowd_ || !crowd_->init(kMaxAgents, kMaxAgentRadius, &mesh_->DetourMesh())) {
        world_.log().Write("Navigation: the crowd could not be set up");
        // Dropped again on failure, so a non-null crowd_ means an initialised crowd.
        crowd_.reset();
    }
}

void NavigationSystem::DropCrowd() {
    for (auto* a : agents_) {
        a->crowdIndex_ = -1;
    }
    crowd_.reset();
}

bool NavigationSystem::place(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0) {
        return true;
    }
    EnsureMesh();
    EnsureCrowd();
    if (!crowd_) {
        return false;
    }
    // The crowd works with the point on the mesh, the transform sits baseOffset above it: a height
    // of 2 with an offset of 0.5 is looked up at 1.5.
    const glm::vec3 pos = a.transform().position() - glm::vec3(0.0f, a.baseOffset, 0.0f);
    const dtCrowdAgentParams params = paramsOf(a);
    const int idx = crowd_->addAgent(&pos.x, &params);
    // Detour hands out a slot even when it finds no polygon nearby and marks the agent invalid.
    // The slot has to be given back, or failed attempts would use up the crowd.
    if (idx >= 0 && crowd_->getAgent(idx)->state == DT_CROWDAGENT_STATE_INVALID) {
        crowd_->removeAgent(idx);
        // step tries again each frame, so the flag keeps the log to one message per agent.
        if (!a.placeFailedLogged_) {
            a.placeFailedLogged_ = true;
            world_.log().Write(
                fmt::format("NavMeshAgent on \"{}\" is not near the navigation mesh", a.gameObject().name));
        }
        return false;
    }
    if (idx < 0) {
        if (!a.placeFailedLogged_) {
            a.placeFailedLogged_ = true;
            world_.log().Write(
                fmt::format("NavMeshAgent on \"{}\": more than {} agents", a.gameObject().name, kMaxAgents));
        }
        return false;
    }
    a.crowdIndex_ = idx;
    // Records the transform's position and not the crowd's snapped one; otherwise step could take
    // the difference for a move from outside.
    a.placed_ = a.transform().position();
    if (a.hasPath_ && !a.stopped_) {
        // Walk on toward the end of the path it had.
        dtPolyRef ref = 0;
        float nearest[3];
        crowd_->getNavMeshQuery()->findNearestPoly(&a.pathEnd_.x, crowd_->getQueryHalfExtents(),
                                                   crowd_->getFilter(0), &ref, nearest);
        if (ref) {
            crowd_->requestMoveTarget(idx, ref, nearest);
        }
    }
    return true;
}

void NavigationSystem::Unplace(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0 && crowd_) {
        crowd_->removeAgent(a.crowdIndex_);
    }
    // hasPath_ and pathEnd_ stay untouched, so that place can request the same target again.
    a.crowdIndex_ = -1;
}

bool NavigationSystem::warp(NavMeshAgent& a, const glm::vec3& position) {
    EnsureMesh();
    if (!mesh_) {
        return false;
    }
    // The mesh is sampled before anything changes, so a failed warp leaves the agent where it was.
    // A radius of 0.5 and a height of 2 search within 2 units.
    const NavMeshHit hit = mesh_->samplePosition(position - glm::vec3(0.0f, a.baseOffset, 0.0f),
                                                 std::max(a.radius * 2.0f, a.height));
    if (!hit.hit) {
        return false;
    }
    Unplace(a);
    a.transform().SetPosition(hit.position + glm::vec3(0.0f, a.baseOffset, 0.0f));
    a.velocity_ = glm::vec3(0.0f);
    return place(a);
}

bool NavigationSystem::setDestination(NavMeshAgent& a, const glm::vec3& target) {
    if (!place(a)) {
        resetPath(a);
        return false;
    }
    // After a successful place both the crowd and the mesh exist. The path starts from the crowd's
    // position, which is on the mesh.
    const glm::vec3 from = toVec(crowd_->getAgent(a.crowdIndex_)->npos);
    NavMeshData::Path path = mesh_->FindPath(from, target);
    if (path.status == NavMeshPathStatus::None) {
        resetPath(a);
        return false;
    }
    a.destination_ = target;
    // For a partial path this is the nearest reachable point, and the crowd is steered there;
    // destination_ keeps the point that was asked for.
    a.pathEnd_ = path.end;
    a.status_ = path.status;
    a.remaining_ = path.length();
    a.hasPath_ = true;
    a.pending_ = true;
    // A stopped agent only stores the path; StopChanged requests the target when it is released.
    if (!a.stopped_) {
        dtPolyRef ref = 0;
        float nearest[3];
        crowd_->getNavMeshQuery()->findNearestPoly(&path.end.x, crowd_->getQueryHalfExtents(),
                                                   crowd_->getFilter(0), &ref, nearest);
        if (!ref || !crowd_->requestMoveTarget(a.crowdIndex_, ref, nearest)) {
            resetPath(a);
            return false;
        }
    }
    return true;
}

void NavigationSystem::resetPath(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0 && crowd_) {
        crowd_->resetMoveTarget(a.crowdIndex_);
    }
    a.hasPath_ = false;
    a.pending_ = false;
    a.status_ = NavMeshPathStatus::None;
    a.remaining_ = 0.0f;
}

void NavigationSystem::StopChanged(NavMeshAgent& a) {
    if (a.crowdIndex_ < 0 || !crowd_) {
        return;
    }
    if (a.stopped_) {
        crowd_->resetMoveTarget(a.crowdIndex_);
        dtCrowdAgent* ag = crowd_->getEditableAgent(a.crowdIndex_);
        // Clearing the target alone would let the agent brake gradually; zero velocities halt it
        // at once. The path fields remain for resuming.
        dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
        dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
        dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
        a.velocity_ = glm::vec3(0.0f);
    } else if (a.hasPath_) {
        dtPolyRef ref = 0;
        float nearest[3];
        crowd_->getNavMeshQuery()->findNearestPoly(&a.pathEnd_.x, crowd_->getQueryHalfExtents(),
                                                   crowd_->getFilter(0), &ref, nearest);
        if (ref) {
            crowd_->requestMoveTarget(a.crowdIndex_, ref, nearest);
        }
    }
}

// Adds up the legs from the agent through the corners the crowd currently holds. From (0,0,0)
// through (3,0,0) and (3,0,4) that is 3 + 4 = 7. If the last corner is not the path's end, the
// straight line to pathEnd_ is added, so the result can be shorter than the real way. The agent
// must be in the crowd.
float NavigationSystem::RemainingOf(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
    glm::vec3 at = toVec(ag->npos);
    float sum = 0.0f;
    bool end = false;
    for (int i = 0; i < ag->ncorners; ++i) {
        const glm::vec3 c = toVec(&ag->cornerVerts[i * 3]);
        sum += glm::distance(at, c);
        at = c;
        end = (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) != 0;
    }
    if (!end) {
        sum += glm::distance(at, a.pathEnd_);
    }
    return sum;
}

void NavigationSystem::step(float dt) {
    if (dt <= 0.0f || agents_.empty()) {
        return;
    }
    EnsureMesh();
    EnsureCrowd();
    if (!crowd_) {
        return;
    }
    // Both loops run over a copy, so a change to agents_ in between cannot invalidate the
    // iteration.
    const auto agents = agents_;
    for (auto* a : agents) {
        if (a->crowdIndex_ >= 0 && glm::distance(a->transform().position(), a->placed_) > kMovedOutside) {
            Unplace(*a); // moved from outside: join the crowd where it now stands
        }
        if (a->crowdIndex_ < 0 && !place(*a)) {
            continue;
        }
        const dtCrowdAgentParams params = paramsOf(*a);
        crowd_->updateAgentParameters(a->crowdIndex_, &params);
    }
    // One update moves the whole crowd, so all joins and parameter changes come before it and all
    // write-backs after it.
    crowd_->update(dt, nullptr);
    for (auto* a : agents) {
        if (a->crowdIndex_ < 0) {
            continue;
        }
        WriteBack(*a, dt);
    }
}

void NavigationSystem::WriteBack(NavMeshAgent& a, float dt) {
    const dtCrowdAgent* ag = crowd_->getAgent(a.crowdIndex_);
    a.pending_ = false;
    if (!a.hasPath_ || a.stopped_) {
        a.velocity_ = glm::vec3(0.0f);
        return;
    }
    a.velocity_ = toVec(ag->vel);
    a.remaining_ = RemainingOf(a);
    Transform& t = a.transform();
    t.SetPosition(toVec(ag->npos) + glm::vec3(0.0f, a.baseOffset, 0.0f));
    // Read back from the transform, so the next step compares with the value it really reports.
    a.placed_ = t.position();
    const glm::vec2 flat(a.velocity_.x, a.velocity_.z);
    if (a.updateRotation && glm::length(flat) > 0.1f) {
        const float want = glm::degrees(std::atan2(flat.x, flat.y));
        const float have = t.EulerAngles().y;
        // Takes the shorter way round: from 170 to -170 the difference of -340 becomes 20. At 120
        // degrees per second and a dt of 0.05 the turn is then limited to 6, giving 176.
        float turn = std::remainder(want - have, 360.0f);
        const float most = a.angularSpeed * dt;
        turn = std::clamp(turn, -most, most);
        t.SetRotation(glm::angleAxis(glm::radians(have + turn), glm::vec3(0.0f, 1.0f, 0.0f)));
    }
    // A stoppingDistance of 0 still counts as arrived within 0.1. Only hasPath_ is cleared here;
    // status_ and remaining_ keep their last values.
    if (a.remaining_ <= std::max(a.stoppingDistance, kArriveDistance)) {
        crowd_->resetMoveTarget(a.crowdIndex_);
        dtCrowdAgent* e = crowd_->getEditableAgent(a.crowdIndex_);
        dtVset(e->vel, 0.0f, 0.0f, 0.0f);
        dtVset(e->nvel, 0.0f, 0.0f, 0.0f);
        a.velocity_ = glm::vec3(0.0f);
        a.hasPath_ = false;
    }
}

} // namespace hg::engine

namespace hg::engine {

// Names this service's place among the services; it has nothing to do with the overload that takes
// an agent.
ServicePlace NavigationSystem::place() const {
    return ServicePlace::Navigation;
}

} // namespace hg::engine
