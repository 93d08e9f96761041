#pragma once

namespace hg::engine {
class World;
}

namespace hg::content {

// The title menu whose camera tours the animals on the green hills.
void buildTitleMenu(engine::World& w);

} // namespace hg::content
