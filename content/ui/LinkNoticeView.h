#pragma once

namespace hg::engine {
class World;
}

namespace hg::game {
class LinkNotice;
}

namespace hg::content {

// The notice that a link did not open, on a canvas of its own over every screen of the scene, hidden until a
// link fails; it lets taps through to the buttons under it.
game::LinkNotice& buildLinkNotice(engine::World& w);

} // namespace hg::content
