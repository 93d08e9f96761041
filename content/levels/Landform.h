#pragma once

namespace hg::engine {
class World;
}

namespace hg::content {

struct Landscape;

// The landscape around the hunting field: the sky, fog and sun, the ground (a height-field collider and its
// mesh) and the trees and rocks beyond the field, each with its collider.
void buildLandform(engine::World& w, const Landscape& landscape);

} // namespace hg::content
