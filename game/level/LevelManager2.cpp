#include "game/level/LevelManager2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefsService.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/SavedKeys.h"
#include "game/core/SoundController.h"
#include "game/level/LevelRoots.h"
#include "game/level/LevelStats.h"
#include "game/level/StageContent.h"
#include "game/shooting/GunZoomController.h"
#include "game/shooting/MyCameraRotation.h"
#include "game/shooting/StartActionCamera.h"
#include "game/shooting/TargetDetector.h"
#include "kit/ActionCameraController.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"
#include "kit/HitReceiver.h"

#include <utility>

namespace hg::game {

using engine::Debug;
using engine::GameObject;
using engine::Ref;
using engine::Scenes;
using engine::Time;

namespace {

// Scene references are used unchecked; a missing one is an engine error like any dead reference.
template <class T> T& required(T* p, const char* what) {
    if (!p) {
        throw engine::MissingReferenceError(std::string(what) + " is missing");
    }
    return *p;
}

kit::Gun& currentGun(const Ref<kit::GunHandler>& handler) {
    return *handler->currentGun;
}

MyCameraRotation& rigRotation(const Ref<GameObject>& heli) {
    return required(heli->GetComponent<MyCameraRotation>(), "The helicopter rig's MyCameraRotation");
}

} // namespace

const engine::MethodTable& LevelManager2::methods() {
    static const engine::MethodTable table = [] {
        engine::MethodTable t =
            engine::MethodTable::of<LevelManager2>()
                .Add("CheckForLevelComplete", &LevelManager2::CheckForLevelComplete)
                .Add("AfterSlomoDeath", &LevelManager2::AfterSlomoDeath)
                .Add("CheckLastBulletEffectStatus", &LevelManager2::CheckLastBulletEffectStatus)
                .Add("LevelFailed", &LevelManager2::LevelFailed)
                .Add("ButtonInput", &LevelManager2::ButtonInput)
                .Add("ShowLevelCompleted", &LevelManager2::ShowLevelCompleted);
        // StartStage1Wave1 ... StartStage3Wave6, one per row of the stage content.
        for (const WaveContent& row : stageContent()) {
            t.Add(row.operation, [&row](engine::Component& c, const engine::MessageArg&) {
                static_cast<LevelManager2&>(c).StartWave(row);
            });
        }
        return t;
    }();
    return table;
}

void LevelManager2::Awake() {
    hub().ref_LevelManager2 = *this;
}

void LevelManager2::Start() {
    currStage = hub().currStage + 1;
    StartWave(OpenStage(currStage));
}

void LevelManager2::StartWave(const WaveContent& row) {
    if (row.wave > 1) {
        hub().ref_TargetDetector->isEnableLastBullet = false;
    }
    heliPlayer->SetActive(false);
    playerControl->SetActive(false);
    ShowWaveText(std::string(row.message), 5.0f);
    if (row.wave > 1) {
        // Each new wave gets the next tune of the playlist.
        hub().ref_soundController->Change_Truck_Music();
        // Already gone when a wave is started twice; there is nothing left to remove then.
        if (GameObject* previous = WaveObject(row.stage, row.wave - 1).get()) {
            world().Destroy(*previous);
        }
    }
    Ref<GameObject>& wave = WaveObject(row.stage, row.wave);
    wave->SetActive(true);
    shownWave = wave;
    engine::Transform* target = wave->transform().Find(row.introTarget);
    startActionCam->targets = {target ? Ref<GameObject>(target->gameObject()) : Ref<GameObject>()};
    startActionCam->gameObject().SetActive(true);
    currentGun(gunHanddle).setActive(false);
    maxkills = row.maxkills;
}

void LevelManager2::ShowWaveText(std::string txt, float duration) {
    hub().ref_soundController->Play_backGroundMusic();
    if (dialogueCoroutine) {
        StopRoutine(dialogueCoroutine);
    }
    dialogueCoroutine = StartRoutine(PrintMessage(std::move(txt), duration), "PrintMessage");
}

engine::Routine LevelManager2::PrintMessage(std::string message, float duration) {
    waveCounterTxt->gameObject().SetActive(true);
    waveCounterTxt->text = "";
    for (char c : message) {
        waveCounterTxt->text += c;
        co_await engine::WaitForSeconds{0.06f};
    }
    co_await engine::WaitForSeconds{duration};
    waveCounterTxt->text = "";
    waveCounterTxt->gameObject().SetActive(false);
}

void LevelManager2::CheckForLevelComplete() {
    if (levelHasFailed) {
        return;
    }
    if (kills == maxkills - 1) {
        hub().ref_TargetDetector->isEnableLastBullet = true;
    }
    if (kills != maxkills) {
        return;
    }
    ShowWaveText(fmt::format("Wave {} cleared", currWave), 3.0f);
    hub().ref_soundController->PlayWaveClearedSound();
    const int w = currWave;
    kills = 0;
    currWave = w + 1;
    if (currStage < 1 || currStage > kStageCount) {
        return;
    }
    if (w == 0) {
        return;
    }
    if (w >= 1 && w < kWavesPerStage) {
        Invoke(findWave(currStage, w + 1)->operation, 3.0f);
    } else {
        Invoke("ShowLevelCompleted", 3.0f);
    }
}

void LevelManager2::AfterSlomoDeath() {
    LevelManager2& flow = *hub().ref_LevelManager2;
    if (LevelStats* stats = flow.gameObject().GetComponent<LevelStats>()) {
        // The rifle still holds the zone its sights were on when the last bullet left.
        const engine::GameObject* aimed =
            gunHanddle && gunHanddle->currentGun ? gunHanddle->currentGun->targetObject.get() : nullptr;
        const kit::HitReceiver* zone = aimed ? aimed->GetComponent<kit::HitReceiver>() : nullptr;
        stats->PredatorKilled(zone ? zone->zoneNumber : 0);
    }
    flow.kills += 1;
    flow.CheckForLevelComplete();
    hub().ref_soundController->Stop_backGroundMusic();
    gunCamera->SetActive(true);
    // The figure that took the shot stood beside the view; with the rifle's view back it would be left
    // standing in it, its rifle a dark bar at the screen's edge.
    for (const Ref<GameObject>& figure : hunterGirl) {
        if (GameObject* f = figure.get()) {
            f->SetActive(false);
        }
    }
    kit::Gun& gun = currentGun(gunHanddle);
    gun.normalCamera->SetEnabled(true);
    if (gun.zooming) {
        gun.zooming = false;
    }
    hub().ref_TargetDetector->isEnableLastBullet = false;
}

void LevelManager2::CheckLastBulletEffectStatus() {
    if (maxkills == 1) {
        hub().ref_TargetDetector->isEnableLastBullet = true;
    }
}

void LevelManager2::LevelFailed() {
    if (isPaused) {
        // Nothing opens over the pause screen; the result waits for Resume.
        resultAfterPause = "LevelFailed";
        return;
    }
    levelHasFailed = true;
    // The flow's only delayed calls are the next wave's start and the win screen; neither may follow a
    // failure.
    CancelInvoke();
    stage1->SetActive(false);
    stage2->SetActive(false);
    stage3->SetActive(false);
    ClearViewForResult();
    hub().ref_soundController->PlayLevelFailedSound();
    failScreen->SetActive(true);
    lvlFailtxt->text = LevelFailedNote;
    if (LevelStats* stats = gameObject().GetComponent<LevelStats>()) {
        stats->ShowFailed(LevelFailedNote);
    }
    uiCam->SetActive(true);
}

void LevelManager2::ClearViewForResult() {
    // The wave message would go on typing over the screen's title.
    if (dialogueCoroutine) {
        StopRoutine(dialogueCoroutine);
        dialogueCoroutine = {};
    }
    waveCounterTxt->text = "";
    waveCounterTxt->gameObject().SetActive(false);
    // A rifle still zoomed would keep its scope ring drawn under the panel; put the scope away as the pause
    // does, and its overlay at once rather than at the rifle's next update.
    kit::GunHandler* handler = gunHanddle.get();
    kit::Gun* gun = handler ? handler->currentGun.get() : nullptr;
    if (!gun) {
        return;
    }
    gun->zooming = false;
    if (auto* zoom = gun->gameObject().GetComponent<GunZoomController>()) {
        if (engine::GameObject* hud = zoom->scopeHUD.get()) {
            hud->SetActive(false);
        }
    }
}

void LevelManager2::ShowLevelCompleted() {
    if (isPaused) {
        resultAfterPause = "ShowLevelCompleted";
        return;
    }
    switch (currStage) {
    case 1:
        world().Destroy(*stage1Wave6);
        SavedKeys::Stage2UnlockFlag.Set(1);
        lvlCompleteTxt->text = "Stage 1 completed";
        break;
    case 2:
        world().Destroy(*stage2Wave6);
        SavedKeys::Stage3UnlockFlag.Set(1);
        lvlCompleteTxt->text = "Stage 2 completed";
        break;
    case 3:
        world().Destroy(*stage3Wave6);
        lvlCompleteTxt->text = "Congratulations! You cleared all stages";
        break;
    default:
        break;
    }
    stage1->SetActive(false);
    stage2->SetActive(false);
    stage3->SetActive(false);
    ClearViewForResult();
    hub().ref_soundController->PlayLevelWonSound();
    if (LevelStats* stats = gameObject().GetComponent<LevelStats>()) {
        stats->ShowCompleted(currStage);
    }
    winScreen->SetActive(true);
    uiCam->SetActive(true);
}

void LevelManager2::ButtonInput(std::string data) {
    hub().ref_soundController->BtnSound();
    if (data == "Pause") {
        pauseScreen->SetActive(true);
        kit::Gun& gun = currentGun(gunHanddle);
        if (gun.zooming) {
            gun.zooming = false;
        }
        rigRotation(heliPlayer).SetEnabled(false);
        EnableDisableCurrentWave(false);
        // A last bullet's slow motion would otherwise go on easing the world back to speed behind the
        // panel, its real-time seconds running out while the player reads it.
        if (auto* action = kit::ActionCameraController::instance()) {
            action->HoldTime();
        }
        Time::SetTimeScale(0.0f);
        isPaused = true;
    } else if (data == "Resume") {
        // Back to the slow motion where the pause caught it, else to normal speed.
        auto* action = kit::ActionCameraController::instance();
        if (!action || !action->ReleaseTime()) {
            Time::SetTimeScale(1.0f);
        }
        isPaused = false;
        pauseScreen->SetActive(false);
        rigRotation(heliPlayer).SetEnabled(true);
        EnableDisableCurrentWave(true);
        if (!resultAfterPause.empty()) {
            const std::string result = std::exchange(resultAfterPause, {});
            SendMessage(result);
        }
    } else if (data == "Restart") {
        Time::SetTimeScale(1.0f);
        const int landscape = SavedKeys::EnvironmentPref.Get(0);
        if (landscape >= 0 && landscape < static_cast<int>(current_Scene.size())) {
            Scenes::LoadScene(current_Scene[static_cast<std::size_t>(landscape)]);
        } else {
            // No level scene for that landscape: play the running one again rather than leave the player
            // stuck.
            Debug::Logf("Restart: saved landscape {} has no level scene, reloading {}", landscape,
                        Scenes::ActiveSceneName());
            Scenes::LoadScene(Scenes::ActiveSceneIndex());
        }
    } else if (data == "Home") {
        Time::SetTimeScale(1.0f);
        Scenes::LoadScene("MainMenu");
    } else if (data == "Next") {
        Time::SetTimeScale(1.0f);
        hub().ref_Screen_Index = 1;
        Scenes::LoadScene("MainMenu");
    }
}

void LevelManager2::EnableDisableCurrentWave(bool flag) {
    if (GameObject* wave = shownWave.get()) {
        wave->SetActive(flag);
    }
}

} // namespace hg::game
