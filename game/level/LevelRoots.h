#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/level/StageContent.h"

namespace hg::game {

// The scene roots of a level director, whose fields name them stage1 ... stage3 and stage1Wave1 ...
// stage3Wave6; both directors share them.

// The root of stage 1..3; nullptr for any other.
template <class Director> engine::Ref<engine::GameObject>* stageObjectOf(Director& director, int stage) {
    return stage == 3   ? &director.stage3
           : stage == 2 ? &director.stage2
           : stage == 1 ? &director.stage1
                        : nullptr;
}

// The root of wave 1..6 of stage 1..3.
template <class Director>
engine::Ref<engine::GameObject>& waveObjectOf(Director& director, int stage, int wave) {
    using Field = engine::Ref<engine::GameObject> Director::*;
    static constexpr Field kFields[kStageCount][kWavesPerStage] = {
        {&Director::stage1Wave1, &Director::stage1Wave2, &Director::stage1Wave3, &Director::stage1Wave4,
         &Director::stage1Wave5, &Director::stage1Wave6},
        {&Director::stage2Wave1, &Director::stage2Wave2, &Director::stage2Wave3, &Director::stage2Wave4,
         &Director::stage2Wave5, &Director::stage2Wave6},
        {&Director::stage3Wave1, &Director::stage3Wave2, &Director::stage3Wave3, &Director::stage3Wave4,
         &Director::stage3Wave5, &Director::stage3Wave6},
    };
    return director.*kFields[stage - 1][wave - 1];
}

// The level's start: shows the root of `stage` and gives its first wave. A stage outside the three still
// plays stage 1's first wave, with no stage root shown.
template <class Director> const WaveContent& openStage(Director& director, int stage) {
    engine::Ref<engine::GameObject>* root = stageObjectOf(director, stage);
    if (root) {
        (*root)->SetActive(true);
    }
    return *findWave(root ? stage : 1, 1);
}

} // namespace hg::game
