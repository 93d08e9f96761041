#pragma once

#include "game/shooting/EnemyWander.h"

#include <string>

namespace hg::engine {
class Animation;
}

namespace hg::game {

// A plain hostile wanderer: every so often it picks a random point, turns toward it and walks or idles, moved
// by its character controller and shown by its clip player. It takes damage through a DamageManager beside
// it.
class Enemy final : public EnemyWander {
public:
    std::string RunPose = "Run";
    std::string IdlePose = "Idle";
    // Its own clip player when unset.
    engine::Ref<engine::Animation> AnimationObject;

    void Start() override;
    void Update() override;
};

} // namespace hg::game
