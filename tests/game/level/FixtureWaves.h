#pragma once

#include "content/levels/StageRoots.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/level/LevelRoots.h"
#include "game/level/StageContent.h"

#include <array>
#include <string>

namespace hg::test {

// The fixture levels' stage and wave roots, given to `director`: each wave holds the predator the intro
// visits, under the name the level design gives it, and a goat.
struct FixtureWaves {
    std::array<engine::GameObject*, 3> stages{};
    // Handles: a wave that the director destroyed reads as not alive instead of dangling.
    std::array<std::array<engine::Ref<engine::GameObject>, 6>, 3> waves{};
};

inline FixtureWaves buildFixtureWaves(engine::World& w, game::LevelRoots& director) {
    const content::StageRoots roots =
        content::buildStageRoots(w, [&w](engine::GameObject& wave, const game::WaveContent& row) {
            w.CreateGameObject(std::string(row.introTarget), &wave.transform());
            w.CreateGameObject("Goat", &wave.transform());
        });
    roots.fill(director);
    FixtureWaves out;
    for (int s = 0; s < game::kStageCount; ++s) {
        out.stages[s] = roots.stages[s];
        for (int n = 0; n < game::kWavesPerStage; ++n) {
            out.waves[s][n] = *roots.waves[s][n];
        }
    }
    return out;
}

} // namespace hg::test
