#pragma once

#include <array>
#include <string_view>

namespace hg::game {

// One wave of a stage: the start operation that the level flow reaches by name, the mission message typed
// when it starts, the child of the wave object that the intro fly-over visits, and the kills that clear it.
struct WaveContent {
    std::string_view operation;
    int stage;
    int wave;
    std::string_view message;
    std::string_view introTarget;
    int maxkills;
};

inline constexpr int kStageCount = 3;
inline constexpr int kWavesPerStage = 6;

// The eighteen waves, stage by stage, in playing order.
const std::array<WaveContent, kStageCount * kWavesPerStage>& stageContent();

// The row of stage 1..3, wave 1..6; nullptr for any other pair.
const WaveContent* findWave(int stage, int wave);

} // namespace hg::game
