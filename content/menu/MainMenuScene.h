#pragma once

namespace hg::engine {
class World;
}

namespace hg::content {

// "MainMenu": the settings and sound, the menu's components on their panels (top bar and back stack, main
// screen, stage, weapon and bullet selection, settings, exit, loading) with every binding between them, the
// 3D backdrop behind the panels, and the menu's banner, which the loading screen hides.
void buildMainMenu(engine::World& w);

} // namespace hg::content
