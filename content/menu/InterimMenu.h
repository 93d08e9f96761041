#pragma once

namespace hg::engine {
class World;
}

namespace hg::content {

// "MainMenu" until the real menus are in: pick a landscape and an unlocked stage, and play.
void buildInterimMenu(engine::World& w);

} // namespace hg::content
