#pragma once

namespace hg::engine {
class World;
}

namespace hg::content {

struct Landscape;

// Builds a level scene: the settings and sound, the stage and wave flow with its three stage roots and
// eighteen waves (from the landscape's table), the landscape itself, the helicopter with the player's guns,
// the cameras, the screens and controls, and every binding between them.
void buildLevelScene(engine::World& w, const Landscape& landscape);

} // namespace hg::content
