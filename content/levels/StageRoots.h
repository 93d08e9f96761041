#pragma once

#include "engine/core/World.h"
#include "game/level/LevelRoots.h"
#include "game/level/StageContent.h"

#include <array>
#include <functional>

namespace hg::content {

// The three stage roots "stage1".."stage3", each holding its six wave roots "stage1Wave1"..., all
// inactive, made in playing order.
struct StageRoots {
    std::array<engine::GameObject*, game::kStageCount> stages{};
    // [stage - 1][wave - 1]
    std::array<std::array<engine::GameObject*, game::kWavesPerStage>, game::kStageCount> waves{};

    // Gives a director these roots.
    void fill(game::LevelRoots& roots) const;
};

// Makes the roots; `fillWave` puts a wave's animals into its root as soon as the root is made.
using WaveFiller = std::function<void(engine::GameObject& wave, const game::WaveContent& content)>;
StageRoots buildStageRoots(engine::World& w, const WaveFiller& fillWave);

} // namespace hg::content
