#pragma once

namespace hg::engine {
class World;
}

namespace hg::content {

// "Outpost": rough ground with a navigation mesh, an outpost of armed soldiers with their patrols, goats
// followed by wolves, and the player on a watchtower with the rifles, a health the soldiers' shots take away,
// and the levels' result screens.
void buildOutpostScene(engine::World& w);

} // namespace hg::content
