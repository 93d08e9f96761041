#pragma once

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

#include <vector>

namespace hg::engine {
class Camera;
class GameObject;
class Scrollbar;
class Text;
class World;
} // namespace hg::engine

namespace hg::kit {
class Gun;
class GunHandler;
} // namespace hg::kit

namespace hg::game {
class LevelManager2;
class MyCameraRotation;
class TargetDetector;
} // namespace hg::game

namespace hg::content {

// What the rifles' zoom needs from the screens.
struct ZoomControls {
    engine::Ref<engine::Scrollbar> bar;
    engine::Ref<engine::GameObject> scopeHud;
    engine::Ref<engine::GameObject> miniMap;
    engine::Ref<engine::Text> power;
};

// The helicopter with the player in it: the rig that flies and circles, the gun handler with the view
// camera, the gun camera, the three guns (each with its target detector and zoom) and the three hunter
// figures that the last-bullet shot shows.
struct PlayerRig {
    engine::GameObject* heli = nullptr;
    game::MyCameraRotation* rotation = nullptr;
    kit::GunHandler* handler = nullptr;
    engine::Camera* viewCamera = nullptr;
    engine::GameObject* gunCamera = nullptr;
    std::vector<kit::Gun*> guns;
    std::vector<game::TargetDetector*> detectors;
    std::vector<engine::GameObject*> hunters;
};

// The rifles the player can choose ("gun_Selected" 0..2), in the order the weapon screen lists them.
inline constexpr const char* kWeaponNames[] = {"Rifle", "Carbine", "SniperRifle"};
// The last bullets the player can choose ("BulletData" 0..2).
inline constexpr const char* kLastBulletNames[] = {"LastBullet", "LastBulletTracer", "LastBulletMagnum"};

// The last-bullet templates, one per bullet type.
std::vector<engine::Prefab> makeLastBulletPrefabs();

// The helicopter on firing position 1, looking at the centre and circling it, with the gun handler, the view
// camera and the gun camera riding in it; no guns yet.
PlayerRig buildHelicopter(engine::World& w, engine::GameObject& centre, engine::GameObject& helipos1);

// The rifle `index` of kWeaponNames under the rig's view camera, put away, with its target detector, its
// sounds and its hunter figure. With zoom controls its scope zooms by their slider. Given a flow, the
// detector's start-up switches its last bullet on for one-kill waves.
kit::Gun& addWeapon(engine::World& w, PlayerRig& rig, int index, const ZoomControls* zoom,
                    game::LevelManager2* flow);

// The helicopter with the three rifles, as the levels have it.
PlayerRig buildPlayerRig(engine::World& w, engine::GameObject& centre, engine::GameObject& helipos1,
                         const ZoomControls& zoom, game::LevelManager2* flow);

} // namespace hg::content
