#pragma once

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace hg::engine {
class GameObject;
class World;
} // namespace hg::engine

namespace hg::game {
class LevelManager2;
class PredatorAnimal;
class PreyAnimal;
struct PreyKind;
} // namespace hg::game

namespace hg::content {

struct PredatorGait;
struct PredatorPlan;

// A tame animal of a wave with all its parts: its model and clips, its call, the collider and hit zone a shot
// lands on (a shot at it fails the level), the pelvis its death effect comes from and its death-view camera.
// It walks `route`, a closed loop of waypoints that are objects of the wave.
game::PreyAnimal& makePrey(engine::World& w, engine::GameObject& wave, const std::string& name,
                           const game::PreyKind& kind, const glm::vec3& at,
                           const std::vector<glm::vec3>& route);

// A predator of the stage's kind stalking `prey`, approaching as `plan` says. Its hit zone sits on the one
// collider its death switches off; the zone's custom-death list (the last bullet's delivery) kills it and,
// given a flow, counts the kill with the flow's AfterSlomoDeath.
game::PredatorAnimal& makePredator(engine::World& w, engine::GameObject& wave, const std::string& name,
                                   const PredatorGait& gait, const PredatorPlan& plan, const glm::vec3& at,
                                   engine::GameObject& prey, game::LevelManager2* flow);

} // namespace hg::content
