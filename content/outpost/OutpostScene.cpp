/*
 * Builds the Outpost scene in code: rough ground with a tower and cover on it, the on-screen
 * displays, the player with two rifles, and the soldiers, patrols and animals. One height function
 * shapes the terrain and also gives the foot of whatever is placed on it, so the two agree. The
 * build order follows what each part needs: the screens, health bar and death camera come before
 * the player, who is handed them, and the flow comes after the player but before the soldiers that
 * are added to its list. Once built, OutpostFlow runs the game: it shows the counts, answers the
 * buttons and decides the end.
 */
#include "content/outpost/OutpostScene.h"
#include "content/assets/Textures.h"

#include "content/animals/SceneAnimals.h"
#include "content/assets/Meshes.h"
#include "content/assets/Sounds.h"
#include "content/assets/Terrain.h"
#include "content/assets/Textures.h"
#include "content/levels/Landform.h"
#include "content/levels/Landscape.h"
#include "content/levels/LevelNames.h"
#include "content/levels/LevelScreens.h"
#include "content/levels/PlayerRig.h"
#include "content/outpost/OutpostFlow.h"
#include "content/outpost/OutpostNames.h"
#include "content/outpost/OutpostSoldiers.h"
#include "content/ui/UiParts.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/level/TimeToLive.h"
#include "game/shooting/DamageManager.h"
#include "game/shooting/GunZoomController.h"
#include "kit/ActionCameraController.h"
#include "kit/AnimatedGun.h"
#include "kit/BallisticBullet.h"
#include "kit/FPSLook.h"
#include "kit/GunHandler.h"
#include "kit/TargetRegistry.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace hg::content {

using engine::GameObject;
using engine::World;

namespace {

// ---- the ground ----
constexpr int kSamples = 81;
constexpr float kCell = 1.5f;
constexpr float kHalf = (kSamples - 1) * kCell * 0.5f; // the ground spans -60..60 each way

// The outpost's yard, where the soldiers walk on their controllers, is gentler out to here; beyond it the
// ground turns fully rough (long swells, a ripple on top) and rises into a rim.
constexpr float kYard = 44.0f;
// Also the lower bound of the clamp in groundHeight, so it holds a little past the yard's edge:
// the blend only overtakes it at 44 + 0.35 * 8 = 46.8 from the centre.
constexpr float kYardRoughness = 0.35f;
constexpr float kRoughening = 8.0f; // metres over which the yard blends into the rough ground

// The swell stays within -1.6..1.6 and the ripple within -0.5..0.5, so adding 2.2 keeps the sum at
// 0.1 or more. A larger swell or ripple needs a larger offset, or the ground dips below 0. In the
// yard the sum is scaled by 0.35, which leaves heights of about 0.04 to 1.5.
float groundHeight(float x, float z) {
    const float swell = 1.6f * std::sin(x * 0.09f + 0.5f) * std::cos(z * 0.08f);
    const float ripple = 0.5f * std::sin(x * 0.37f + z * 0.29f) * std::cos(z * 0.41f - x * 0.13f);
    const float r = std::sqrt(x * x + z * z);
    // At a distance of 40 this gives 0.35, at 48 it gives (48 - 44) / 8 = 0.5, and from 52
    // outwards 1.
    const float rough = std::clamp((r - kYard) / kRoughening, kYardRoughness, 1.0f);
    // 52 is kYard + kRoughening, so the rim starts just where the ground is fully rough; change it
    // together with them. At the middle of an edge, 60 out, the rim adds 8 * 0.6 = 4.8.
    const float rim = r > 52.0f ? (r - 52.0f) * 0.6f : 0.0f;
    // Never below 0: the ground's colours run from the lowest point at 0 up to the highest.
    return rough * (swell + ripple + 2.2f) + rim;
}

// ---- the player's watchtower, south of the outpost, looking north over it ----
constexpr glm::vec2 kTower{0.0f, -38.0f};
// The full height of the box. The tower's top is 0.3 lower above the ground, since box() sinks it.
constexpr float kTowerHeight = 5.0f;
// Shared by the player's hit points and the health bar's range, so that the bar starts full.
constexpr float kPlayerHealth = 100.0f;
// Seconds the red flash of a hit taken stays over the view.
constexpr float kHitFlashTime = 0.25f;
// The arc pointing to the shooter: seconds it stays, its size on the reference screen, and how finely it
// points.
constexpr float kHitArcTime = 1.2f;
constexpr float kHitArcSize = 300.0f;
// 16 sectors of 22.5 degrees each. A shooter 50 degrees to the right falls in sector 2, since 50 /
// 22.5 = 2.2 rounds to 2; one 30 degrees to the left rounds to -1, which wraps to 15.
constexpr int kHitArcSectors = 16;
// Real seconds the picture of a fallen soldier stays up.
constexpr float kKillCamSeconds = 2.5f;

// ---- who stands where ----
constexpr SoldierRow kSoldiers[] = {
    {-12.0f, 4.0f, 160.0f, false, 0.3f, false}, {10.0f, 0.0f, 200.0f, true, 0.5f, false},
    {0.0f, 16.0f, 180.0f, true, 0.5f, false},   {-20.0f, 24.0f, 150.0f, false, 0.3f, false},
    {18.0f, 22.0f, 210.0f, false, 0.3f, true},
};
// Ground positions as x and z, like the other vec2 places here; the height comes from onGround.
constexpr glm::vec2 kPatrols[] = {{-26.0f, -6.0f}, {26.0f, 8.0f}};
// Where a goat starts, where it is headed and where the wolf starts. The spots below all lie less
// than 44 from the centre, within the gentle yard.
struct WandererRow {
    glm::vec2 goat, destination, wolf;
};
constexpr WandererRow kWanderers[] = {
    {{-36.0f, 8.0f}, {-30.0f, 28.0f}, {-40.0f, -14.0f}},
    {{36.0f, -4.0f}, {38.0f, 18.0f}, {40.0f, -18.0f}},
};
// The place is the middle of the footprint in x and z; the size is the full width, height and
// depth.
struct Cover {
    const char* name;
    glm::vec2 at;
    glm::vec3 size;
    glm::vec4 colour;
};
constexpr Cover kCover[] = {
    {"Barracks", {0.0f, 28.0f}, {10.0f, 3.5f, 5.0f}, {0.45f, 0.38f, 0.3f, 1}},
    {"Crates", {-6.0f, 0.0f}, {1.5f, 1.2f, 1.5f}, {0.55f, 0.42f, 0.25f, 1}},
    {"Crates", {6.0f, 10.0f}, {1.5f, 1.2f, 1.5f}, {0.55f, 0.42f, 0.25f, 1}},
    {"Crates", {-10.0f, 18.0f}, {2.0f, 1.2f, 1.5f}, {0.55f, 0.42f, 0.25f, 1}},
    {"Sandbags", {0.0f, -6.0f}, {9.0f, 1.0f, 1.2f}, {0.6f, 0.55f, 0.4f, 1}},
    {"Sandbags", {16.0f, 12.0f}, {1.2f, 1.0f, 7.0f}, {0.6f, 0.55f, 0.4f, 1}},
};

// The vec2's y is the world's z. The height is taken from the function itself, while the terrain
// has it only at samples 1.5 apart, so between samples the two can differ a little.
glm::vec3 onGround(glm::vec2 p) {
    return {p.x, groundHeight(p.x, p.y), p.y};
}

// Samples groundHeight once and gives the same heights to the mesh and the collider, so that what
// is seen and what is hit have one shape.
void ground(World& w, const Landscape& look) {
    HeightGrid grid;
    grid.columns = kSamples;
    grid.rows = kSamples;
    grid.cellSize = kCell;
    grid.origin = {-kHalf, 0.0f, -kHalf};
    // Row by row along z, with x running fastest within a row. Sample 0 lies at -60, sample 40 at
    // 0 and sample 80 at 60.
    for (int r = 0; r < kSamples; ++r) {
        for (int c = 0; c < kSamples; ++c) {
            grid.heights.push_back(
                groundHeight(-kHalf + static_cast<float>(c) * kCell, -kHalf + static_cast<float>(r) * kCell));
        }
    }
    GameObject& g = w.CreateGameObject(LevelNames::kTerrain);
    g.transform().SetPosition(grid.origin);
    addMesh(g, makeTerrainMesh(grid, look.groundLow, look.groundHigh, look.terrain.paint),
            makeColorMaterial("OutpostGround", {1, 1, 1, 1}));
    g.AddComponent<engine::HeightFieldCollider>().cellSize = kCell;
    g.GetComponent<engine::HeightFieldCollider>()->SetHeights(kSamples, kSamples, grid.heights);
    auto& surface = g.AddComponent<engine::NavMeshSurface>();
    // The radius is one navigation cell, and matches the 0.4 of the player's capsule.
    surface.settings.agentRadius = 0.4f;
    surface.settings.agentHeight = 1.9f;
    surface.settings.cellSize = 0.4f;
    surface.settings.cellHeight = 0.2f;
}

// Takes the point on the ground under the box's middle, not its centre. For the tower, 5 high, the
// centre goes 2.5 - 0.3 = 2.2 above that point, so the box reaches from 0.3 below it to 4.7 above.
void box(World& w, const char* name, const glm::vec3& foot, const glm::vec3& size, const glm::vec4& colour) {
    GameObject& g = w.CreateGameObject(name);
    // Sunk a little, so that rough ground never shows under it.
    g.transform().SetPosition(foot + glm::vec3(0, size.y * 0.5f - 0.3f, 0));
    addMesh(g, makeBoxMesh(std::string("Outpost") + name, size),
            makeColorMaterial(std::string("Outpost") + name, colour));
    g.AddComponent<engine::BoxCollider>().size = size;
}

engine::Prefab rifleBullet(float speed, float damage) {
    // Speed and damage are captured by value, because the prefab makes its bullets after this
    // function has returned.
    return {"Bullet", [speed, damage](World& w) -> GameObject& {
                GameObject& root = w.CreateGameObject("Bullet");
                auto& bullet = root.AddComponent<kit::BallisticBullet>();
                bullet.speed = speed;
                bullet.damage = damage;
                bullet.missSound = makeGroundHit();
                addMesh(root, makeBoxMesh("Tracer", {0.03f, 0.03f, 0.3f}),
                        makeColorMaterial("Tracer", {1.0f, 0.85f, 0.4f, 1}));
                return root;
            }};
}

struct Rifle {
    const char* name;
    float fireInterval;
    float speed;
    float damage;
    // Fields of view for the scope, from the widest to the narrowest; a smaller one magnifies
    // more.
    float zoom[4];
};
// The first two of the levels' rifles, by name; soldiers hear them through their animated gun.
constexpr Rifle kRifles[] = {
    {kWeaponNames[0], 0.6f, 600.0f, 100.0f, {40, 28, 18, 12}},
    {kWeaponNames[1], 0.35f, 520.0f, 80.0f, {45, 34, 25, 18}},
};

// The health bar of the player's hit points, with its number beside it.
engine::Slider& healthBar(World& w, GameObject& hud) {
    // Along the top, between the mini-map (top left) and the pause button (top right).
    GameObject& bar = element(w, OutpostNames::kHealthBar, hud, {480, 690}, {260, 22});
    image(bar, {0.1f, 0.1f, 0.1f, 0.7f}, false);
    GameObject& fill = w.CreateGameObject("Fill", &bar.transform());
    auto& fillRect = fill.AddComponent<engine::RectTransform>();
    fillRect.Stretch();
    image(fill, {0.8f, 0.15f, 0.1f, 0.9f}, false);
    auto& slider = bar.AddComponent<engine::Slider>();
    // A read-out only: the player must not be able to drag it.
    slider.interactable = false;
    slider.fillRect = fillRect;
    slider.SetMaxValue(kPlayerHealth);
    slider.SetValue(kPlayerHealth);
    return slider;
}

// Plain pointers to objects the world holds, used to wire up the scene while it is being built.
struct PlayerParts {
    GameObject* root = nullptr;
    game::DamageManager* damage = nullptr;
    kit::GunHandler* handler = nullptr;
};

// Hangs the gun handler under the player's root, the camera under the handler and the rifles under
// the camera, so the rifles keep their place in the view wherever it turns.
PlayerParts player(World& w, const LevelScreens& screens, engine::Slider& health, GameObject& deathCam) {
    PlayerParts p;
    // The 0.3 is the depth box() sinks the tower by; both must change together or the player
    // starts inside the tower or above it.
    const glm::vec3 top = onGround(kTower) + glm::vec3(0, kTowerHeight - 0.3f, 0);
    GameObject& root = w.CreateGameObject(OutpostNames::kPlayer);
    root.tag = "Player";
    // The tower is 3 deep, so its edge is 1.5 from the middle. Standing 1 forward with a radius of
    // 0.4 reaches 1.4, which keeps the player on top yet close to the side facing the outpost.
    root.transform().SetPosition(top + glm::vec3(0, 1.0f, 1.0f));
    auto& bodyShape = root.AddComponent<engine::CapsuleCollider>();
    bodyShape.radius = 0.4f;
    bodyShape.height = 1.8f;
    auto& damage = root.AddComponent<game::DamageManager>();
    damage.IsPlayer = true;
    damage.hp = static_cast<int>(kPlayerHealth);
    // The bar belongs to the damage component; OutpostFlow writes only the number beside it.
    damage.healthSlider = health;
    damage.deathCam = deathCam;

    GameObject& handlerObj = w.CreateGameObject(LevelNames::kGunHandler, &root.transform());
    auto& handler = handlerObj.AddComponent<kit::GunHandler>();
    GameObject& camObj = w.CreateGameObject(LevelNames::kMainCamera, &handlerObj.transform());
    camObj.tag = "MainCamera";
    // The eye ends up 4.7 + 1.0 + 0.6 = 6.3 above the ground at the tower's foot.
    camObj.transform().localPosition = {0, 0.6f, 0};
    camObj.transform().localRotation = engine::Transform::FromEuler({6.0f, 0.0f, 0.0f});
    auto& view = camObj.AddComponent<engine::Camera>();
    camObj.AddComponent<engine::AudioListener>();
    camObj.AddComponent<kit::FPSLook>().gunHandler = handler;
    // OutpostFlow also measures the direction of a hit against this camera; without it, no arc is
    // shown.
    handler.viewCamera = view;
    for (const Rifle& r : kRifles) {
        GameObject& gunObj = w.CreateGameObject(r.name, &camObj.transform());
        gunObj.transform().localPosition = {0.2f, -0.2f, 0.55f};
        // Both rifles start hidden; OutpostFlow::Start picks the first through selectGun(0).
        gunObj.SetActive(false);
        auto& gun = gunObj.AddComponent<kit::AnimatedGun>();
        gun.zoomMode = kit::Gun::ZoomMode::Slider;
        gun.zoomFOVLists.assign(std::begin(r.zoom), std::end(r.zoom));
        gun.fireInterval = r.fireInterval;
        gun.bulletPrefab = rifleBullet(r.speed, r.damage);
        addMesh(w.CreateGameObject("Barrel", &gunObj.transform()),
                makeBoxMesh(std::string(r.name) + "Barrel", {0.035f, 0.035f, 0.7f}, {0, 0.02f, 0.1f}),
                makeColorMaterial(std::string(r.name) + "Metal", {0.2f, 0.2f, 0.18f, 1}));
        addMesh(w.CreateGameObject("Stock", &gunObj.transform()),
                makeBoxMesh(std::string(r.name) + "Stock", {0.06f, 0.1f, 0.4f}, {0, -0.03f, -0.3f}),
                makeColorMaterial("Walnut", {0.4f, 0.25f, 0.12f, 1}));
        GameObject& muzzle = w.CreateGameObject(LevelNames::kBulletSpawn, &gunObj.transform());
        muzzle.transform().localPosition = {0, 0, 0.5f};
        gun.spawnPoint = muzzle;
        auto& shot = gunObj.AddComponent<engine::AudioSource>();
        shot.clip = makeRifleShot();
        auto& zoomer = gunObj.AddComponent<game::GunZoomController>();
        zoomer.bar = *screens.zoom;
        zoomer.scopeHUD = *screens.scopeHud;
        zoomer.miniMap = *screens.miniMap;
        // The order of kRifles becomes the index selectGun takes, so the first row is the rifle
        // the player starts with.
        handler.guns.emplace_back(gun);
    }
    p.root = &root;
    p.damage = &damage;
    p.handler = &handler;
    return p;
}

} // namespace

void buildOutpostScene(World& w) {
    World::BuildScope scope(w);
    const Landscape& look = landscapes()[0];
    buildSky(w, look.sky);
    ground(w, look);
    w.CreateGameObject("TargetRegistry").AddComponent<kit::TargetRegistry>();

    box(w, "Watchtower", onGround(kTower), {3.0f, kTowerHeight, 3.0f}, {0.4f, 0.3f, 0.2f, 1});
    for (const Cover& c : kCover) {
        box(w, c.name, onGround(c.at), c.size, c.colour);
    }

    LevelScreens screens = buildLevelScreens(w, true);
    GameObject& hud = canvas(w, "OutpostHUD", 2, true);
    engine::Slider& health = healthBar(w, hud);
    engine::Text& healthText = label(w, OutpostNames::kHealthText, hud, {690, 690}, {140, 30}, "", 22);
    engine::Text& soldiersText = label(w, OutpostNames::kSoldiersText, hud, {930, 690}, {240, 30}, "", 22);
    GameObject& flash = w.CreateGameObject(OutpostNames::kHitFlash, &hud.transform());
    flash.AddComponent<engine::RectTransform>().Stretch();
    image(flash, {0.8f, 0.05f, 0.02f, 0.3f}, false);
    // OutpostFlow only switches the flash on; this switches it off again. It turns the object off
    // and on for each hit, so that the time starts afresh.
    flash.AddComponent<game::TimeToLive>().disableAfter = kHitFlashTime;
    flash.SetActive(false);
    // The arc round the sights that points to the soldier who fired.
    GameObject& arcObj = w.CreateGameObject(OutpostNames::kHitArc, &hud.transform());
    auto& arcRect = arcObj.AddComponent<engine::RectTransform>();
    // Both anchors at the middle of the screen, so the arc stays round the sights at any screen
    // shape.
    arcRect.anchorMin = arcRect.anchorMax = {0.5f, 0.5f};
    arcRect.sizeDelta = {kHitArcSize, kHitArcSize};
    engine::Image& arc = image(arcObj, {1, 1, 1, 1}, false);
    arcObj.AddComponent<game::TimeToLive>().disableAfter = kHitArcTime;
    arcObj.SetActive(false);

    GameObject& deathCam = w.CreateGameObject(OutpostNames::kDeathCamera);
    // Behind the tower, to one side and above it. The position must be set before LookAt, which
    // turns the camera from where it stands towards the top of the tower.
    deathCam.transform().SetPosition(onGround(kTower) + glm::vec3(8, 9, -10));
    deathCam.transform().LookAt(onGround(kTower) + glm::vec3(0, kTowerHeight, 0));
    // Above the 2 of the kill picture, so that the two cameras have a fixed order.
    deathCam.AddComponent<engine::Camera>().depth = 3;
    deathCam.SetActive(false);

    // A soldier shot down is shown falling for a moment in a picture of its own, in the corner of the view.
    GameObject& killCam = w.CreateGameObject(LevelNames::kActionCamera);
    auto& killLens = killCam.AddComponent<engine::Camera>();
    killLens.depth = 2;
    killLens.fieldOfView = 45.0f;
    killLens.rect = {0.02f, 0.05f, 0.3f, 0.3f};
    // Only the lens is off. The object stays active, so its controller is there for the first
    // kill, and for OutpostFlow when it holds and releases time around a pause.
    killLens.SetEnabled(false);
    auto& killWatch = killCam.AddComponent<kit::ActionCameraController>();
    killWatch.watchSeconds = kKillCamSeconds;
    killWatch.baseDistance = 4.0f;

    // Needs the screens, the bar and the death camera from above, and gives the handler that the
    // screens and the flow are bound to next.
    PlayerParts me = player(w, screens, health, deathCam);
    bindLevelScreens(screens, nullptr, *me.handler);

    auto& flow = w.CreateGameObject(OutpostNames::kFlow).AddComponent<OutpostFlow>();
    flow.player = *me.damage;
    flow.handler = *me.handler;
    flow.playerControl = *screens.playerControl;
    flow.pauseScreen = *screens.pauseScreen;
    flow.winScreen = *screens.winScreen;
    flow.failScreen = *screens.failScreen;
    flow.winText = *screens.winText;
    flow.failText = *screens.failText;
    flow.healthText = healthText;
    flow.soldiersText = soldiersText;
    flow.hitFlash = flash;
    flow.hitArc = arc;
    // Sprite i must show sector i, with 0 straight ahead and the rest clockwise, because
    // OutpostFlow uses the sector as an index. It takes the sector's width from the length of this
    // list, so the list must hold the full circle.
    for (int i = 0; i < kHitArcSectors; ++i) {
        flow.hitArcs.push_back(
            engine::makeSprite(fmt::format("HitArc{}", i), 128, 128, makeHitArc(i, kHitArcSectors)));
    }
    for (const LevelScreens::Command& c : screens.commands) {
        // The listener keeps its own copy of the command and a Ref to the flow, since the screens
        // structure is a local that is gone when the build ends.
        c.button->onClick.AddListener([f = engine::Ref<OutpostFlow>(flow), command = std::string(c.command)] {
            f->ButtonInput(command);
        });
    }

    // Raised before each use, so soldiers are numbered from 1; the patrols below start again from
    // 1.
    int index = 0;
    for (const SoldierRow& row : kSoldiers) {
        Soldier s = makeArmedSoldier(w, onGround({row.x, row.z}), row, ++index);
        // The flow's list is what the win is counted on: all five must be down. The patrols and
        // animals below are not added to it, so they neither show in the count nor hold up the
        // win.
        flow.soldiers.emplace_back(*s.damage);
    }
    index = 0;
    for (const glm::vec2& p : kPatrols) {
        makePatrol(w, onGround(p), ++index);
    }
    for (const WandererRow& r : kWanderers) {
        spawnWanderers(w, onGround(r.goat), onGround(r.destination), onGround(r.wolf));
    }
}

} // namespace hg::content
