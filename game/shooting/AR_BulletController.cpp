#include "game/shooting/AR_BulletController.h"

#include "engine/animation/TweenSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/GameController.h"
#include "game/core/SoundController.h"
#include "game/level/LevelManager2.h"
#include "game/shooting/TargetDetector.h"
#include "kit/ActionCameraController.h"
#include "kit/HitReceiver.h"

namespace hg::game {

using engine::Debug;

const engine::MethodTable& AR_BulletController::methods() {
    static const engine::MethodTable table = engine::MethodTable::of<AR_BulletController>().Add(
        "DestroyEnemy", &AR_BulletController::DestroyEnemy);
    return table;
}

void AR_BulletController::Awake() {
    // Without the kit's action camera the shot plays at normal speed.
    if (kit::ActionCameraController* cam = kit::ActionCameraController::instance()) {
        cam->StartSlowMotion(kSlowTimeScale, kSlowRealSeconds);
    }
}

void AR_BulletController::Start() {
    hub().ref_soundController->Stop_backGroundMusic();
    hub().ref_LevelManager2->playerControl->SetActive(false);
    // The rifle's own object: the rifle is out of sight until the rig brings it back.
    hub().ref_TargetDetector->gameObject().SetActive(false);
    world().Destroy(gameObject(), LifeTime);
    // In game time, so the slow motion slows the flight too.
    world().service<engine::TweenSystem>().MoveTo(transform(), hitPoint.point, kFlightSeconds);
    audio = gameObject().GetComponent<engine::AudioSource>();
}

void AR_BulletController::Update() {
    if (engine::AudioSource* source = audio.get()) {
        source->pitch = engine::Time::timeScale() + 0.1f;
    }
}

void AR_BulletController::DestroyEnemy() {
    engine::GameObject* target = enemy.get();
    kit::HitReceiver* receiver = target ? target->GetComponent<kit::HitReceiver>() : nullptr;
    if (!receiver) {
        Debug::Logf("AR_BulletController on '{}': {} to deliver the hit to", gameObject().name,
                    target ? "the target has no hit receiver" : "no target left");
        return;
    }
    receiver->DeliverHit(hitPoint, transform().Forward());
}

} // namespace hg::game
