#pragma once

#include <glm/vec3.hpp>

namespace hg::engine {
class GameObject;
class World;
} // namespace hg::engine

namespace hg::game {
class PreyAnimal;
}

namespace hg::content {

// A cage hanging from a chain on a gallows at `at`, swinging gently, with `caged` shut inside. The chain is a
// cage-chain hit zone: shot, it lets go, the cage drops and opens, and the animal walks out onto its loop
// `freeLoop` (the centre of its waypoints outside).
void buildCageRig(engine::World& w, engine::GameObject& wave, game::PreyAnimal& caged, const glm::vec3& at,
                  const glm::vec3& freeLoop);

} // namespace hg::content
