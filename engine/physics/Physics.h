#pragma once

#include "engine/physics/RaycastHit.h"
#include "engine/render/Ray.h"

#include <glm/vec3.hpp>

#include <limits>
#include <vector>

namespace hg::engine {

// Static facade for queries against the current world's physics. Layers are GameObject::layer, 0 to 31; a
// mask has a bit per layer. Queries see colliders that are enabled on active objects, after bringing moved
// transforms into the physics world (see PhysicsWorld::autoSyncTransforms). A ray that starts inside a
// collider does not hit that collider.
struct Physics {
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kAllLayers = ~0;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The first hit along the ray within maxDistance.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit along the ray, nearest first, one per collider.
    static std::vector<RaycastHit>
    RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
               int layerMask = kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& g);
    // Whether queries see triggers by default; on at first.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    // Hands every moved transform to the physics world now.
    static void SyncTransforms();
};

} // namespace hg::engine
