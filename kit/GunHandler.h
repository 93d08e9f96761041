#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kit/Gun.h"

#include <vector>

namespace hg::kit {

// Holds the player's guns and the one in hand; the level flow, the rig and the armed soldiers reach the rifle
// through it.
class GunHandler : public engine::Component {
public:
    std::vector<engine::Ref<Gun>> guns;
    engine::Ref<engine::Camera> viewCamera;
    engine::Ref<Gun> currentGun;
};

} // namespace hg::kit
