/*
 * Assembles a playable level in a World: sound and settings, the land, cameras, screens, waves and
 * the player's helicopter rig, then the level manager that ties them together. buildLevelScene is
 * the full path; it calls buildLevelSettings and buildLevelBase and copies the pointers gathered
 * in LevelBase into the manager and its statistics. The order of building matters, since later
 * parts take references to earlier ones: the rig needs the screens, and the intro camera needs the
 * helicopter. LevelBase holds plain pointers to things made in the World, so it is of use only
 * while they exist.
 */
#include "content/levels/LevelScene.h"

#include "content/animals/SceneAnimals.h"
#include "content/assets/Sounds.h"
#include "content/levels/Landform.h"
#include "content/levels/Landscape.h"
#include "content/levels/LevelNames.h"
#include "content/levels/LevelScreens.h"
#include "content/levels/LevelTuning.h"
#include "content/levels/PlayerRig.h"
#include "content/levels/WaveBuilder.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/SoundController.h"
#include "game/level/LevelManager2.h"
#include "game/level/LevelRoots.h"
#include "game/level/LevelStats.h"
#include "game/level/StageContent.h"
#include "game/shooting/StartActionCamera.h"
#include "kit/ActionCameraController.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <fmt/format.h>

namespace hg::content {

using engine::GameObject;
using engine::Ref;
using engine::World;

namespace {

// Sets the active state before the caller adds components, so those of an object made with false
// are added while it is inactive.
GameObject& object(World& w, const char* name, bool active = true) {
    GameObject& g = w.CreateGameObject(name);
    g.SetActive(active);
    return g;
}

} // namespace

// The theme must be 0 or 1, because the other one is found as 1 - theme. The returned controller
// belongs to its scene object, and callers go on to fill in sounds of their own.
game::SoundController& buildSettingsAndSound(World& w, int theme) {
    object(w, LevelNames::kConstants).AddComponent<game::Constants>();
    GameObject& soundObj = object(w, LevelNames::kSoundController);
    auto& sound = soundObj.AddComponent<game::SoundController>();
    auto& music = w.CreateGameObject("Music", &soundObj.transform()).AddComponent<engine::AudioSource>();
    music.clip = makeThemeMusic(theme);
    music.loop = true;
    music.group = engine::AudioGroup::Music; // heard with sound effects off
    // The music plays from the scene's first frame, unless the player switched it off.
    music.playOnAwake = true;
    // Effects get a source of their own, with no clip, loop or music group set, apart from the
    // looping music.
    auto& effects = w.CreateGameObject("Effects", &soundObj.transform()).AddComponent<engine::AudioSource>();
    sound.ref_AudioSourceBG = music;
    sound.ref_audio = effects;
    sound.ButtonSound = makeButtonClick();
    sound.rewardSound = makeRewardChime();
    // The scene's own theme comes first: theme 0 gives {0, 1} and theme 1 gives {1, 0}.
    sound.music = {makeThemeMusic(theme), makeThemeMusic(1 - theme)};
    return sound;
}

void buildLevelSettings(World& w) {
    game::SoundController& sound = buildSettingsAndSound(w, 0);
    sound.metalHitSound = makeMetalClang();
    sound.cageFallingSound = makeCageThud();
    sound.femaleDeathSound = makeFemaleCry();
    sound.maleDeathSound = makeMaleCry();
    sound.enemyAlertVoices = {makeAlertBeep(0), makeAlertBeep(1), makeAlertBeep(2)};
    sound.waveClearedSound = makeWaveCleared();
    sound.levelWonSound = makeLevelWon();
    sound.levelFailedSound = makeLevelFailed();
}

namespace {

engine::Camera& camera(GameObject& g, float depth) {
    auto& cam = g.AddComponent<engine::Camera>();
    cam.depth = depth;
    return cam;
}

// Each wave root is filled from the landscape row with the same stage and wave number, so the
// stage content and the landscape table must agree on the numbering from 1. For stage 3, wave 1
// that is row 12.
void stagesAndWaves(World& w, const Landscape& l, game::LevelManager2* flow, LevelBase& base) {
    base.stageRoots = buildStageRoots(w, [&](GameObject& wave, const game::WaveContent& content) {
        buildWave(w, wave, content, l.wave(content.stage, content.wave), flow);
    });
}

} // namespace

// Passes the flow on as a pointer to the waves and the rig without reading it here. The zoom,
// scope and mini-map pointers are dereferenced for the rig, so buildLevelScreens must have set
// them whichever value resultScreens has.
LevelBase buildLevelBase(World& w, const Landscape& l, game::LevelManager2* flow, bool resultScreens) {
    LevelBase base;
    buildLandform(w, l);
    // Display predators on the hills for the player to spot; not part of any wave.
    placeRidgePredators(w, l);
    GameObject& centre = object(w, LevelNames::kCentre);
    centre.transform().SetPosition(LevelTuning::kCentre);
    GameObject& helipos1 = object(w, LevelNames::kHeliPos1);
    helipos1.transform().SetPosition(LevelTuning::kHeliPos1);
    base.centre = &centre;
    base.helipos1 = &helipos1;

    // The kill camera keeps the slow motion; it is the scene's ears, and films nothing of its own.
    GameObject& actionObj = object(w, LevelNames::kActionCamera);
    auto& actionCam = camera(actionObj, 4);
    actionCam.SetEnabled(false);
    actionObj.AddComponent<engine::AudioListener>();
    actionObj.AddComponent<kit::ActionCameraController>();
    base.actionCam = &actionCam;

    base.screens = buildLevelScreens(w, resultScreens);
    stagesAndWaves(w, l, flow, base);
    const LevelScreens& screens = base.screens;
    base.rig = buildPlayerRig(
        w, centre, helipos1, {*screens.zoom, *screens.scopeHud, *screens.miniMap, *screens.scopePower}, flow);

    // Starts inactive, so something else has to switch it on. It comes after the rig because its
    // destination is the helicopter.
    GameObject& introObj = object(w, LevelNames::kIntroCamera, false);
    camera(introObj, 2).fieldOfView = 50.0f;
    auto& intro = introObj.AddComponent<game::StartActionCamera>();
    intro.destination = *base.rig.heli;
    intro.camduration = LevelTuning::kIntroSeconds;
    intro.camSpeed = LevelTuning::kIntroSpeed;
    base.intro = &intro;
    return base;
}

// The waves and the rig receive the manager's address while the fields set further down are still
// unfilled, so during the build they can keep the address but cannot count on those fields.
void buildLevelScene(World& w, const Landscape& l) {
    buildLevelSettings(w);
    // Made before the helicopter, so that its first wave puts the rifle away before the rifle's detector has
    // had its first frame: the detector's start-up call then comes once the rifle is in the player's hands.
    GameObject& flowObj = object(w, LevelNames::kFlow);
    auto& flow = flowObj.AddComponent<game::LevelManager2>();

    LevelBase base = buildLevelBase(w, l, &flow, true);
    // Has to follow buildLevelBase, which makes the stage roots that are handed over here.
    base.stageRoots.fill(flow);
    LevelScreens& screens = base.screens;
    PlayerRig& rig = base.rig;
    auto& actionCam = *base.actionCam;
    auto& intro = *base.intro;

    GameObject& uiCamObj = object(w, LevelNames::kUiCamera, false);
    // The result screens' view: the hunting ground from the helicopter's first place, under its sky, for
    // the screens' veil to dim.
    auto& uiCam = camera(uiCamObj, 5);
    uiCam.clearFlags = engine::Camera::ClearFlags::Skybox;
    uiCamObj.transform().SetPosition(LevelTuning::kHeliPos1);
    uiCamObj.transform().LookAt(LevelTuning::kCentre);

    for (GameObject* figure : rig.hunters) {
        flow.hunterGirl.emplace_back(*figure);
    }
    flow.playerControl = *screens.playerControl;
    flow.gunCamera = *rig.gunCamera;
    flow.gunHanddle = *rig.handler;
    flow.startActionCam = intro;
    flow.uiCam = uiCamObj;
    flow.asActionCam = actionCam;
    flow.heliPlayer = *rig.heli;
    flow.waveCounterTxt = *screens.waveText;
    flow.lvlFailtxt = *screens.failText;
    flow.lvlCompleteTxt = *screens.winText;
    flow.pauseScreen = *screens.pauseScreen;
    flow.failScreen = *screens.failScreen;
    flow.winScreen = *screens.winScreen;
    bindLevelScreens(screens, &flow, *rig.handler);

    auto& stats = flowObj.AddComponent<game::LevelStats>();
    stats.failDetailTxt = *screens.failDetail;
    stats.failTipTxt = *screens.failTip;
    stats.killsTxt = *screens.kills;
    stats.headShotsTxt = *screens.headShots;
    stats.shotsTxt = *screens.shots;
    stats.accuracyTxt = *screens.accuracy;
    stats.timeTxt = *screens.time;
    // The manager's statistics decide how many stars are bound; the screens must supply at least
    // that many, none of them null.
    for (std::size_t i = 0; i < stats.starImgs.size(); ++i) {
        stats.starImgs[i] = *screens.stars[i];
    }
    // Runs once the rig has its guns; a gun added to the handler later would not be counted.
    for (const Ref<kit::Gun>& gun : rig.handler->guns) {
        // The listener holds a Ref instead of a plain reference, so a shot fired after the
        // statistics are gone finds null and is ignored.
        gun->fired.AddListener([ref = Ref<game::LevelStats>(stats)] {
            if (auto* st = ref.get()) {
                st->ShotFired();
            }
        });
    }
}

} // namespace hg::content
