#pragma once

namespace hg::engine {
class World;
}

namespace hg::content {

// The immediate-mode main menu: title screen, stage menu with the predators and landscapes, gun store.
void buildClassicMenu(engine::World& w);

} // namespace hg::content
