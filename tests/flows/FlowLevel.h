#pragma once

#include "engine/core/SceneManager.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace hg::test {

// A small hunting level for the flow tests, played by the real executable's run loop: the level flow with
// its eighteen waves, each wave holding as many predators as its quota, each stalking a goat of its own from
// the side; the helicopter rig, the intro camera, the rifle with the first-person look, the bullet with the
// kill dispatch, and the on-screen controls (fire, scope, pause, resume) on a canvas. Stage 1 has wolves,
// stage 2 bears, stage 3 lions. The build list is "MainMenu" (empty) and "Level1".."Level3", all this scene.
std::vector<engine::SceneEntry> flowBuildList();

// Where the player's view sits and what it looks at first.
inline constexpr glm::vec3 kFlowViewPosition{0.0f, 15.0f, -40.0f};
inline constexpr glm::vec3 kFlowViewTarget{0.0f, 0.0f, 10.0f};
// How far each predator starts from its goat, and how fast it walks.
inline constexpr float kFlowStalkDistance = 30.0f;
inline constexpr float kFlowWalkSpeed = 1.5f;

} // namespace hg::test
