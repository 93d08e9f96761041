#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace hg::engine {
class Text;
}

namespace hg::game {

class LevelManager2;

// Tells the player where they stand in the stage while a wave is played: "Wave 2/6" and the predators still
// to kill in it. Hidden between waves and once the stage is over.
class WaveCounter final : public engine::Component {
public:
    engine::Ref<engine::Text> label;

    void LateUpdate() override;

    // The counter's line for the flow as it stands; empty while no wave is being played.
    static std::string LineFor(LevelManager2& flow);
};

} // namespace hg::game
