#pragma once

namespace hg::engine {
class GameObject;
}

namespace hg::kit {
class Gun;
}

namespace hg::game {

// The game's side of the rifle's killing shot, run right after the last bullet is spawned: the first-person
// view hands over to the hunter figure and the bullet, which learns where and what to hit.
class LastShot final {
public:
    // In this order: the gun camera off, the chosen hunter figure on, the rifle's target hit and object
    // copied into the bullet's AR_BulletController, the view camera off, detection off, the rifle's
    // last-target flag cleared.
    static void Take(kit::Gun& gun, engine::GameObject& bullet);

    // The level flow's hunter figure for the saved weapon choice; null when the saved choice has no figure,
    // which is logged when asked.
    static engine::GameObject* HunterFigure(bool logMissing = true);
};

} // namespace hg::game
