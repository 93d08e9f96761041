#pragma once

#include "engine/core/Ref.h"
#include "kit/HitReceiver.h"

namespace hg::game {

class DamageManager;

// A shootable body part: a regular bullet landing here passes its damage, scaled by the zone's multiplier, to
// the character's hit points, then sounds and shows the impact. The zone kinds below differ only in the
// values the scene gives them.
class HitZone : public kit::HitReceiver {
public:
    float DamageMult = 1.0f;
    // The character's hit points; the root object's when the scene leaves it unset.
    engine::Ref<DamageManager> damageManage;

    void Start() override;
    void OnHit(const engine::RaycastHit& hit, kit::BallisticBullet& bullet) override;

    // What a zone hands to ApplyDamage for this bullet: the multiplied damage, truncated toward zero.
    int DamageFor(const kit::BallisticBullet& bullet) const;

protected:
    HitZone() = default;
    // The handling every zone kind shares: damage, then a hit sound and the standard handling.
    void BodyPartHit(const engine::RaycastHit& hit, kit::BallisticBullet& bullet);
};

// A box zone (limbs and the like).
class HitBox final : public HitZone {};

// A head zone; the scene gives it the larger multiplier.
class HitHead final : public HitZone {};

} // namespace hg::game
