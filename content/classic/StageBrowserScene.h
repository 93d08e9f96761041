#pragma once

namespace hg::engine {
class World;
}

namespace hg::content {

// The older stage browser: a predator per stage under an orbiting camera.
void buildStageBrowser(engine::World& w);

} // namespace hg::content
