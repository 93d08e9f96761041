/*
 * Forwards static physics calls to the PhysicsWorld service of the current world. The ray casts
 * differ only in how the ray is given and whether hit details come back; the work happens in
 * PhysicsWorld::raycast and raycastAll.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace hg::engine {

namespace {
// Looked up on each call, so that a change of current world takes effect at once and no pointer to
// an old one is kept.
PhysicsWorld& physics() {
    return World::Current().service<PhysicsWorld>();
}
} // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return physics().raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The null hit asks for a yes or no answer only.
    return physics().raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return physics().raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers, &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return physics().raycastAll(origin, direction, maxDistance, layerMask, triggers);
}

glm::vec3 Physics::Gravity() {
    return physics().Gravity();
}
void Physics::SetGravity(const glm::vec3& g) {
    physics().SetGravity(g);
}
bool Physics::QueriesHitTriggers() {
    return physics().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool on) {
    physics().queriesHitTriggers = on;
}
void Physics::SyncTransforms() {
    // Needed by callers that move transforms and want the physics world to match before the next
    // step or automatic sync.
    physics().syncTransforms();
}

} // namespace hg::engine
