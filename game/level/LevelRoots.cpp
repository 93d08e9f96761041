/*
 * Maps stage and wave numbers to the named scene fields, so that a director can work from numbers
 * alone. OpenStage accepts any stage number, while WaveObject relies on its caller for the range.
 */
#include "game/level/LevelRoots.h"

#include "engine/core/GameObject.h"

namespace hg::game {

engine::Ref<engine::GameObject>* LevelRoots::StageObject(int stage) {
    return stage == 3 ? &stage3 : stage == 2 ? &stage2 : stage == 1 ? &stage1 : nullptr;
}

engine::Ref<engine::GameObject>& LevelRoots::WaveObject(int stage, int wave) {
    using Field = engine::Ref<engine::GameObject> LevelRoots::*;
    static constexpr Field kFields[kStageCount][kWavesPerStage] = {
        {&LevelRoots::stage1Wave1, &LevelRoots::stage1Wave2, &LevelRoots::stage1Wave3,
         &LevelRoots::stage1Wave4, &LevelRoots::stage1Wave5, &LevelRoots::stage1Wave6},
        {&LevelRoots::stage2Wave1, &LevelRoots::stage2Wave2, &LevelRoots::stage2Wave3,
         &LevelRoots::stage2Wave4, &LevelRoots::stage2Wave5, &LevelRoots::stage2Wave6},
        {&LevelRoots::stage3Wave1, &LevelRoots::stage3Wave2, &LevelRoots::stage3Wave3,
         &LevelRoots::stage3Wave4, &LevelRoots::stage3Wave5, &LevelRoots::stage3Wave6},
    };
    // Both numbers count from 1 and are not checked here: stage 2, wave 3 reads kFields[1][2],
    // which is stage2Wave3.
    return this->*kFields[stage - 1][wave - 1];
}

const WaveContent& LevelRoots::OpenStage(int stage) {
    engine::Ref<engine::GameObject>* root = StageObject(stage);
    if (root) {
        (*root)->SetActive(true);
    }
    // The fallback to stage 1 keeps the lookup within the known stages, since its result is
    // dereferenced unchecked.
    return *findWave(root ? stage : 1, 1);
}

} // namespace hg::game
