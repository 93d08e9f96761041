#include "flows/FlowLevel.h"
#include "support/FirstRifleRig.h"

#include "content/levels/StageRoots.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/animals/AnimalScene.h"
#include "game/core/Constants.h"
#include "game/core/SoundController.h"
#include "game/level/LevelManager2.h"
#include "game/level/LevelStats.h"
#include "game/level/StageContent.h"
#include "game/shooting/HitZone.h"
#include "game/shooting/Hit_Body.h"
#include "game/shooting/MyCameraRotation.h"
#include "game/shooting/StartActionCamera.h"
#include "kit/ActionCameraController.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <fmt/format.h>

namespace hg::test {

namespace {

using engine::GameObject;
using engine::World;

GameObject& make(World& w, const std::string& name, GameObject* parent = nullptr, bool active = true) {
    GameObject& g = w.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    g.SetActive(active);
    return g;
}

// A UI element on the canvas at a point of its parent (anchor 0..1), in reference pixels.
GameObject& element(World& w, const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 size,
                    bool active = true) {
    GameObject& g = make(w, name, &parent, active);
    g.AddComponent<engine::RectTransform>().place(anchor, {0.0f, 0.0f}, size);
    return g;
}

engine::Button& button(World& w, const std::string& name, GameObject& parent, glm::vec2 anchor) {
    GameObject& g = element(w, name, parent, anchor, {140, 90});
    g.AddComponent<engine::Image>();
    return g.AddComponent<engine::Button>();
}

// Stage 1 hunts wolves, stage 2 bears, stage 3 lions.
const PredatorMember& predatorOfStage(int stage) {
    const game::PredatorKind* kinds[] = {&game::predator::Wolf, &game::predator::Bear, &game::predator::Lion};
    for (const PredatorMember& m : kPredatorMembers) {
        if (m.kind == kinds[stage - 1]) {
            return m;
        }
    }
    throw std::logic_error("no predator member");
}

// One wave: predator i starts on the left of its goat and walks across to it; the pairs stand one behind
// the other, the nearest first.
void buildWave(World& w, GameObject& wave, const game::WaveContent& row) {
    for (int i = 0; i < row.maxkills; ++i) {
        const float z = 4.0f * static_cast<float>(i);
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        const glm::vec3 goatAt{side * 18.0f, 0.0f, z};
        PreyObjects goat =
            makePrey(w, preyMember(game::prey::Goat), {.at = goatAt, .route = {}, .parent = &wave});
        // Numbered as the level scenes number their prey, so the level scenarios find them here too.
        goat.obj->name = fmt::format("Goat{}", i + 1);
        auto& goatZone = goat.obj->AddComponent<game::Hit_Body>();
        goatZone.hasAction = true;
        PredatorObjects p =
            makePredator(w, predatorOfStage(row.stage), *goat.obj,
                         {.at = goatAt - glm::vec3(side * kFlowStalkDistance, 0.0f, 0.0f), .parent = &wave});
        // The intro visits the wave's first predator under the name the level design gives it.
        p.obj->name = i == 0 ? std::string(row.introTarget) : fmt::format("{}_{}", p.obj->tag, i + 1);
        p.predator->walkSpeed = kFlowWalkSpeed;
        auto& zone = p.obj->AddComponent<game::HitBox>();
        zone.hasAction = true;
    }
}

void buildLevel(World& w) {
    make(w, "Constants").AddComponent<game::Constants>();
    auto& soundObj = make(w, "SoundController");
    auto& sound = soundObj.AddComponent<game::SoundController>();
    auto& music = make(w, "Music", &soundObj).AddComponent<engine::AudioSource>();
    music.clip = engine::AudioClip::Tone("theme", 220, 30);
    music.loop = true;
    auto& effects = make(w, "Effects", &soundObj).AddComponent<engine::AudioSource>();
    sound.ref_AudioSourceBG = music;
    sound.ref_audio = effects;
    sound.ButtonSound = engine::AudioClip::Tone("click", 880, 0.1f);

    auto& flow = make(w, "LevelManager").AddComponent<game::LevelManager2>();
    content::buildStageRoots(w, [&w](GameObject& wave, const game::WaveContent& row) {
        buildWave(w, wave, row);
    }).fill(flow);

    make(w, "ActionCamera").AddComponent<kit::ActionCameraController>();
    // The helicopter rig with the first rifle, waiting where wave 1 is shot from; the intro flies out to the
    // wave's first predator and back. The rig flies between firing positions faster than in the game, to
    // keep the runs short.
    const content::PlayerRig rig = buildFirstRifleRig(w, kFlowViewPosition, &flow).rig;
    kit::Gun& gun = *rig.guns[0];
    rig.viewCamera->gameObject().AddComponent<engine::AudioListener>();
    rig.rotation->positionMoveSpeed = 90.0f;
    // Regular bullets only, as these runs have always shot: the last bullet's slow film is the level
    // scenes' to show, and with it the bot loses wave 2 of this small level.
    gun.lastBulletPrefabs.clear();
    auto& intro = make(w, "StartActionCamera", nullptr, false).AddComponent<game::StartActionCamera>();
    intro.destination = *rig.heli;
    intro.camduration = 0.5f;
    intro.camSpeed = 40.0f;

    // The screens and the on-screen controls.
    auto& canvas = make(w, "HUD");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    auto& controls = element(w, "PlayerControl", canvas, {0.5f, 0.5f}, {1280, 720}, false);
    button(w, "FireButton", controls, {0.9f, 0.2f}).onClick.AddListener([&gun] { gun.Shoot(); });
    button(w, "ScopeButton", controls, {0.9f, 0.45f}).onClick.AddListener([&gun] { gun.ToggleZoom(); });
    button(w, "PauseButton", canvas, {0.95f, 0.92f}).onClick.AddListener([&flow] {
        flow.ButtonInput("Pause");
    });
    auto& pause = element(w, "PauseScreen", canvas, {0.5f, 0.5f}, {600, 400}, false);
    button(w, "ResumeButton", pause, {0.5f, 0.5f}).onClick.AddListener([&flow] {
        flow.ButtonInput("Resume");
    });
    auto& fail = element(w, "FailScreen", canvas, {0.5f, 0.5f}, {600, 400}, false);
    auto& failText = element(w, "FailText", fail, {0.5f, 0.7f}, {500, 60}).AddComponent<engine::Text>();
    auto& failDetail = element(w, "FailDetail", fail, {0.5f, 0.55f}, {500, 40}).AddComponent<engine::Text>();
    button(w, "RestartButton", fail, {0.5f, 0.3f}).onClick.AddListener([&flow] {
        flow.ButtonInput("Restart");
    });
    auto& win = element(w, "WinScreen", canvas, {0.5f, 0.5f}, {600, 400}, false);
    auto& winText = element(w, "WinText", win, {0.5f, 0.7f}, {500, 60}).AddComponent<engine::Text>();
    auto& waveText =
        element(w, "WaveText", canvas, {0.5f, 0.85f}, {1000, 60}, false).AddComponent<engine::Text>();

    flow.playerControl = controls;
    flow.gunCamera = *rig.gunCamera;
    flow.gunHanddle = *rig.handler;
    flow.startActionCam = intro;
    flow.uiCam = make(w, "UICamera", nullptr, false);
    flow.asActionCam = make(w, "KillCamera").AddComponent<engine::Camera>();
    flow.heliPlayer = *rig.heli;
    flow.waveCounterTxt = waveText;
    flow.lvlFailtxt = failText;
    // The line under the fail reason, as the level scenes show it.
    flow.gameObject().AddComponent<game::LevelStats>().failDetailTxt = failDetail;
    flow.lvlCompleteTxt = winText;
    flow.pauseScreen = pause;
    flow.failScreen = fail;
    flow.winScreen = win;
}

} // namespace

std::vector<engine::SceneEntry> flowBuildList() {
    return {
        {"MainMenu", [](World&) {}}, {"Level1", buildLevel}, {"Level2", buildLevel}, {"Level3", buildLevel}};
}

} // namespace hg::test
