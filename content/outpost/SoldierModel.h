#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <span>
#include <string_view>

namespace hg::engine {
class GameObject;
class World;
} // namespace hg::engine

namespace hg::content {

// The colours of one kind of soldier; `name` keeps their materials apart.
struct SoldierLook {
    std::string_view name;
    glm::vec4 uniform;
    glm::vec4 gear; // helmet, vest, boots
    bool rifle;
};

// The jointed parts SoldierClips pose, by name: "Model" (on the ground under the feet), "Hips", "Body" (the
// torso, turning at the waist), "Head" (at the neck), "ArmL"/"ArmR" (at the shoulders), "LegL"/"LegR" (at the
// hips) and, when armed, "Rifle" (held at the chest, its muzzle at rifleMuzzle()). The hit-zone parts and
// their boxes in their own space are listed by soldierZones().
struct SoldierParts {
    engine::GameObject* model = nullptr;
    engine::GameObject* body = nullptr;
    engine::GameObject* head = nullptr;
    engine::GameObject* legL = nullptr;
    engine::GameObject* legR = nullptr;
    engine::GameObject* rifle = nullptr;
};

struct SoldierZone {
    const char* part;
    glm::vec3 centre;
    glm::vec3 size;
    float damageMult;
    bool head;
};

// The body in metres, standing on `footY` below `root`'s origin and facing +Z.
SoldierParts makeSoldierModel(engine::World& w, engine::GameObject& root, float footY,
                              const SoldierLook& look);

// The parts a bullet can strike: torso, head (double damage) and legs.
std::span<const SoldierZone> soldierZones();

// Where the muzzle of the shouldered rifle is, relative to the root of a model standing on `footY`.
glm::vec3 rifleMuzzle(float footY);

} // namespace hg::content
