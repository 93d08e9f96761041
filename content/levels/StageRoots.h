#pragma once

#include <array>
#include <functional>

namespace hg::engine {
class GameObject;
class World;
} // namespace hg::engine

namespace hg::game {
struct LevelRoots;
struct WaveContent;
} // namespace hg::game

namespace hg::content {

// The three stage roots "stage1".."stage3", each holding its six wave roots "stage1Wave1"..., all
// inactive, made in playing order.
struct StageRoots {
    std::array<engine::GameObject*, 3> stages{};
    // [stage - 1][wave - 1]
    std::array<std::array<engine::GameObject*, 6>, 3> waves{};

    // Gives a director these roots.
    void fill(game::LevelRoots& roots) const;
};

// Makes the roots; `fillWave` puts a wave's animals into its root as soon as the root is made.
using WaveFiller = std::function<void(engine::GameObject& wave, const game::WaveContent& content)>;
StageRoots buildStageRoots(engine::World& w, const WaveFiller& fillWave);

} // namespace hg::content
