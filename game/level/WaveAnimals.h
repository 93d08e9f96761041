#pragma once

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace hg::engine {
class World;
}

namespace hg::game {

class PredatorAnimal;
class PreyAnimal;

// An animal of the wave being played, as the finding aids (mini-map, edge arrows) show it: where its body
// stands, and whether it is a predator or a tame animal.
struct SeenAnimal {
    glm::vec3 position;
    bool predator;
};

// Keeps track of the live predators and tame animals in play. Only the current wave's objects are active, so
// these are the wave's own. The scene is searched a few times a second (a wave's animals come and go
// rarely); their positions are read afresh on every call.
class WaveAnimals {
public:
    // Real seconds between searches of the scene.
    static constexpr double kSearchEvery = 0.2;

    const std::vector<SeenAnimal>& seen(const engine::World& world, double realTime);

private:
    std::vector<engine::Ref<PredatorAnimal>> predators_;
    std::vector<engine::Ref<PreyAnimal>> prey_;
    std::vector<SeenAnimal> seen_;
    double searchedAt_ = -1e9;
};

} // namespace hg::game
