#pragma once

#include "engine/render/Material.h"

#include <glm/vec3.hpp>

#include <array>

namespace hg::engine {
class Camera;
class GameObject;
class World;
} // namespace hg::engine

namespace hg::content {

// The 3D scenery behind the classic menus: the three landscapes under roots of their own (only the first
// shown), one sun, and the skies of the green and desert landscapes.
struct ClassicScenery {
    std::array<engine::GameObject*, 3> landscapes{};
    engine::MaterialRef greenSky;
    engine::MaterialRef desertSky;
};

ClassicScenery buildClassicScenery(engine::World& w);

// A display animal of that tag standing at `at`, facing `heading` degrees, idling; `scale` times its size.
engine::GameObject& displayAnimal(engine::World& w, const char* tag, engine::GameObject* parent,
                                  const glm::vec3& at, float heading, float scale);

// A menu camera at `at` looking at `lookAt`, tagged as the main camera (the one of the two in the classic
// menu that is active counts).
engine::Camera& menuCamera(engine::World& w, const char* name, engine::GameObject* parent,
                           const glm::vec3& at, const glm::vec3& lookAt);

} // namespace hg::content
