#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace hg::engine {
class GameObject;
}

namespace hg::kit {
class Gun;
}

namespace hg::game {

// Looks along the scope for the target of the wave's last bullet while the level flow has switched it on, and
// keeps what it finds in the rifle: the next shot is then the last bullet. Sits on the rifle's object.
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
    void Update() override;

    // One look along the view camera. Nothing hit: the rifle keeps what it had. Something that cannot take a
    // last bullet: the rifle's last-target flag is cleared. A target: the rifle keeps the hit and the object,
    // and the chosen hunter figure turns to it.
    void FirstDetectTarget();

    // Whether the last bullet may be spent on this object: it has an enabled hit receiver with the has-action
    // flag, is neither ignored nor the rifle itself, and is no tame animal. Tame animals need the has-action
    // flag so that a regular shot fails the level; a last bullet at one would take the player's view away
    // with nothing to bring it back.
    bool IsLastBulletTarget(engine::GameObject& target) const;

    HG_METHODS()

private:
    void Delay();

    engine::Ref<kit::Gun> gun;
    bool figureMissingLogged = false;
};

} // namespace hg::game
