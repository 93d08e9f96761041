#include "content/levels/PlayerRig.h"

#include "content/assets/ImpactEffects.h"
#include "content/assets/Meshes.h"
#include "content/assets/Sounds.h"
#include "content/levels/LevelNames.h"
#include "content/levels/LevelTuning.h"
#include "engine/animation/TimelinePlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Scrollbar.h"
#include "game/level/LevelManager2.h"
#include "game/shooting/AR_BulletController.h"
#include "game/shooting/DestroyTarget.h"
#include "game/shooting/GunZoomController.h"
#include "game/shooting/LastBulletCamera.h"
#include "game/shooting/MyCameraRotation.h"
#include "game/shooting/ScopeSounds.h"
#include "game/shooting/TargetDetector.h"
#include "game/shooting/TimelineStopHandler.h"
#include "kit/ActionPreset.h"
#include "kit/BallisticBullet.h"
#include "kit/BulletTrail.h"
#include "kit/FPSLook.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <array>
#include <string>

namespace hg::content {

using engine::GameObject;
using engine::World;

namespace {

// The gun models draw in the gun camera only, so they never sink into the landscape.
constexpr int kWeaponLayer = 8;
// The helicopter's own rotor and skids: seen by the other cameras, never by the hunter's eye in its door,
// where the skids would hang as long dark bars from the bottom of the picture.
constexpr int kHeliBodyLayer = 9;

struct Weapon {
    const char* name;
    float fireInterval;
    float bulletSpeed;
    float damage;
    std::array<float, 6> zoom;
    float sensitivity;
    float barrel;
    glm::vec4 colour;
};

constexpr Weapon kWeapons[] = {
    {kWeaponNames[0], 0.6f, 600.0f, 100.0f, {40, 30, 22, 15, 10, 7}, 1.0f, 0.9f, {0.25f, 0.2f, 0.15f, 1}},
    {kWeaponNames[1], 0.35f, 520.0f, 80.0f, {45, 36, 28, 22, 17, 13}, 1.2f, 0.7f, {0.2f, 0.22f, 0.2f, 1}},
    {kWeaponNames[2], 1.0f, 900.0f, 150.0f, {35, 24, 16, 10, 6, 4}, 0.8f, 1.2f, {0.15f, 0.15f, 0.18f, 1}},
};

struct LastBulletType {
    const char* name;
    // Game seconds the shot is filmed for: just past the 0.5 s flight, so the hit lands as the bullet
    // arrives, and well short of the bullet's life.
    float filmSeconds;
    // The round: its calibre and length in metres (drawn larger than life, so the camera sees it), the
    // case's colour and the tip's.
    float radius;
    float length;
    glm::vec4 casing;
    glm::vec4 tip;
    // The streak it leaves: width, colour (its alpha is how much of the view shows through).
    float trailWidth;
    glm::vec4 trail;
};

constexpr LastBulletType kLastBullets[] = {
    {kLastBulletNames[0],
     0.9f,
     0.022f,
     0.15f,
     {0.85f, 0.65f, 0.25f, 1},
     {0.72f, 0.42f, 0.22f, 1},
     0.012f,
     {1.0f, 0.95f, 0.85f, 0.35f}},
    // The tracer burns red at its tail and draws a bright streak.
    {kLastBulletNames[1],
     0.8f,
     0.022f,
     0.18f,
     {0.8f, 0.62f, 0.28f, 1},
     {1.0f, 0.25f, 0.1f, 1},
     0.035f,
     {1.0f, 0.35f, 0.12f, 0.85f}},
    {kLastBulletNames[2],
     1.1f,
     0.03f,
     0.17f,
     {0.7f, 0.7f, 0.75f, 1},
     {0.45f, 0.45f, 0.5f, 1},
     0.015f,
     {0.9f, 0.92f, 1.0f, 0.4f}},
};
static_assert(std::size(kWeapons) == std::size(kWeaponNames));
static_assert(std::size(kLastBullets) == std::size(kLastBulletNames));

GameObject& child(World& w, const std::string& name, GameObject& parent, const glm::vec3& at = {}) {
    GameObject& g = w.CreateGameObject(name, &parent.transform());
    g.transform().localPosition = at;
    return g;
}

engine::Prefab regularBullet(const Weapon& weapon) {
    return {"Bullet", [weapon](World& w) -> GameObject& {
                GameObject& root = w.CreateGameObject("Bullet");
                auto& bullet = root.AddComponent<kit::BallisticBullet>();
                bullet.speed = weapon.bulletSpeed;
                bullet.damage = weapon.damage;
                bullet.lifeTime = LevelTuning::kBulletLifeTime;
                bullet.missEffects = {makeDustPuff()};
                bullet.missSound = makeGroundHit();
                // The cinematic and the game's kill dispatch ride on every regular bullet.
                bullet.actionPreset = root.AddComponent<kit::ActionPreset>();
                root.AddComponent<game::DestroyTarget>();
                addMesh(root, makeBoxMesh("Tracer", {0.03f, 0.03f, 0.3f}),
                        makeColorMaterial("Tracer", {1.0f, 0.85f, 0.4f, 1}));
                return root;
            }};
}

// A round flying along +Z: the case, then the pointed tip ahead of it.
void roundModel(World& w, GameObject& root, const LastBulletType& type) {
    const std::string id(type.name);
    const float caseLength = type.length * 0.65f;
    GameObject& body = child(w, "Case", root, {0, 0, -type.length * 0.5f});
    body.transform().localRotation = engine::Transform::FromEuler({90.0f, 0.0f, 0.0f});
    addMesh(body, makeCylinderMesh(id + "Case", type.radius, caseLength, 12),
            makeColorMaterial(id + "Case", type.casing));
    GameObject& tip = child(w, "Tip", root, {0, 0, -type.length * 0.5f + caseLength});
    tip.transform().localRotation = engine::Transform::FromEuler({90.0f, 0.0f, 0.0f});
    addMesh(tip, makeConeMesh(id + "Tip", type.radius, type.length - caseLength, 12),
            makeColorMaterial(id + "Tip", type.tip));
    GameObject& trail = child(w, "Trail", root, {0, 0, -type.length * 0.5f});
    addMesh(trail, makeBoxMesh(id + "Trail", {type.trailWidth, type.trailWidth, 1.0f}, {0, 0, -0.5f}),
            engine::makeMaterial(id + "Trail", type.trail, "Unlit"));
    trail.AddComponent<kit::BulletTrail>();
}

engine::Prefab lastBullet(const LastBulletType& type) {
    return {type.name, [type](World& w) -> GameObject& {
                GameObject& root = w.CreateGameObject(type.name);
                auto& controller = root.AddComponent<game::AR_BulletController>();
                controller.LifeTime = LevelTuning::kLastBulletLifeTime;
                auto& hum = root.AddComponent<engine::AudioSource>();
                hum.clip = makeBulletHum();
                hum.loop = true;
                hum.playOnAwake = true;
                roundModel(w, root, type);
                // The camera follows the bullet looking at where it will hit, stops short of it to watch
                // the hit, and stays on it a moment after the bullet is gone.
                GameObject& cam = child(w, "BulletCam", root);
                auto& lens = cam.AddComponent<engine::Camera>();
                lens.depth = 4;
                lens.fieldOfView = 50.0f;
                cam.AddComponent<game::LastBulletCamera>();
                auto& film = root.AddComponent<engine::TimelinePlayer>();
                film.duration = type.filmSeconds;
                root.AddComponent<game::TimelineStopHandler>().director = film;
                return root;
            }};
}

GameObject& gunModel(World& w, GameObject& gun, const Weapon& weapon) {
    const auto material = makeColorMaterial(std::string(weapon.name) + "Metal", weapon.colour);
    GameObject& barrel = child(w, "Barrel", gun, {0, 0.02f, weapon.barrel * 0.5f});
    addMesh(barrel, makeBoxMesh(std::string(weapon.name) + "Barrel", {0.04f, 0.04f, weapon.barrel}),
            material);
    GameObject& stock = child(w, "Stock", gun, {0, -0.04f, -0.15f});
    addMesh(stock, makeBoxMesh(std::string(weapon.name) + "Stock", {0.07f, 0.12f, 0.45f}),
            makeColorMaterial("Walnut", {0.4f, 0.25f, 0.12f, 1}));
    GameObject& scope = child(w, "Scope", gun, {0, 0.09f, 0.15f});
    addMesh(scope, makeCylinderMesh("ScopeTube", 0.035f, 0.35f), material);
    scope.transform().localRotation = engine::Transform::FromEuler({90.0f, 0.0f, 0.0f});
    for (GameObject* g : {&gun, &barrel, &stock, &scope}) {
        g->layer = kWeaponLayer;
    }
    return barrel;
}

// A figure in the helicopter's door with the chosen gun, seen while the last bullet flies.
GameObject& hunterFigure(World& w, GameObject& heli, int index, const Weapon& weapon) {
    GameObject& figure = child(w, "HunterGirl" + std::to_string(index), heli, {1.3f, -1.0f, 0.4f});
    const auto cloth = makeColorMaterial("HunterCloth", {0.3f, 0.35f, 0.2f, 1});
    addMesh(child(w, "Body", figure, {0, 0.5f, 0}), makeBoxMesh("HunterBody", {0.4f, 1.0f, 0.25f}), cloth);
    addMesh(child(w, "Head", figure, {0, 1.15f, 0}), makeBoxMesh("HunterHead", {0.22f, 0.25f, 0.22f}),
            makeColorMaterial("Skin", {0.85f, 0.68f, 0.55f, 1}));
    addMesh(child(w, "Gun", figure, {0.15f, 0.9f, 0.4f}),
            makeBoxMesh(std::string(weapon.name) + "Held", {0.05f, 0.08f, weapon.barrel + 0.4f}),
            makeColorMaterial(std::string(weapon.name) + "Metal", weapon.colour));
    figure.SetActive(false);
    return figure;
}

void helicopterBody(World& w, GameObject& heli) {
    const auto paint = makeColorMaterial("HeliPaint", {0.2f, 0.3f, 0.25f, 1});
    GameObject& rotor = child(w, "Rotor", heli, {0, 2.4f, -0.5f});
    addMesh(rotor, makeBoxMesh("Rotor", {9.0f, 0.05f, 0.3f}), paint);
    rotor.layer = kHeliBodyLayer;
    for (float x : {-1.3f, 1.3f}) {
        GameObject& skid = child(w, "Skid", heli, {x, -1.9f, 0.0f});
        addMesh(skid, makeBoxMesh("Skid", {0.1f, 0.1f, 3.2f}), paint);
        skid.layer = kHeliBodyLayer;
    }
}

} // namespace

std::vector<engine::Prefab> makeLastBulletPrefabs() {
    std::vector<engine::Prefab> out;
    for (const LastBulletType& type : kLastBullets) {
        out.push_back(lastBullet(type));
    }
    return out;
}

PlayerRig buildHelicopter(World& w, GameObject& centre, GameObject& helipos1) {
    PlayerRig rig;
    // Active from the start, so that the gun handler has a gun in hand before the flow's first wave puts
    // it away; the flow switches the rig off at once.
    GameObject& heli = w.CreateGameObject(LevelNames::kHeliPlayer);
    heli.tag = "Player";
    heli.transform().SetPosition(helipos1.transform().position());
    heli.transform().LookAt(centre.transform().position());
    auto& rotation = heli.AddComponent<game::MyCameraRotation>();
    rotation.target = centre;
    rotation.helipos1 = helipos1;
    rotation.rotationSpeed = LevelTuning::kHeliCircleSpeed;
    helicopterBody(w, heli);

    GameObject& handlerObj = child(w, LevelNames::kGunHandler, heli);
    auto& handler = handlerObj.AddComponent<kit::GunHandler>();
    rotation.gunHanddle = handler;

    GameObject& camObj = child(w, LevelNames::kMainCamera, handlerObj);
    camObj.tag = "MainCamera";
    auto& view = camObj.AddComponent<engine::Camera>();
    view.cullingMask = ~((1 << kWeaponLayer) | (1 << kHeliBodyLayer));
    camObj.AddComponent<kit::FPSLook>().gunHandler = handler;
    handler.viewCamera = view;

    GameObject& gunCamObj = child(w, LevelNames::kGunCamera, camObj);
    auto& gunCam = gunCamObj.AddComponent<engine::Camera>();
    gunCam.depth = 1;
    gunCam.clearFlags = engine::Camera::ClearFlags::Depth;
    gunCam.cullingMask = 1 << kWeaponLayer;
    gunCam.fieldOfView = 50.0f;

    rig.heli = &heli;
    rig.rotation = &rotation;
    rig.handler = &handler;
    rig.viewCamera = &view;
    rig.gunCamera = &gunCamObj;
    return rig;
}

kit::Gun& addWeapon(World& w, PlayerRig& rig, int index, const ZoomControls* zoom,
                    game::LevelManager2* flow) {
    const Weapon& weapon = kWeapons[index];
    GameObject& gunObj = child(w, weapon.name, rig.viewCamera->gameObject(), {0.22f, -0.22f, 0.45f});
    // Out until the handler brings out the chosen one: only that one's detector registers.
    gunObj.SetActive(false);
    auto& gun = gunObj.AddComponent<kit::Gun>();
    gun.zoomMode = kit::Gun::ZoomMode::Slider;
    gun.zoomFOVLists.assign(weapon.zoom.begin(), weapon.zoom.end());
    gun.sensitivity = weapon.sensitivity;
    gun.fireInterval = weapon.fireInterval;
    gun.bulletLifeTime = LevelTuning::kBulletLifeTime;
    gun.bulletPrefab = regularBullet(weapon);
    gun.lastBulletPrefabs = makeLastBulletPrefabs();
    GameObject& barrel = gunModel(w, gunObj, weapon);
    GameObject& muzzle = child(w, LevelNames::kBulletSpawn, barrel, {0, 0, weapon.barrel * 0.5f});
    gun.spawnPoint = muzzle;

    auto& detector = gunObj.AddComponent<game::TargetDetector>();
    if (flow) {
        detector.OnStart.AddListener(
            [level = engine::Ref<game::LevelManager2>(flow)] { level->CheckLastBulletEffectStatus(); });
    }
    if (zoom) {
        auto& zoomer = gunObj.AddComponent<game::GunZoomController>();
        zoomer.bar = zoom->bar;
        zoomer.scopeHUD = zoom->scopeHud;
        zoomer.miniMap = zoom->miniMap;
        zoomer.magnification = zoom->power;
    }
    // The rifle's report, the scope's clicks and the slider's ticks come from the rifle itself.
    gunObj.AddComponent<engine::AudioSource>();
    gun.shotSound = makeRifleShot();
    if (zoom) {
        auto& scopeSounds = gunObj.AddComponent<game::ScopeSounds>();
        scopeSounds.bar = zoom->bar;
        scopeSounds.openSound = makeScopeOpen();
        scopeSounds.closeSound = makeScopeClose();
        scopeSounds.stepSound = makeSliderTick();
    }

    rig.handler->guns.emplace_back(gun);
    rig.guns.push_back(&gun);
    rig.detectors.push_back(&detector);
    rig.hunters.push_back(&hunterFigure(w, *rig.heli, index, weapon));
    return gun;
}

PlayerRig buildPlayerRig(World& w, GameObject& centre, GameObject& helipos1, const ZoomControls& zoom,
                         game::LevelManager2* flow) {
    PlayerRig rig = buildHelicopter(w, centre, helipos1);
    for (int index = 0; index < static_cast<int>(std::size(kWeapons)); ++index) {
        addWeapon(w, rig, index, &zoom, flow);
    }
    return rig;
}

} // namespace hg::content
