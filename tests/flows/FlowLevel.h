#pragma once

#include "engine/core/SceneManager.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace hg::test {

// A small hunting level for the flow tests, played by the real executable's run loop: the level flow with
// its eighteen waves, each wave holding as many predators as its quota, each stalking a goat of its own from
// the side; the player's helicopter rig as the level scenes build it, with the first rifle and its regular
// bullet only, the intro camera, and the on-screen controls (fire, scope, pause, resume) on a canvas. Stage 1
// has wolves, stage 2 bears, stage 3 lions. The build list is "MainMenu" (empty) and "Level1".."Level3", all
// this scene.
std::vector<engine::SceneEntry> flowBuildList();

// Where the helicopter with the player's view waits, looking at the centre (the origin).
inline constexpr glm::vec3 kFlowViewPosition{0.0f, 15.0f, -40.0f};
// How far each predator starts from its goat, and how fast it walks.
inline constexpr float kFlowStalkDistance = 30.0f;
inline constexpr float kFlowWalkSpeed = 1.5f;

} // namespace hg::test
