/*
 * Makes the inactive tree of stage objects, each the parent of its waves, and later hands it to a
 * level director. buildStageRoots returns plain pointers into the world, and fill copies them into
 * the director's references. Build first: a default StageRoots holds null pointers, which fill
 * would dereference.
 */
#include "content/levels/StageRoots.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/level/LevelRoots.h"
#include "game/level/StageContent.h"

#include <fmt/format.h>

namespace hg::content {

StageRoots buildStageRoots(engine::World& w, const WaveFiller& fillWave) {
    StageRoots roots;
    for (int s = 1; s <= game::kStageCount; ++s) {
        engine::GameObject& stage = w.CreateGameObject(fmt::format("stage{}", s));
        stage.SetActive(false);
        roots.stages[static_cast<std::size_t>(s - 1)] = &stage;
        for (int n = 1; n <= game::kWavesPerStage; ++n) {
            engine::GameObject& wave =
                w.CreateGameObject(fmt::format("stage{}Wave{}", s, n), &stage.transform());
            wave.SetActive(false);
            if (fillWave) {
                // The wave table must hold an entry for every pair of s and n, since the result is
                // dereferenced here.
                fillWave(wave, *game::findWave(s, n));
            }
            roots.waves[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(n - 1)] = &wave;
        }
    }
    return roots;
}

void StageRoots::fill(game::LevelRoots& roots) const {
    for (int s = 1; s <= game::kStageCount; ++s) {
        *roots.StageObject(s) = *stages[static_cast<std::size_t>(s - 1)];
        for (int n = 1; n <= game::kWavesPerStage; ++n) {
            roots.WaveObject(s, n) = *waves[static_cast<std::size_t>(s - 1)][static_cast<std::size_t>(n - 1)];
        }
    }
}

} // namespace hg::content
