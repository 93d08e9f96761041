#pragma once

#include "engine/core/Ref.h"
#include "kit/Gun.h"

#include <string>

namespace hg::engine {
class Animation;
}

namespace hg::kit {

// The gun with a model that animates its shots. The armed soldiers look for this variant on the gun in hand
// to hear the player fire (its last shot time and fire interval).
class AnimatedGun : public Gun {
public:
    // The model's clip player; the first one on or below the gun when unset.
    engine::Ref<engine::Animation> animation;
    std::string shootClip = "Shoot";

    void Awake() override;

    HG_METHODS()

protected:
    void OnShot(engine::GameObject& bullet) override;
};

} // namespace hg::kit
