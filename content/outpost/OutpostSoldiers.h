#pragma once

#include <glm/vec3.hpp>

#include <memory>

namespace hg::engine {
class AnimatorController;
class GameObject;
class World;
} // namespace hg::engine

namespace hg::game {
class DamageManager;
class Enemy;
class EnemyAdvanced;
} // namespace hg::game

namespace hg::content {

// How one armed soldier of the Outpost stands and fights.
struct SoldierRow {
    float x, z;
    float facingDegrees; // compass heading: 0 faces +z
    // Roams the navigation mesh once alerted; without, it walks by its controller throughout.
    bool agent;
    float alertChance;
    bool rush;
};

struct Soldier {
    engine::GameObject* root = nullptr;
    game::DamageManager* damage = nullptr;
    game::EnemyAdvanced* armed = nullptr; // or
    game::Enemy* plain = nullptr;
};

// A soldier standing on the ground at `foot`: a body of shootable parts (torso, head, legs) over a character
// controller on the layer the bullets fly through, hit points, an animation state machine and, when armed,
// a rifle that fires the kit's enemy bullet with its shot sound.
Soldier makeArmedSoldier(engine::World& w, const glm::vec3& foot, const SoldierRow& row, int index);
// The armed soldiers' state machine: "Patrol", "Walk", "Combat", "CombatWalk" and "Hit" on the base layer by
// "State", "MoveVelocity" and "Hit"; "Hold" and "Fire" (by "Shoot") on the "Aim" layer, the shot's clip
// ending on the event that lets the soldier move on.
std::shared_ptr<engine::AnimatorController> soldierController();
// An unarmed patrol that wanders the ground around the outpost.
Soldier makePatrol(engine::World& w, const glm::vec3& foot, int index);

} // namespace hg::content
