/*
 * Passes position queries to the mesh held by the current world's NavigationSystem.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/World.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavigationSystem.h"

namespace hg::engine {

bool NavMesh::SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance, int /*areaMask*/) {
    // Reset first, so a reused hit keeps no old result when there is no world or mesh.
    hit = NavMeshHit{};
    World* w = World::CurrentOrNull();
    if (!w) {
        return false;
    }
    if (const NavMeshData* mesh = w->service<NavigationSystem>().mesh()) {
        hit = mesh->samplePosition(source, maxDistance);
    }
    return hit.hit;
}

} // namespace hg::engine
