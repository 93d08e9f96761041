#pragma once

#include "engine/core/Service.h"
#include "engine/navigation/NavMeshBuildSettings.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class dtCrowd;

namespace hg::engine {

class NavMeshAgent;
class NavMeshData;
class NavMeshSurface;
class World;

// The world's navigation: the mesh of the running scene, a cache of built meshes by scene name and geometry,
// and the crowd that moves the agents after Update each frame.
class NavigationSystem final : public Service {
public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;

    static constexpr int kMaxAgents = 128;
    static constexpr float kMaxAgentRadius = 2.0f;
    // Meshes kept for scenes loaded again; the oldest goes first.
    static constexpr std::size_t kCacheSize = 4;

    // The running scene's mesh, built or taken from the cache on first need; null without a surface or when
    // nothing walkable was found.
    const NavMeshData* mesh();
    // Meshes built (not taken from the cache) since the start.
    int BuildCount() const { return builds_; }
    // Drops the mesh so that the next need gathers the geometry again (after the scene's geometry changed).
    void Rebuild();

    ServicePlace place() const override;
    void FrameStart() override;
    void AfterUpdate() override;
    void SceneUnloaded() override;
    void Shutdown() override;

    // ---- for the components ----
    void AddSurface(NavMeshSurface& s);
    void RemoveSurface(NavMeshSurface& s);
    void AddAgent(NavMeshAgent& a);
    void RemoveAgent(NavMeshAgent& a);
    // Puts the agent into the crowd if it is not there yet; false when it is off the mesh.
    bool place(NavMeshAgent& a);
    bool warp(NavMeshAgent& a, const glm::vec3& position);
    bool setDestination(NavMeshAgent& a, const glm::vec3& target);
    void resetPath(NavMeshAgent& a);
    void StopChanged(NavMeshAgent& a);

private:
    struct CacheEntry {
        std::string scene;
        std::uint64_t hash = 0;
        std::shared_ptr<NavMeshData> mesh;
    };
    void EnsureMesh();
    void EnsureCrowd();
    void DropCrowd();
    void Unplace(NavMeshAgent& a);
    void SyncParams(NavMeshAgent& a);
    void step(float dt);
    void WriteBack(NavMeshAgent& a, float dt);
    float RemainingOf(const NavMeshAgent& a) const;

    World& world_;
    std::vector<NavMeshSurface*> surfaces_;
    std::vector<NavMeshAgent*> agents_;
    std::shared_ptr<NavMeshData> mesh_;
    bool meshTried_ = false;
    std::vector<CacheEntry> cache_;
    int builds_ = 0;
    struct CrowdDeleter {
        void operator()(dtCrowd* c) const;
    };
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
};

} // namespace hg::engine
