/*
 * Builds the classic main menu's world: shared scenery first, then a title view and a stage view,
 * each a container object with its own camera and animals. The menu script is added last, because
 * it is handed the containers, animals, orbit and landscapes made before it, along with the
 * pictures from the shared art. Nothing is switched on or off here.
 */
#include "content/classic/ClassicMenuScene.h"

#include "content/classic/ClassicArt.h"
#include "content/classic/ClassicScenery.h"
#include "content/classic/ClassicScenes.h"
#include "content/ui/LinkNoticeView.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/menu/immediate/MainMenuScript.h"
#include "game/shooting/CameraRotate.h"

namespace hg::content {

using engine::GameObject;

namespace {

// Where the predators stand for the stage menu, and the herd grazes behind the title.
constexpr glm::vec3 kStand{0.0f, 0.0f, 0.0f};
constexpr glm::vec3 kHerd{0.0f, 0.0f, 30.0f};

// One animal of the title herd; its place is relative, so moving kHerd moves the whole group. The
// Stag's {-6, 0, 2} lands at (-6, 0, 32).
struct Grazer {
    const char* tag;
    glm::vec3 at; // from the herd's centre
    float heading;
};
constexpr Grazer kHerdAnimals[] = {
    {"Stag", {-6, 0, 2}, 60}, {"Goat", {-2, 0, -2}, 200}, {"Sheep", {2, 0, 1}, 130},
    {"cow", {7, 0, 4}, 250},  {"zebra", {4, 0, -5}, 20},  {"Sheep", {-5, 0, -6}, 300},
};

} // namespace

void buildClassicMenu(engine::World& w) {
    const ClassicScenery scenery = buildClassicScenery(w);
    buildLinkNotice(w);
    const ClassicArt& art = classicArt();

    // Behind the title: a herd grazing on the hills, seen from the slope.
    GameObject& title = w.CreateGameObject("MainMenuContainer");
    // Placed and aimed relative to the herd: it sits at (-4, 5, 8) and looks at (2, 1, 30).
    menuCamera(w, "TitleCamera", &title, kHerd + glm::vec3(-4, 5, -22), kHerd + glm::vec3(2, 1, 0));
    for (const Grazer& g : kHerdAnimals) {
        displayAnimal(w, g.tag, &title, kHerd + g.at, g.heading, 1.6f);
    }

    // The stage menu: the stage's predator on the stand, the camera circling it.
    GameObject& stages = w.CreateGameObject("StageMenuContainer");
    // All three predators share one spot and heading, so they overlap whenever more than one is
    // active.
    GameObject& wolf = displayAnimal(w, "Wolf", &stages, kStand, 150, 2.0f);
    GameObject& bear = displayAnimal(w, "Bear", &stages, kStand, 150, 1.6f);
    GameObject& lion = displayAnimal(w, "Lion", &stages, kStand, 150, 1.8f);
    engine::Camera& cam = menuCamera(w, "StageCamera", &stages, kStand + glm::vec3(7, 2.6f, -8),
                                     kStand + glm::vec3(0, 1.2f, 0));
    auto& orbit = cam.gameObject().AddComponent<game::CameraRotate>();
    // The wolf can stand for any predator as the target, since the bear and lion are placed at the
    // same point.
    orbit.camTarget = wolf;
    orbit.rotationSpeed = 12.0f;

    auto& menu = w.CreateGameObject(ClassicScenes::kMenuObject).AddComponent<game::MainMenuScript>();
    menu.guiSkin = art.skin;
    menu.texTitle = art.title;
    menu.texQuitBox = art.quitBox;
    menu.level_Selection = art.landscapes;
    menu.stage1 = art.stageLabel[0];
    menu.stage2 = art.stageLabel[1];
    menu.stage3 = art.stageLabel[2];
    menu.select_grass = art.selectGrass;
    menu.select_Snow = art.selectSnow;
    // Despite its name, this field receives the desert button's style.
    menu.lockImage = art.selectDesert;
    menu.mainMenuContainer = title;
    menu.stageMenuContainer = stages;
    menu.stageCam = orbit;
    menu.wolf = wolf;
    menu.bear = bear;
    menu.lion = lion;
    menu.grassTerrain = *scenery.landscapes[0];
    menu.snowTerrain = *scenery.landscapes[1];
    menu.DesertTerrian = *scenery.landscapes[2];
    // Two skies are handed over for the three landscapes.
    menu.bgSkyBox1 = scenery.greenSky;
    menu.bgSkyBox2 = scenery.desertSky;
    menu.storeBg = art.storeBg;
    menu.sniper = art.gun[0];
    menu.mk11 = art.gun[1];
    menu.worldWar = art.gun[2];
    menu.sniperText = art.gunName[0];
    menu.mk11Text = art.gunName[1];
    menu.worldWarText = art.gunName[2];
    menu.tick = art.tick;
    menu.texLevelsBox = art.levelsBox;
    menu.texHelp = art.help;
}

} // namespace hg::content
