/*
 * Flies a bullet by its own arithmetic. Each physics step adds gravity to the velocity, casts a
 * ray over the stretch ahead, and then either lands on the first returned collider whose tag is
 * not ignored or moves to the end of the stretch. Landing sets a flag that ends the flight for
 * good.
 */
#include "kit/BallisticBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "kit/ActionPreset.h"
#include "kit/HitReceiver.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace hg::kit {

void BallisticBullet::Start() {
    if (!actionPreset.WasSet()) {
        actionPreset = gameObject().GetComponent<ActionPreset>();
    }
    world().Destroy(gameObject(), lifeTime);
    Launch();
}

void BallisticBullet::Launch() {
    // Both Start and every physics step call this; the flag keeps later calls from resetting the
    // origin and velocity in mid-flight.
    if (launched_) {
        return;
    }
    launched_ = true;
    origin_ = transform().position();
    velocity_ = transform().Forward() * speed;
}

glm::vec3 BallisticBullet::Forward() const {
    const float len = glm::length(velocity_);
    return len > 1e-6f ? velocity_ / len : transform().Forward();
}

void BallisticBullet::FixedUpdate() {
    if (landed_) {
        return;
    }
    Launch();
    const float dt = engine::Time::fixedDeltaTime();
    const glm::vec3 from = transform().position();
    velocity_ += engine::Physics::Gravity() * gravityScale * dt;
    const glm::vec3 step = velocity_ * dt;
    const float length = glm::length(step);
    // A zero step has no direction, and the division below would give NaN.
    if (length <= 0.0f) {
        return;
    }
    const glm::vec3 dir = step / length;
    for (const auto& hit : engine::Physics::RaycastAll(from, dir, length, layerMask)) {
        const auto& tag = hit.collider->gameObject().tag;
        if (std::find(ignoreTags.begin(), ignoreTags.end(), tag) == ignoreTags.end()) {
            transform().SetPosition(hit.point);
            Land(hit);
            return;
        }
    }
    transform().SetPosition(from + step);
    // Close to vertical, world up is almost parallel to the flight direction and cannot fix the
    // roll, so Z stands in as up.
    transform().SetRotation(
        glm::quatLookAtLH(dir, std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0)));
}

void BallisticBullet::Land(const engine::RaycastHit& hit) {
    landed_ = true;
    engine::GameObject& target = hit.collider->gameObject();
    if (auto* body = hit.rigidbody; body && !body->isKinematic) {
        body->AddForce(Forward() * hitForce, engine::ForceMode::Impulse);
    }
    if (auto* receiver = target.GetComponent<HitReceiver>(); receiver && receiver->enabled()) {
        // The preset goes before OnHit, so an action camera has its distance and hit point before
        // the receiver reacts.
        if (auto* preset = actionPreset.get(); preset && receiver->hasAction) {
            preset->ReportHit(*receiver, hit);
        }
        receiver->OnHit(hit, *this);
    } else {
        HitReceiver::SpawnEffects(world(), missEffects, hit, missEffectLifeTime);
        HitReceiver::PlaySoundAt(world(), missSound, hit.point, missSoundVolume);
    }
    world().Destroy(gameObject());
}

} // namespace hg::kit
