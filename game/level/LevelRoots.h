#pragma once

#include "engine/core/Ref.h"
#include "game/level/StageContent.h"

namespace hg::engine {
class GameObject;
}

namespace hg::game {

// The scene roots a level director plays, under the names the level design gives them: the three stage
// roots and one root per wave holding the wave's animals. Both directors have them; the level builders fill
// them by stage and wave.
struct LevelRoots {
    engine::Ref<engine::GameObject> stage1, stage2, stage3;
    engine::Ref<engine::GameObject> stage1Wave1, stage1Wave2, stage1Wave3, stage1Wave4, stage1Wave5,
        stage1Wave6;
    engine::Ref<engine::GameObject> stage2Wave1, stage2Wave2, stage2Wave3, stage2Wave4, stage2Wave5,
        stage2Wave6;
    engine::Ref<engine::GameObject> stage3Wave1, stage3Wave2, stage3Wave3, stage3Wave4, stage3Wave5,
        stage3Wave6;

    // The root of stage 1..3; nullptr for any other.
    engine::Ref<engine::GameObject>* StageObject(int stage);
    // The root of wave 1..6 of stage 1..3.
    engine::Ref<engine::GameObject>& WaveObject(int stage, int wave);
    // The level's start: shows the root of `stage` and gives its first wave. A stage outside the three still
    // plays stage 1's first wave, with no stage root shown.
    const WaveContent& OpenStage(int stage);
};

} // namespace hg::game
