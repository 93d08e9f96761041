/*
 * Finds hits by looking back over the stretch covered since the last cast, so a thin collider
 * between two positions is still met. With a rigid body the movement is read after the fact;
 * without one the step is made here first.
 */
#include "kit/EnemyBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "kit/DamageReceiver.h"

#include <glm/geometric.hpp>

namespace hg::kit {

void EnemyBullet::Start() {
    previous_ = transform().position();
    started_ = true;
}

void EnemyBullet::FixedUpdate() {
    if (landed_) {
        return;
    }
    // Without a starting point, the first ray would run from the world origin.
    if (!started_) {
        Start();
    }
    auto* body = gameObject().GetComponent<engine::Rigidbody>();
    glm::vec3 velocity = body ? body->Velocity() : transform().Forward() * speed;
    if (!body) {
        // No body moves it, so it moves itself; the ray below then covers this step's stretch.
        transform().SetPosition(transform().position() + velocity * engine::Time::fixedDeltaTime());
    }
    const glm::vec3 now = transform().position();
    const glm::vec3 stretch = now - previous_;
    const float length = glm::length(stretch);
    // So short a stretch gives no reliable direction. The previous position stays as it is, so
    // tiny movements add up until they are long enough to cast.
    if (length <= 1e-6f) {
        return;
    }
    const glm::vec3 from = previous_;
    previous_ = now;
    const engine::RaycastHit* first = nullptr;
    const auto hits = engine::Physics::RaycastAll(from, stretch / length, length, layerMask);
    for (const auto& h : hits) {
        // Its own collider sits at the end of the stretch.
        const engine::Transform& t = h.collider->transform();
        if (!t.IsChildOf(transform())) {
            first = &h;
            break;
        }
    }
    if (!first) {
        return;
    }
    const engine::RaycastHit& hit = *first;
    landed_ = true;
    engine::GameObject& struck = hit.collider->gameObject();
    // The search also goes up the hierarchy, so a collider on a limb reaches the receiver on its
    // character.
    if (auto* target = struck.GetComponentInParent<DamageReceiver>(); target && target->enabled()) {
        target->ApplyDamage(damage, velocity, nullptr, glm::length(hit.point - from));
    }
    world().Destroy(gameObject());
}

} // namespace hg::kit
