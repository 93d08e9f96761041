#include "game/level/LevelFixture.h"

#include "game/level/FixtureWaves.h"
#include "support/FirstRifleRig.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/GameController.h"
#include "game/core/SoundController.h"
#include "game/level/LevelManager2.h"
#include "game/level/StageContent.h"
#include "game/shooting/StartActionCamera.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <fmt/format.h>

namespace hg::test {

using engine::GameObject;
using engine::World;

namespace {

GameObject& make(World& w, const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject& g = w.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    g.SetActive(active);
    return g;
}

engine::Text& text(World& w, const std::string& name, GameObject* parent) {
    return make(w, name, parent).AddComponent<engine::Text>();
}

} // namespace

LevelFixture::LevelFixture() {
    auto buildLevel = [this](World& w) {
        ++builds;
        lvl = {};
        // The settings and the sound, as every scene of the game has them.
        make(w, "Constants").AddComponent<game::Constants>();
        auto& soundObj = make(w, "SoundController");
        auto& sound = soundObj.AddComponent<game::SoundController>();
        auto& music = make(w, "Music", &soundObj).AddComponent<engine::AudioSource>();
        music.clip = engine::AudioClip::Tone(kMusicClip, 220, 30);
        music.loop = true;
        music.playOnAwake = true;
        auto& effects = make(w, "Effects", &soundObj).AddComponent<engine::AudioSource>();
        sound.ref_AudioSourceBG = music;
        sound.ref_audio = effects;
        sound.ButtonSound = engine::AudioClip::Tone(kButtonClip, 880, 0.1f);
        sound.maleDeathSound = engine::AudioClip::Tone("cry", 300, 0.5f);
        lvl.music = &music;

        auto& flowObj = make(w, "LevelManager");
        auto& flow = flowObj.AddComponent<game::LevelManager2>();
        lvl.flow = &flow;

        // Stage roots and their waves, each wave with its prey and the predators the level design names.
        const FixtureWaves waves = buildFixtureWaves(w, flow);
        lvl.stages = waves.stages;
        lvl.waves = waves.waves;

        // The helicopter rig with the first rifle, and the intro fly-over camera that hands over to it. The
        // rig starts on wave 1's firing position and the intro lingers no time at its target, so wave 1 is in
        // the player's hands a few frames after it starts; later waves fly around the centre as in the game.
        const content::PlayerRig rig = buildFirstRifleRig(w, kHeliPosition, &flow).rig;
        rig.viewCamera->gameObject().AddComponent<engine::AudioListener>();
        lvl.handler = rig.handler;
        lvl.gun = rig.guns[0];
        lvl.detector = rig.detectors[0];
        lvl.viewCamera = rig.viewCamera;
        auto& introObj = make(w, "StartActionCamera", nullptr, false);
        auto& intro = introObj.AddComponent<game::StartActionCamera>();
        intro.destination = *rig.heli;
        intro.camduration = 0.0f;
        intro.camSpeed = 20.0f;
        lvl.heliPlayer = rig.heli;
        lvl.rig = rig.rotation;
        lvl.intro = &intro;

        auto& controls = make(w, "PlayerControl", nullptr, false);
        auto& uiCam = make(w, "UICamera", nullptr, false);
        auto& actionCam = make(w, "ActionCamera").AddComponent<engine::Camera>();
        auto& pause = make(w, "PauseScreen", nullptr, false);
        auto& fail = make(w, "FailScreen", nullptr, false);
        auto& win = make(w, "WinScreen", nullptr, false);
        auto& waveText = text(w, "WaveText", nullptr);
        waveText.gameObject().SetActive(false);
        auto& failText = text(w, "FailText", &fail);
        auto& winText = text(w, "WinText", &win);
        flow.playerControl = controls;
        flow.gunCamera = *rig.gunCamera;
        flow.gunHanddle = *rig.handler;
        flow.startActionCam = intro;
        flow.uiCam = uiCam;
        flow.asActionCam = actionCam;
        flow.heliPlayer = *rig.heli;
        flow.waveCounterTxt = waveText;
        flow.lvlFailtxt = failText;
        flow.lvlCompleteTxt = winText;
        flow.pauseScreen = pause;
        flow.failScreen = fail;
        flow.winScreen = win;
        lvl.playerControl = &controls;
        lvl.gunCamera = rig.gunCamera;
        lvl.uiCam = &uiCam;
        lvl.pauseScreen = &pause;
        lvl.failScreen = &fail;
        lvl.winScreen = &win;
        lvl.waveCounterTxt = &waveText;
        lvl.lvlFailtxt = &failText;
        lvl.lvlCompleteTxt = &winText;
    };
    world.scenes().SetBuildList({{"MainMenu", [](World&) {}},
                                 {"Level1", buildLevel},
                                 {"Level2", buildLevel},
                                 {"Level3", buildLevel}});
}

LevelFixture::~LevelFixture() = default;

game::GameController& LevelFixture::Hub() {
    return game::Singleton<game::GameController>::Instance();
}

void LevelFixture::StartLevel(int hubStage, std::string_view scene) {
    Hub().currStage = hubStage;
    world.scenes().LoadScene(scene);
    world.step(1); // the load happens at the end of this frame
    world.step(1); // the level's first frame
}

void LevelFixture::run(double seconds) {
    // The same few microseconds of slack as the engine gives its waits.
    const double until = world.time().time + seconds - 1e-5;
    while (world.time().time < until) {
        world.step(1);
    }
}

void LevelFixture::kill() {
    auto& flow = *Hub().ref_LevelManager2;
    flow.kills += 1;
    flow.CheckForLevelComplete();
}

void LevelFixture::clearWave() {
    const int wave = lvl.flow->currWave;
    while (lvl.flow->currWave == wave) {
        kill();
    }
}

void LevelFixture::ClearStageFromHere() {
    while (lvl.flow->currWave <= game::kWavesPerStage) {
        clearWave();
        run(3.0);
    }
}

} // namespace hg::test
