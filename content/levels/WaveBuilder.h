#pragma once

namespace hg::engine {
class GameObject;
class World;
} // namespace hg::engine

namespace hg::game {
class LevelManager2;
struct WaveContent;
} // namespace hg::game

namespace hg::content {

struct WaveRow;

// Fills one wave object from its row: the prey on their loops, the cage if the row has one, and as many
// predators of the stage's kind as the wave's quota, the intro target among them. The predators' last-bullet
// deaths count for `flow` when one is given.
void buildWave(engine::World& w, engine::GameObject& wave, const game::WaveContent& content,
               const WaveRow& row, game::LevelManager2* flow);

} // namespace hg::content
