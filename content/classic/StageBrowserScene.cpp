/*
 * Sets up the stage browser on top of the classic scenery: three predators, an orbiting camera and
 * a stage label. These are built first because LevelManager, added last, is given references to
 * them.
 */
#include "content/classic/StageBrowserScene.h"

#include "content/classic/ClassicArt.h"
#include "content/classic/ClassicScenery.h"
#include "content/classic/ClassicScenes.h"
#include "content/ui/UiParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"
#include "game/shooting/CameraRotate.h"

namespace hg::content {

void buildStageBrowser(engine::World& w) {
    buildClassicScenery(w);
    const ClassicArt& art = classicArt();
    constexpr glm::vec3 kStand{0.0f, 0.0f, 0.0f};

    // All three share one spot and heading, so a single camera framing serves each of them; only
    // the scale differs by kind.
    engine::GameObject& wolf = displayAnimal(w, "Wolf", nullptr, kStand, 150, 2.0f);
    engine::GameObject& bear = displayAnimal(w, "Bear", nullptr, kStand, 150, 1.6f);
    engine::GameObject& lion = displayAnimal(w, "Lion", nullptr, kStand, 150, 1.8f);
    engine::Camera& cam =
        menuCamera(w, "MainCamera", nullptr, kStand + glm::vec3(5, 3.0f, -7), kStand + glm::vec3(0, 1.2f, 0));
    auto& orbit = cam.gameObject().AddComponent<game::CameraRotate>();
    // The wolf stands for all three as the centre of the orbit. The camera starts about 8.6 units
    // away on the ground plane, from the offsets 5 and -7.
    orbit.camTarget = wolf;
    orbit.rotationSpeed = 12.0f;

    engine::GameObject& hud = canvas(w, "StageCanvas", 0, true);
    engine::Text& stage =
        label(w, "TxtStage", hud, {640, 660}, {600, 80}, "Stage 1", 56, {1.0f, 0.85f, 0.4f, 1});

    auto& browser = w.CreateGameObject(ClassicScenes::kBrowserObject).AddComponent<game::LevelManager>();
    browser.wolf = wolf;
    browser.bear = bear;
    browser.lion = lion;
    browser.mainCam = cam.gameObject();
    browser.guiSkin = art.skin;
    browser.txtStage = stage;
}

} // namespace hg::content
