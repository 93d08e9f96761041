#pragma once

#include <glm/vec3.hpp>

#include <vector>

namespace hg::engine {
class GameObject;
class World;
} // namespace hg::engine

namespace hg::game {
class GoatScript;
class WolfScript;
} // namespace hg::game

namespace hg::content {

struct Landscape;

// Animals that dress a scene without taking part in a level's waves: nothing counts them, shoots them or
// waits for them. Each function builds a complete animal (procedural model, clips, sounds, component) and
// may be called inside or outside a World::BuildScope; pass `parent` to hang it under an object of the
// scene (it is placed in world coordinates either way).
//
//   // A bear rearing and roaring on a hill, facing south-west:
//   spawnDisplayPredator(w, DisplayPredator::Bear, {20, 12, 140}, 225.0f);
//   // A sheep walking a triangle behind the menu, bleating now and then:
//   spawnMenuIdle(w, MenuIdle::Sheep, {{-4, 0, 8}, {4, 0, 10}, {0, 0, 14}});
//   // A goat walking to (10, 0, 10) and a wolf that sets out from (-20, 0, -20) to hunt it down:
//   spawnWanderers(w, {0, 0, 0}, {10, 0, 10}, {-20, 0, -20});

enum class DisplayPredator { Bear, Lion, Wolf };
enum class MenuIdle { Goat, Sheep, Stag, Zebra, Cow };

// A predator that performs on the spot, over and over: the bear rears up, roars, bites and drops back on all
// fours (35 s a cycle); the lion and the wolf look about, roar or howl, and bite (15 s). `facingDegrees` is
// its compass heading (0 faces +z, 90 faces +x). It has no collider and no tag.
engine::GameObject& spawnDisplayPredator(engine::World& w, DisplayPredator kind, const glm::vec3& position,
                                         float facingDegrees, engine::GameObject* parent = nullptr);

// A tame animal walking the closed loop `loop` (at least one point; the first is also where it starts,
// unless `start` is given) and making its call every 12 seconds. It has no collider.
engine::GameObject& spawnMenuIdle(engine::World& w, MenuIdle kind, const std::vector<glm::vec3>& loop,
                                  engine::GameObject* parent = nullptr, const glm::vec3* start = nullptr);

// A goat walking from `goatStart` to `goatDestination` (where it waits) and a wolf setting out from
// `wolfStart` to hunt it: it catches up once both run (the goat after 8 s, the wolf after 7.5 s) and kills it
// from 5 units off. Both move through the physics engine as kinematic bodies at their start height. The
// goat's destination is an object of its own named "<goat name>_Destination".
struct Wanderers {
    engine::GameObject* goat = nullptr;
    engine::GameObject* wolf = nullptr;
    game::GoatScript* goatScript = nullptr;
    game::WolfScript* wolfScript = nullptr;
};
Wanderers spawnWanderers(engine::World& w, const glm::vec3& goatStart, const glm::vec3& goatDestination,
                         const glm::vec3& wolfStart, engine::GameObject* parent = nullptr);

// The level scenes' own display predators: a wolf, a bear and a lion on the skyline of the hills north of the
// field as the helicopter's first firing position sees it, each in its own part of the view, clear of the
// landscape's trees and rocks (build the landform first), and drawn larger than life so that they read
// through the scope. They count for nothing in the waves.
void placeRidgePredators(engine::World& w, const Landscape& landscape);

} // namespace hg::content
