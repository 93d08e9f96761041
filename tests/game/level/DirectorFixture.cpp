/*
 * Builds a small level around the classic director and gives tests the means to run it: start it,
 * pass time, clear waves, click and read what was drawn. The constructor only registers the
 * builder; loading a scene runs it and fills lvl, so a test calls StartLevel before it touches
 * lvl. Each load replaces what lvl points to, while the hub and the stage manager object stay.
 * Time moves only through the world's steps that the helpers take.
 */
#include "game/level/DirectorFixture.h"

#include "game/level/FixtureWaves.h"
#include "support/FirstRifleRig.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUISkin.h"
#include "engine/ui/GuiSystem.h"
#include "game/core/GameController.h"
#include "game/level/GameManagerScript.h"
#include "game/level/StageContent.h"
#include "game/shooting/MyCameraRotation.h"
#include "game/shooting/StartActionCamera.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <fmt/format.h>

namespace hg::test {

using engine::GameObject;
using engine::Ref;
using engine::World;

namespace {

// The active state is set before the caller adds components, so a component added to an inactive
// object does not find it active first.
GameObject& make(World& w, const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject& g = w.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    g.SetActive(active);
    return g;
}

engine::TextureRef texture(const char* name) {
    return std::make_shared<engine::Texture>(name, 4, 4);
}

engine::GUISkinRef fixtureSkin() {
    auto skin = std::make_shared<engine::GUISkin>();
    // Added first because the director's kill label takes the first custom style, whatever its
    // name.
    skin->AddStyle(engine::GUIStyle("killText"));
    for (const char* s :
         {"stageText", "btnResume", "btnMenu", "btnSoundOn", "btnSoundOff", "btnRetry", "btnPause"}) {
        skin->AddStyle(engine::GUIStyle(s));
    }
    return skin;
}

} // namespace

DirectorFixture::DirectorFixture() {
    engine::AudioListener::SetVolume(1.0f);
    // Runs once for each load, and clears lvl first so that no pointer to the previous scene's
    // objects is left in it.
    auto buildLevel = [this](World& w) {
        lvl = {};
        auto& directorObj = make(w, "GameManager");
        directorObj.tag = "Player";
        auto& d = directorObj.AddComponent<game::GameManagerScript>();
        lvl.director = &d;

        const FixtureWaves waves = buildFixtureWaves(w, d);
        lvl.stages = waves.stages;
        lvl.waves = waves.waves;

        // The helicopter rig with the first rifle, on wave 1's firing position.
        const content::PlayerRig rig = buildFirstRifleRig(w, kHeliPosition, nullptr).rig;
        lvl.handler = rig.handler;
        lvl.gun = rig.guns[0];
        GameObject& heli = *rig.heli;
        // Inactive from the start, so that building the scene does not set the intro going.
        auto& introObj = make(w, "StartActionCamera", nullptr, false);
        auto& intro = introObj.AddComponent<game::StartActionCamera>();
        intro.destination = heli;
        intro.camduration = introSeconds;
        intro.camSpeed = 20.0f;
        // The listener runs long after this builder has returned, so it captures Refs by value and
        // no references to the builder's locals.
        intro.onHandOver.AddListener(
            [director = Ref<game::GameManagerScript>(d), cam = Ref<GameObject>(introObj)] {
                director->StartRoutine(director->HideStartingCamera(cam, 0.0f), "HideStartingCamera");
            });
        lvl.heliPlayer = &heli;
        lvl.rig = rig.rotation;
        lvl.intro = &intro;

        d.heliPlayer = heli;
        d.gunHanddle = *rig.handler;
        d.startActionCam = intro;
        d.guiSkin = fixtureSkin();
        d.texPausedBox = texture("paused");
        d.texGameOverBox = texture("gameOver");
        d.texLevelCompleteBox = texture("complete");
    };
    // Scenes are loaded by their place in this list: 0 is the menu, and 3 is a second entry named
    // Level1, which only the index tells from entry 1.
    world.scenes().SetBuildList(
        {{"Menu", [](World&) {}}, {"Level1", buildLevel}, {"Level2", buildLevel}, {"Level1", buildLevel}});
    stageManager = &world.CreateGameObject("StageManager");
    // Keeps the object through the loads that replace everything else in the scene.
    world.DontDestroyOnLoad(*stageManager);
}

// Screen size and listener volume are static and outlive the world, so a test that changed them
// would affect the next one.
DirectorFixture::~DirectorFixture() {
    engine::Screen::SetSize(1280, 720);
    engine::AudioListener::SetVolume(1.0f);
}

game::GameController& DirectorFixture::Hub() {
    return game::Singleton<game::GameController>::Instance();
}

void DirectorFixture::StartLevel(int hubStage, int buildIndex) {
    Hub().currStage = hubStage;
    world.scenes().LoadScene(buildIndex);
    world.step(1);
    world.step(1);
}

void DirectorFixture::run(double seconds) {
    // The small margin absorbs rounding in the summed time; without it a sum just short of the
    // target would cost one frame more.
    const double until = world.time().time + seconds - 1e-5;
    while (world.time().time < until) {
        world.step(1);
    }
}

void DirectorFixture::UntilPlay() {
    for (int i = 0; i < 500 && lvl.director->isViewMode; ++i) {
        world.step(1);
    }
    // Fails if view mode outlasts 500 frames. The assertion leaves only this helper, and the
    // calling test goes on.
    ASSERT_FALSE(lvl.director->isViewMode) << "the intro never handed over";
}

// Sets the count to what the wave needs instead of shooting. One step lets the director notice it,
// and the time after that covers the change to the next wave and its view mode.
void DirectorFixture::clearWave() {
    lvl.director->kills = lvl.director->MaxKills();
    world.step(1);
    run(5.0);
    UntilPlay();
}

const std::vector<engine::GuiDrawCommand>& DirectorFixture::Drawn() {
    return world.service<engine::GuiSystem>().Commands();
}

// Gives the first match, or null if nothing was drawn in that style. The pointer leads into the
// GUI's own list, so use it before the next step.
const engine::GuiDrawCommand* DirectorFixture::DrawnWithStyle(std::string_view style) {
    for (const auto& c : Drawn()) {
        if (c.styleName == style) {
            return &c;
        }
    }
    return nullptr;
}

void DirectorFixture::click(const engine::Rect& r) {
    // The rectangle is in GUI coordinates, while the input script takes screen ones.
    world.service<engine::InputSystem>().script().click(engine::GuiSystem::GuiToScreen(r.Center()));
    world.step(3);
}

void DirectorFixture::PressBack() {
    // The key is only queued in the script here; the steps after it let the level see and answer
    // it.
    world.service<engine::InputSystem>().script().PressKey(engine::InputSystem::kBackKey);
    world.step(2);
}

} // namespace hg::test
