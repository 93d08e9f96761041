#pragma once

namespace hg::engine {
class World;
}

namespace hg::content {

// "AdsDemo": a button for every kind of ad and a line saying what happened.
void buildAdsDemoScene(engine::World& w);

} // namespace hg::content
