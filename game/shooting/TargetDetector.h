#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace hg::kit {
class Gun;
}

namespace hg::game {

// Looks along the scope for the target of the wave's last bullet while the level flow has switched it on.
// Sits on the rifle's object. Only the switch and the start-up event are in yet; the look-up itself comes
// later.
class TargetDetector final : public engine::Component {
public:
    float DetectorLength = 2000.0f;
    // Colliders with these tags are never targets.
    std::vector<std::string> IgnoreTag{"Player"};
    // Detection runs only while set; the level flow sets it when one kill is missing in the wave.
    bool isEnableLastBullet = false;
    // Fired once, 1 s after the detector's first frame.
    engine::Event<> OnStart;

    void Awake() override;
    void Start() override;

    HG_METHODS()

private:
    void Delay();

    engine::Ref<kit::Gun> gun;
};

} // namespace hg::game
