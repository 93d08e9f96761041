#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kit/Gun.h"

#include <vector>

namespace hg::engine {
class Camera;
}

namespace hg::kit {

// Holds the player's guns and the one in hand; the level flow, the rig and the armed soldiers reach the rifle
// through it.
class GunHandler : public engine::Component {
public:
    std::vector<engine::Ref<Gun>> guns;
    engine::Ref<engine::Camera> viewCamera;
    engine::Ref<Gun> currentGun;

    // Takes the guns below its object when none are listed, hands them the view camera, and brings out the
    // one saved as "gun_Selected".
    void Awake() override;

    // While the view camera is enabled: puts every gun away, then brings out the one at `index`; an index
    // outside the list leaves none in hand.
    void selectGun(int index);
};

} // namespace hg::kit
