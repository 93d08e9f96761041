#pragma once

#include "engine/render/Material.h"

#include <vector>

namespace hg::engine {
class GameObject;
class World;
} // namespace hg::engine

namespace hg::game {
class CameraRotate;
}

namespace hg::content {

// The 3D scene behind the menu's panels: the three landscapes (one shown at a time, each bringing its sky,
// fog and sun), tame animals grazing about the middle, the three stage predators on their stand, and the
// guns and last bullets on show in front of the orbiting menu camera.
struct MenuBackdrop {
    game::CameraRotate* camera = nullptr;
    std::vector<engine::GameObject*> environments;
    std::vector<engine::MaterialRef> skies;
    engine::GameObject* stageContainer = nullptr;
    std::vector<engine::GameObject*> stageAnimals;
    engine::GameObject* gunContainer = nullptr;
    std::vector<engine::GameObject*> guns;
    engine::GameObject* bulletContainer = nullptr;
    std::vector<engine::GameObject*> bullets;
};

// Shows the landscape saved under "EnvironmentPref" (the first for a value outside the list); the stage,
// gun and bullet displays start hidden until their screens show them.
MenuBackdrop buildMenuBackdrop(engine::World& w);

// The display names, in the order of the levels' lists.
inline constexpr const char* kLandscapeTitles[] = {"Green Hills", "Snow", "Desert"};
inline constexpr const char* kStagePredators[] = {"Wolves", "Bears", "Lions"};
inline constexpr const char* kWeaponTitles[] = {"Hunting Rifle", "Carbine", "Sniper Rifle"};
inline constexpr const char* kBulletTitles[] = {"Classic", "Tracer", "Magnum"};

} // namespace hg::content
