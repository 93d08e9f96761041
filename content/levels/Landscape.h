#pragma once

#include "content/assets/Terrain.h"
#include "game/level/StageContent.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <string_view>
#include <vector>

namespace hg::game {
struct PreyKind;
}

namespace hg::content {

// A tame animal of a wave and where on the field it grazes (x, z from the centre).
struct PreyPlace {
    const game::PreyKind* kind;
    glm::vec2 at;
};

// One wave of a landscape. Its predators (as many as the wave's quota, of the stage's kind) each stalk one of
// the prey in turn: the first reaches its prey `firstReach` seconds after the wave starts if nobody stops it,
// each next one `reachGap` seconds later. They set out from the compass bearing `bearing` (degrees, 0 north
// = +z, 90 east = +x) of their prey, each next one `bearingStep` further round.
struct WaveRow {
    std::vector<PreyPlace> prey;
    float firstReach;
    float reachGap;
    float bearing;
    float bearingStep;
    // The first prey is shut in a cage hanging from a chain; shooting the chain lets it out.
    bool cage = false;
};

enum class Flora { LeafyTrees, Pines, Cacti };

// The sky, fog and light of a landscape.
struct Sky {
    glm::vec4 top;
    glm::vec4 horizon;
    glm::vec4 bottom;
    glm::vec4 fog;
    float fogDensity;
    glm::vec4 ambient;
    glm::vec4 sun;
    // The sun's direction as Euler degrees.
    glm::vec3 sunAngles;
};

// One level scene: its landscape and its eighteen waves, stage by stage in playing order.
struct Landscape {
    std::string_view scene; // "Level1"
    std::string_view name;  // "GreenHills"
    Sky sky;
    TerrainShape terrain;
    glm::vec4 groundLow;
    glm::vec4 groundHigh;
    Flora flora;
    int trees;
    int rocks;
    std::array<WaveRow, game::kStageCount * game::kWavesPerStage> waves;

    const WaveRow& wave(int stage, int waveNumber) const {
        return waves[static_cast<std::size_t>((stage - 1) * game::kWavesPerStage + waveNumber - 1)];
    }
};

// Green hills, snow and desert: Level1, Level2, Level3, the landscapes 0, 1 and 2 of the saved choice.
const std::array<Landscape, 3>& landscapes();
// Null for a scene that is not a level.
const Landscape* findLandscape(std::string_view scene);

} // namespace hg::content
