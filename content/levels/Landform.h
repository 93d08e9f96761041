#pragma once

namespace hg::engine {
class World;
}

namespace hg::content {

struct Landscape;
struct Sky;

// The landscape around the hunting field: the sky, fog and sun, the ground (a height-field collider and its
// mesh) and the trees and rocks beyond the field, each with its collider.
void buildLandform(engine::World& w, const Landscape& landscape);

// The sky, fog and ambient light of the scene, and its sun.
void buildSky(engine::World& w, const Sky& sky);

} // namespace hg::content
