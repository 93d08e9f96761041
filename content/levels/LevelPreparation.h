#pragma once

#include <functional>
#include <vector>

namespace hg::content {

// What an asynchronous load of a level scene makes ahead of the switch, one step per frame: the sounds and
// the screen textures that the level's build then takes from their caches. The loading screen's bar follows
// these steps.
std::vector<std::function<void()>> levelPreparation();

} // namespace hg::content
