#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/shooting/DestroyTarget.h"
#include "kit/ActionPreset.h"
#include "kit/BallisticBullet.h"

#include <glm/vec3.hpp>

namespace hg::test {

// Counts the "OnHit" messages its object receives.
class HitListener final : public engine::Component {
public:
    int hits = 0;
    void OnHit() { ++hits; }
    HG_METHODS()
};

inline const engine::MethodTable& HitListener::methods() {
    static const engine::MethodTable t =
        engine::MethodTable::of<HitListener>().Add("OnHit", &HitListener::OnHit);
    return t;
}

struct ShotSetup {
    float damage = 100.0f;
    float hitForce = 50.0f;
    // With the action preset and the game's kill dispatch beside it, as the level's bullets carry them.
    bool killShot = true;
};

// A regular bullet of the rifle fired from `from` straight at `to`; it flies without gravity so that it lands
// where it is aimed.
inline kit::BallisticBullet& fire(engine::World& w, const glm::vec3& from, const glm::vec3& to,
                                  const ShotSetup& s = {}) {
    engine::World::BuildScope scope(w);
    engine::GameObject& g = w.CreateGameObject("Bullet");
    g.transform().SetPosition(from);
    g.transform().LookAt(to);
    auto& bullet = g.AddComponent<kit::BallisticBullet>();
    bullet.gravityScale = 0.0f;
    bullet.damage = s.damage;
    bullet.hitForce = s.hitForce;
    if (s.killShot) {
        auto& preset = g.AddComponent<kit::ActionPreset>();
        g.AddComponent<game::DestroyTarget>();
        bullet.actionPreset = preset;
    }
    return bullet;
}

} // namespace hg::test
