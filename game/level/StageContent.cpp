/*
 * Keeps the waves in a constant table and finds a row by arithmetic instead of by search. A row's
 * position encodes its stage and wave, and the compiler checks that order, so a lookup needs only
 * a range check and one index. Callers get a reference or pointer into static storage, which stays
 * valid for the whole run.
 */
#include "game/level/StageContent.h"

namespace hg::game {

namespace {

// The level design: each wave's mission message names the stage's own predator.
constexpr std::array<WaveContent, kStageCount * kWavesPerStage> kStageContent{{
    {"StartStage1Wave1", 1, 1, "Hunt the wolf and rescue the goat before it is caught.", "STANDARD_WOLF1", 1},
    {"StartStage1Wave2", 1, 2, "Shoot the wolf to free the stag.", "STANDARD_WOLF2", 2},
    {"StartStage1Wave3", 1, 3, "Don't shoot the sheep, kill the dangerous wolf.", "STANDARD_WOLF1", 2},
    {"StartStage1Wave4", 1, 4, "Rescue the innocent animals.", "STANDARD_WOLF1", 4},
    {"StartStage1Wave5", 1, 5, "Save your favourite cow and eliminate the wild wolf.", "STANDARD_WOLF1", 5},
    {"StartStage1Wave6", 1, 6, "The wolf is harming the pet animals, hunt it down.", "STANDARD_WOLF1", 6},
    {"StartStage2Wave1", 2, 1, "Hunt the bear and rescue the goat before it is caught.", "BEAR1", 1},
    {"StartStage2Wave2", 2, 2, "Shoot the bear to free the stag.", "BEAR2", 2},
    {"StartStage2Wave3", 2, 3, "Don't shoot the sheep, kill the dangerous bear.", "BEAR1", 2},
    {"StartStage2Wave4", 2, 4, "Rescue the innocent animals.", "BEAR1", 4},
    {"StartStage2Wave5", 2, 5, "Save your favourite cow and eliminate the wild bear.", "BEAR1", 5},
    {"StartStage2Wave6", 2, 6, "The bear is harming the pet animals, hunt it down.", "BEAR1", 6},
    {"StartStage3Wave1", 3, 1, "Hunt the lion and rescue the goat before it is caught.", "LION1", 1},
    {"StartStage3Wave2", 3, 2, "Shoot the lion to free the stag.", "LION2", 2},
    {"StartStage3Wave3", 3, 3, "Don't shoot the sheep, kill the dangerous lion.", "LION1", 2},
    {"StartStage3Wave4", 3, 4, "Rescue the innocent animals.", "LION1", 4},
    {"StartStage3Wave5", 3, 5, "Save your favourite cow and eliminate the wild lion.", "LION1", 5},
    {"StartStage3Wave6", 3, 6, "The lion is harming the pet animals, hunt it down.", "LION1", 6},
}};

// Rows are looked up by position, so they must stay in stage-then-wave order.
constexpr bool inPlayingOrder() {
    for (std::size_t i = 0; i < kStageContent.size(); ++i) {
        const auto& row = kStageContent[i];
        // Index 7 gives stage 7 / 6 + 1 = 2 and wave 7 % 6 + 1 = 2, the row of StartStage2Wave2.
        if (row.stage != static_cast<int>(i) / kWavesPerStage + 1 ||
            row.wave != static_cast<int>(i) % kWavesPerStage + 1) {
            return false;
        }
    }
    return true;
}
// A moved or misnumbered row stops the build here instead of making findWave return the wrong
// wave. A row left out fails too, as the array's last element is then zero-filled and its stage is
// 0.
static_assert(inPlayingOrder());

} // namespace

const std::array<WaveContent, kStageCount * kWavesPerStage>& stageContent() {
    return kStageContent;
}

const WaveContent* findWave(int stage, int wave) {
    // The wave needs its own check, because a bad one can still land on a valid index: stage 1,
    // wave 7 would give 6, the first wave of stage 2.
    if (stage < 1 || stage > kStageCount || wave < 1 || wave > kWavesPerStage) {
        return nullptr;
    }
    // Stage 3, wave 2 gives 2 * 6 + 1 = 13, the fourteenth row.
    return &kStageContent[static_cast<std::size_t>((stage - 1) * kWavesPerStage + (wave - 1))];
}

} // namespace hg::game
