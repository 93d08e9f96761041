#pragma once

#include "engine/core/SceneManager.h"

#include <string_view>
#include <vector>

namespace hg::content {

// The scenes of a build, in build-index order: "main" for the game, "classic" for the immediate-mode menus.
std::vector<engine::SceneEntry> buildList(std::string_view build);

} // namespace hg::content
