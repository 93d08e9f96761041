/*
 * Turns a bullet's hit on a body part into damage on the character's DamageManager, then sounds
 * and shows the impact and reports the hit to HitFeedback. Start takes the manager from the root
 * object when none is set; if there is none either, a hit still sounds and shows but takes no hit
 * points.
 */
#include "game/shooting/HitZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/HitFeedback.h"
#include "game/shooting/DamageManager.h"
#include "kit/BallisticBullet.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

namespace hg::game {

void HitZone::Start() {
    if (!damageManage) {
        damageManage = transform().Root().gameObject().GetComponent<DamageManager>();
    }
}

int HitZone::DamageFor(const kit::BallisticBullet& bullet) const {
    // Worked out in double so the range can be checked before the cast: a multiplier of 1.5 on a
    // damage of 25 gives 37.5, cut to 37.
    const double d = std::trunc(static_cast<double>(DamageMult) * static_cast<double>(bullet.damage));
    // A scene value out of range is no reason for undefined behaviour.
    if (!std::isfinite(d)) {
        // Positive infinity becomes the largest int; NaN fails the comparison and, like negative
        // infinity, gives 0.
        return d > 0 ? std::numeric_limits<int>::max() : 0;
    }
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    return static_cast<int>(d > kMax ? kMax : (d < kMin ? kMin : d));
}

void HitZone::OnHit(const engine::RaycastHit& hit, kit::BallisticBullet& bullet) {
    BodyPartHit(hit, bullet);
}

void HitZone::BodyPartHit(const engine::RaycastHit& hit, kit::BallisticBullet& bullet) {
    const float distance = glm::distance(bullet.ShootingPoint(), hit.point);
    if (DamageManager* holder = damageManage.get()) {
        // Read before ApplyDamage, so that only the hit that kills confirms a kill, not later hits
        // on the body.
        const bool wasAlive = !holder->dead();
        holder->ApplyDamage(DamageFor(bullet), bullet.Forward() * bullet.hitForce, &gameObject(), distance,
                            zoneNumber);
        if (wasAlive && holder->dead() && !holder->IsPlayer) {
            HitFeedback::ConfirmKill(*this);
        }
    }
    PlayHitSound(hit.point);
    StandardHit(hit);
    HitFeedback::ConfirmHit();
}

} // namespace hg::game
