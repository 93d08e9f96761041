/*
 * Builds the 3D scene behind the menu panels and returns pointers to the pieces that can be
 * switched. buildMenuBackdrop makes one hidden landscape per entry of landscapes() and shows the
 * saved one, then puts the predators on a stand, sets out the herd and makes the camera, which
 * circles the first predator. Guns and bullets come last because they are children of the camera
 * and move with it. Models are stored in list order, so an index means the same rifle, bullet or
 * stage in the returned vectors as in the tables of titles.
 */
#include "content/menu/MenuBackdrop.h"

#include "content/animals/SceneAnimals.h"
#include "content/assets/Meshes.h"
#include "content/levels/Landform.h"
#include "content/levels/Landscape.h"
#include "content/levels/LevelNames.h"
#include "content/levels/LevelTuning.h"
#include "content/levels/PlayerRig.h"
#include "content/menu/LandscapeLook.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/core/SavedKeys.h"
#include "game/shooting/CamRotate.h"
#include "game/shooting/CameraRotate.h"
#include "game/shooting/MouseDragRotate.h"
#include "game/shooting/SelfRotate.h"

#include <fmt/format.h>

#include <array>
#include <iterator>
#include <string>
#include <vector>

namespace hg::content {

using engine::GameObject;
using engine::World;

namespace {

// Titles and names are matched by index alone, so an entry added to one list and not to the other
// stops the build here.
static_assert(std::size(kBulletTitles) == std::size(kLastBulletNames), "one display per last bullet");
static_assert(std::size(kWeaponTitles) == std::size(kWeaponNames), "one display per rifle");

// Where the stage predators stand and where the camera circles them from.
constexpr glm::vec3 kStand = LevelTuning::kCentre;
// The aim point below is 0.85 above the stand, so the first view drops 1.05 over a distance of
// 8.5, about 7 degrees.
constexpr glm::vec3 kCameraAt{kStand.x, kStand.y + 1.9f, kStand.z - 8.5f};
// Looking a little down on the stand, so the predator stands above the stage card, not on it.
constexpr glm::vec3 kLookAt{kStand.x, kStand.y + 0.85f, kStand.z};
// Degrees per second of the orbit.
constexpr float kOrbitSpeed = 6.0f;
// The showcase in front of the camera: guns and bullets turn slowly on it.
constexpr glm::vec3 kShowcase{0.0f, -0.05f, 1.7f};
// The two turns use different units: at 60 frames a second, 0.6 a frame makes 36 degrees a second,
// close to the bullets' 40.
constexpr float kShowcaseTurn = 0.6f; // degrees per frame
constexpr float kBulletTurn = 40.0f;  // degrees per second

// What sets one rifle apart on show; the remaining sizes are fixed in gunModel. Of these fields
// only the barrel changes the overall length, which is barrel + 0.675.
struct GunLook {
    float barrel;
    glm::vec4 metal;
    glm::vec4 wood;
    bool bigScope;
};
// Entry i becomes DisplayGun{i + 1} and has to keep the order of kWeaponTitles.
constexpr std::array<GunLook, 3> kGuns{{
    {0.75f, {0.22f, 0.22f, 0.24f, 1}, {0.45f, 0.28f, 0.14f, 1}, false},
    {0.55f, {0.3f, 0.32f, 0.3f, 1}, {0.2f, 0.22f, 0.2f, 1}, false},
    {1.0f, {0.15f, 0.16f, 0.18f, 1}, {0.33f, 0.36f, 0.25f, 1}, true},
}};

// Casing and tip are both cut from the length by fixed fractions; the radius is the casing's, and
// the tip takes 0.92 of it.
struct BulletLook {
    float length;
    float radius;
    glm::vec4 tip;
};
// Same order as kBulletTitles: the red tip in second place is the tracer's.
constexpr std::array<BulletLook, 3> kBullets{{
    {0.42f, 0.07f, {0.85f, 0.65f, 0.25f, 1}},
    {0.5f, 0.06f, {1.0f, 0.3f, 0.15f, 1}},
    {0.46f, 0.09f, {0.7f, 0.7f, 0.75f, 1}},
}};

// The position is in the parent's space, so a part keeps its place when the camera or a spinning
// body carries it along.
GameObject& child(World& w, const std::string& name, GameObject& parent, const glm::vec3& at) {
    GameObject& g = w.CreateGameObject(name, &parent.transform());
    g.transform().localPosition = at;
    return g;
}

// The top colour goes in twice, as the material's own colour and as "topColor" beside the other
// two bands.
engine::MaterialRef skyOf(const Sky& s, const std::string& name) {
    auto sky = engine::makeMaterial(name, s.top, "Skybox");
    sky->SetColor("topColor", s.top);
    sky->SetColor("horizonColor", s.horizon);
    sky->SetColor("bottomColor", s.bottom);
    return sky;
}

// The level's landform, gathered under one root so that the stage screen can swap landscapes.
GameObject& environment(World& w, const Landscape& l, int index, engine::MaterialRef sky) {
    GameObject& root = w.CreateGameObject(fmt::format("Environment{}", index + 1));
    buildLandform(w, l);
    auto& look = root.AddComponent<LandscapeLook>();
    look.sky = std::move(sky);
    look.fog = l.sky.fog;
    look.fogDensity = l.sky.fogDensity;
    look.ambient = l.sky.ambient;
    // The parts are fetched by name because no handle to them is kept from buildLandform. They
    // keep their world placement under the new parent, and a name that is not found is skipped.
    for (const char* part : {"Sun", LevelNames::kTerrain, "Flora"}) {
        if (GameObject* g = w.Find(part)) {
            g->transform().SetParent(&root.transform(), true);
            // Whichever part carries a Light becomes the look's sun; if none does, the sun stays
            // as LandscapeLook set it.
            if (auto* light = g->GetComponent<engine::Light>()) {
                look.sun = *light;
            }
        }
    }
    // Hidden at once, so the next landscape's parts are the ones found by name.
    root.SetActive(false);
    return root;
}

// The stage's predator performing on the stand, facing the camera's first place.
GameObject& stagePredator(World& w, GameObject& parent, DisplayPredator kind, int stage) {
    GameObject& g = spawnDisplayPredator(w, kind, kStand, 180.0f, &parent);
    g.name = fmt::format("StageAnimal{}", stage);
    // The container is hidden as well, so showing a predator takes two steps: the container and
    // this one animal.
    g.SetActive(false);
    return g;
}

// Tame animals walking their loops around the stand, beyond the camera's circle.
void herd(World& w) {
    GameObject& herd = w.CreateGameObject("Herd");
    // Each loop is three waypoints at height 0. The one nearest the origin, the cow's {12, 0, 1},
    // is about 12 away from it, while the camera starts 8.5 from the stand.
    const struct {
        MenuIdle kind;
        std::vector<glm::vec3> loop;
    } animals[] = {
        {MenuIdle::Goat, {{-12, 0, 14}, {-4, 0, 18}, {-9, 0, 23}}},
        {MenuIdle::Sheep, {{10, 0, 12}, {16, 0, 18}, {7, 0, 21}}},
        {MenuIdle::Stag, {{-18, 0, -6}, {-13, 0, 5}, {-22, 0, 2}}},
        {MenuIdle::Cow, {{14, 0, -10}, {20, 0, -2}, {12, 0, 1}}},
        {MenuIdle::Zebra, {{2, 0, -16}, {9, 0, -20}, {-4, 0, -21}}},
    };
    for (const auto& a : animals) {
        spawnMenuIdle(w, a.kind, a.loop, &herd);
    }
}

// Nests three levels so that no two motions share a transform: the outer gun takes the drag, the
// body takes the steady spin, and the parts carry the offset that centres the model on that spin.
GameObject& gunModel(World& w, GameObject& parent, int index) {
    const GunLook& look = kGuns[static_cast<std::size_t>(index)];
    const std::string name = fmt::format("DisplayGun{}", index + 1);
    GameObject& gun = child(w, name, parent, {});
    gun.transform().SetEulerAngles({0, 0, 0});
    GameObject& body = child(w, "Body", gun, {0, 0, 0});
    // Lying across the view, muzzle to the right.
    body.transform().localRotation = glm::quat(glm::radians(glm::vec3(0.0f, 90.0f, 0.0f)));
    // The parts run from the stock's heel to the muzzle; turning about their middle keeps the longest
    // barrel between the screen's arrows.
    const float heel = -0.575f;
    // The heel is the stock's centre less half its length, -0.35 - 0.225. With the 1.0 barrel the
    // muzzle is at 1.1, so the parts shift by -0.2625 and reach 0.8375 to either side.
    const float muzzle = 0.1f + look.barrel;
    GameObject& parts = child(w, "Parts", body, {0, 0, -0.5f * (heel + muzzle)});
    const auto metal = makeColorMaterial(name + "Metal", look.metal);
    const auto wood = makeColorMaterial(name + "Wood", look.wood);
    // Each z is the centre of its piece. The barrel starts at 0.1, inside the action, which ends
    // at 0.15; the stock reaches 0.025 into the action's rear, so no gap shows between them.
    addMesh(child(w, "Barrel", parts, {0, 0.02f, 0.1f + look.barrel * 0.5f}),
            makeBoxMesh(name + "Barrel", {0.035f, 0.035f, look.barrel}), metal);
    addMesh(child(w, "Action", parts, {0, 0.0f, 0.0f}), makeBoxMesh(name + "Action", {0.07f, 0.09f, 0.3f}),
            metal);
    addMesh(child(w, "Stock", parts, {0, -0.04f, -0.35f}), makeBoxMesh(name + "Stock", {0.07f, 0.13f, 0.45f}),
            wood);
    addMesh(child(w, "Grip", parts, {0, -0.1f, -0.1f}), makeBoxMesh(name + "Grip", {0.05f, 0.12f, 0.06f}),
            wood);
    addMesh(child(w, "Magazine", parts, {0, -0.09f, 0.05f}), makeBoxMesh(name + "Mag", {0.05f, 0.1f, 0.08f}),
            metal);
    // The mounts have one size on all rifles, so their mesh name carries no gun number.
    for (float z : {-0.07f, 0.1f}) {
        addMesh(child(w, "Mount", parts, {0, 0.06f, z}), makeBoxMesh("ScopeMount", {0.025f, 0.05f, 0.03f}),
                metal);
    }
    GameObject& scope = child(w, "Scope", parts, {0, 0.1f, 0.02f});
    // The cylinder stands along y; a quarter turn about x lays it along the barrel.
    scope.transform().localRotation = glm::quat(glm::radians(glm::vec3(90.0f, 0.0f, 0.0f)));
    addMesh(scope,
            makeCylinderMesh(name + "Scope", look.bigScope ? 0.045f : 0.032f, look.bigScope ? 0.42f : 0.3f),
            makeColorMaterial("ScopeBlack", {0.08f, 0.08f, 0.09f, 1}));
    // The body spins on show; a sideways drag of the gun's box turns the whole gun by hand.
    body.AddComponent<game::SelfRotate>().autoRotateSpeed = kShowcaseTurn;
    // The box sits on the outer object and so does not turn with the spinning body. It is 0.125
    // wider than the gun is long: 1.8 for the 1.675 of the longest rifle.
    auto& box = gun.AddComponent<engine::BoxCollider>();
    box.size = {look.barrel + 0.8f, 0.3f, 0.2f};
    gun.AddComponent<game::MouseDragRotate>();
    gun.SetActive(false);
    return gun;
}

GameObject& bulletModel(World& w, GameObject& parent, int index) {
    const BulletLook& look = kBullets[static_cast<std::size_t>(index)];
    const std::string name = fmt::format("DisplayBullet{}", index + 1);
    GameObject& bullet = child(w, name, parent, {});
    // Standing upright, turning on its axis; the tip catches the light.
    GameObject& casing = child(w, "Casing", bullet, {0, -look.length * 0.5f, 0});
    addMesh(casing, makeCylinderMesh(name + "Casing", look.radius, look.length * 0.62f, 16),
            makeColorMaterial("Brass", {0.8f, 0.62f, 0.25f, 1}));
    // With length 0.5 the casing starts 0.25 below the middle and is 0.31 tall, so its top is at
    // 0.06, just where the tip is placed. Changing the 0.62 therefore means changing the 0.12 too.
    GameObject& tip = child(w, "Tip", bullet, {0, look.length * 0.12f, 0});
    addMesh(tip, makeConeMesh(name + "Tip", look.radius * 0.92f, look.length * 0.42f, 16),
            makeColorMaterial(name + "TipColour", look.tip));
    auto& box = bullet.AddComponent<engine::BoxCollider>();
    box.size = {look.radius * 3.0f, look.length * 1.2f, look.radius * 3.0f};
    // The turn is on the bullet itself, so its box turns along with it, unlike the rifles'.
    bullet.AddComponent<game::CamRotate>().rotationSpeed = kBulletTurn;
    bullet.SetActive(false);
    return bullet;
}

} // namespace

MenuBackdrop buildMenuBackdrop(World& w) {
    MenuBackdrop b;
    const auto& lands = landscapes();
    for (std::size_t i = 0; i < lands.size(); ++i) {
        b.skies.push_back(skyOf(lands[i].sky, fmt::format("MenuSky{}", i + 1)));
        b.environments.push_back(&environment(w, lands[i], static_cast<int>(i), b.skies.back()));
    }
    // Nothing saved gives 0. A value such as -1, or 3 with three landscapes, falls back to 0 as
    // well, so the list must hold at least one landscape.
    int chosen = game::SavedKeys::EnvironmentPref.Get(0);
    if (chosen < 0 || chosen >= static_cast<int>(b.environments.size())) {
        chosen = 0;
    }
    b.environments[static_cast<std::size_t>(chosen)]->SetActive(true);

    GameObject& stand = w.CreateGameObject("StageContainer");
    b.stageContainer = &stand;
    // Must keep the order of kStagePredators: entry s performs on stage s + 1.
    const DisplayPredator kinds[] = {DisplayPredator::Wolf, DisplayPredator::Bear, DisplayPredator::Lion};
    for (int s = 0; s < 3; ++s) {
        b.stageAnimals.push_back(&stagePredator(w, stand, kinds[s], s + 1));
    }
    stand.SetActive(false);
    herd(w);

    GameObject& camObj = w.CreateGameObject("MenuCamera");
    camObj.tag = "MainCamera";
    camObj.transform().SetPosition(kCameraAt);
    camObj.transform().LookAt(kLookAt);
    auto& cam = camObj.AddComponent<engine::Camera>();
    cam.fieldOfView = 55.0f;
    camObj.AddComponent<engine::AudioListener>();
    auto& orbit = camObj.AddComponent<game::CameraRotate>();
    // The predators have to exist by now. The first one serves as target for all stages, since the
    // three stand on the same spot.
    orbit.camTarget = *b.stageAnimals.front();
    orbit.rotationSpeed = kOrbitSpeed;
    b.camera = &orbit;

    // Offsets are in camera space: the guns hang 1.7 ahead and 0.05 below the line of sight, the
    // bullets 1.8 ahead and 0.05 above it.
    GameObject& guns = child(w, "GunContainer", camObj, kShowcase);
    b.gunContainer = &guns;
    for (int i = 0; i < static_cast<int>(kGuns.size()); ++i) {
        b.guns.push_back(&gunModel(w, guns, i));
    }
    // Container and models are hidden separately, so a rifle is seen only when both are active;
    // the bullets work the same way.
    guns.SetActive(false);
    GameObject& bullets = child(w, "BulletContainer", camObj, kShowcase + glm::vec3(0.0f, 0.1f, 0.1f));
    b.bulletContainer = &bullets;
    for (int i = 0; i < static_cast<int>(kBullets.size()); ++i) {
        b.bullets.push_back(&bulletModel(w, bullets, i));
    }
    bullets.SetActive(false);
    return b;
}

} // namespace hg::content
