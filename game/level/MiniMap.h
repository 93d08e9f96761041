#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level/WaveAnimals.h"

#include <glm/vec2.hpp>

#include <vector>

namespace hg::engine {
class Image;
class RectTransform;
class GameObject;
} // namespace hg::engine

namespace hg::game {

// The mini-map: the player in its middle looking up, and around it the wave's predators and tame animals,
// each kind with its own marker. The map turns with the view, so what lies ahead is up. An animal beyond
// the map's reach sits on its rim, in its direction.
class MiniMap final : public engine::Component {
public:
    // Whose view the map follows (the player's camera).
    engine::Ref<engine::GameObject> viewer;
    // Metres from the middle to the rim, and reference pixels from the middle to the rim.
    float range = 180.0f;
    float radiusPixels = 80.0f;
    // Marker pools, children of the map; one marker per animal shown, the rest hidden.
    std::vector<engine::Ref<engine::Image>> predatorMarks;
    std::vector<engine::Ref<engine::Image>> preyMarks;

    void LateUpdate() override;

    // Where an animal at `offset` from the viewer (world metres) goes on the map, from its middle in
    // reference pixels, for a viewer looking along `forward`; clamped to the rim.
    static glm::vec2 MapPoint(const glm::vec3& offset, const glm::vec3& forward, float range, float radius);

private:
    WaveAnimals animals;
};

} // namespace hg::game
