#pragma once

#include "content/levels/PlayerRig.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <glm/vec3.hpp>

namespace hg::test {

// The player's rig as the level scenes build it, but with the first rifle only.
struct FirstRifleRig {
    engine::GameObject* centre = nullptr;
    engine::GameObject* helipos1 = nullptr;
    content::PlayerRig rig;
};

// The hunting ground's centre at the origin, firing position 1 at `heliPos`, and the rig waiting there with
// its rifle put away. Given a flow, the rifle's target detector starts up into the flow's last-bullet switch.
inline FirstRifleRig buildFirstRifleRig(engine::World& w, const glm::vec3& heliPos,
                                        game::LevelManager2* flow) {
    FirstRifleRig out;
    out.centre = &w.CreateGameObject("Centre");
    out.helipos1 = &w.CreateGameObject("HeliPos1");
    out.helipos1->transform().SetPosition(heliPos);
    out.rig = content::buildHelicopter(w, *out.centre, *out.helipos1);
    content::addWeapon(w, out.rig, 0, nullptr, flow);
    return out;
}

} // namespace hg::test
