/*
 * Walks a tame animal round its waypoints and, once it is killed, fails the level. Update does the
 * walking until isHit or isPaused stops it, while two routines from Start add the call and the
 * change to running. Hit runs the death in one pass and starts a wait as long as the dying clip,
 * after which WaittToDie reports the failure. deathPending, deathDue and deathLeft carry that wait
 * across a deactivation.
 */
#include "game/animals/PreyAnimal.h"

#include "game/animals/OwnPart.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/core/GameController.h"
#include "game/core/SoundController.h"
#include "game/level/GameManagerScript.h"
#include "game/level/LevelManager2.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace hg::game {

using engine::Debug;
using engine::GameObject;
using engine::Time;

// Each member's table is built once, on the first call, from its own class and kind.
const engine::MethodTable& StagScript::methods() {
    static const engine::MethodTable t = MethodsOf<StagScript>(prey::Stag);
    return t;
}
const engine::MethodTable& SheepScript::methods() {
    static const engine::MethodTable t = MethodsOf<SheepScript>(prey::Sheep);
    return t;
}
const engine::MethodTable& cowScript::methods() {
    static const engine::MethodTable t = MethodsOf<cowScript>(prey::Cow);
    return t;
}
const engine::MethodTable& zebraScrpt::methods() {
    static const engine::MethodTable t = MethodsOf<zebraScrpt>(prey::Zebra);
    return t;
}
const engine::MethodTable& MyGoatScript::methods() {
    static const engine::MethodTable t = MethodsOf<MyGoatScript>(prey::Goat);
    return t;
}

template <class T> T* PreyAnimal::Own(const char* what) {
    return ownPart<T>(*this, kind_.className, what, missingLogged);
}

void PreyAnimal::Start() {
    currAnim = walkAnim;
    localSpeed = walkSpeed;
    targetIndex = 0;
    StartRoutine(RunAfterSeconds(runAfterSeconds), "RunAfterSeconds");
    StartRoutine(CallAfterSeconds(CallDelay()), std::string(kind_.callRoutine));
    if (targets.empty()) {
        Debug::Logf("{} on '{}': no waypoints; the animal stands where it is", kind_.className,
                    gameObject().name);
    }
}

void PreyAnimal::Update() {
    if (isHit || isPaused) {
        return;
    }
    // Plays the clip chosen in the previous frame; currAnim is settled again further down.
    PlayClip(currAnim);
    if (targets.empty()) {
        return;
    }
    engine::Transform& me = transform();
    // The reset in Start and the modulo on arrival keep the index in range, provided the list is
    // not shortened during play.
    const glm::vec3 to = targets[static_cast<std::size_t>(targetIndex)]->transform().position();
    me.LookAt(to);
    const glm::vec3 from = me.position();
    const float d = glm::distance(from, to);
    if (d <= minDistance) {
        // The idle clip is asked for in the frame after an arrival only: the next frame moves on.
        currAnim = idleAnim;
        // Goes round in a loop: with three waypoints, (2 + 1) % 3 leads back to 0. With a single
        // one the index stays 0, and the animal idles there while it is within reach.
        targetIndex = (targetIndex + 1) % static_cast<int>(targets.size());
        return;
    }
    const float step = localSpeed * Time::deltaTime();
    // Moves step / d of the way: at speed 1.5 and a frame of 0.02 s the step is 0.03, or 0.01 of a
    // distance of 3. The comparison prevents overshooting and also a division by zero.
    me.SetPosition(step >= d ? to : from + (to - from) * (step / d));
    currAnim = walkAnim;
}

void PreyAnimal::PlayClip(const engine::AnimationClipRef& clip) {
    if (!clip) {
        return;
    }
    if (auto* anim = Own<engine::Animation>("Animation")) {
        anim->Play(clip->name());
    }
}

engine::Routine PreyAnimal::RunAfterSeconds(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    walkAnim = runAnim;
    localSpeed = runSpeed;
}

// Only a sound: unlike the predator's roar, it does not interrupt the walk.
engine::Routine PreyAnimal::CallAfterSeconds(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (auto* audio = Own<engine::AudioSource>("AudioSource")) {
        audio->PlayOneShot(CallSound(), 0.7f);
    }
}

void PreyAnimal::Hit(std::string failReason) {
    // A predator within reach calls this in every frame. The first call alone counts, so the
    // sounds, the clip and the wait start once and the first reason stands.
    if (isHit) {
        return;
    }
    isHit = true;
    if (auto* audio = Own<engine::AudioSource>("AudioSource")) {
        audio->PlayOneShot(CallSound(), 1.0f);
    }
    if (SoundController* sound = hub().ref_soundController.get()) {
        sound->PlayFemaleDeathSound();
    }
    currAnim = dieAnim;
    // Update returns early from now on, so the dying clip has to be started here.
    PlayClip(dieAnim);
    if (auto* collider = Own<engine::Collider>("Collider")) {
        collider->SetEnabled(false);
    }
    // With no dying clip the wait is 0 seconds, and WaittToDie still reports the failure.
    StartDeathWait(dieAnim ? dieAnim->length() : 0.0f);
    if (LevelManager2* level = hub().ref_LevelManager2.get()) {
        FailLevelParts(*level, failReason);
    } else {
        Debug::Logf("{} on '{}' died with no level to fail: {}", kind_.className, gameObject().name,
                    failReason);
        // A classic level: its game-over dialog says why.
        if (GameManagerScript* director = GameManagerScript::InScene()) {
            director->gameOverNote = failReason;
        }
    }
    ShowDeathView();
    // The effect is optional; pelvis is needed only when one is set.
    if (ParticleFlow) {
        engine::Transform& at = pelvis->transform();
        // glm takes w first, so this is the identity rotation.
        GameObject& effect = world().Instantiate(ParticleFlow, at.position(), glm::quat(1, 0, 0, 0));
        // Attached to the pelvis so that the effect moves with the body; its own lifetime then
        // removes it.
        effect.transform().SetParent(&at, true);
        world().Destroy(effect, ParticleParticleFlowLifeTime);
    }
}

// Steps 6 to 9 of the death: the level learns why, and the player's rig, the kill camera's ears and the scope
// are switched off.
void PreyAnimal::FailLevelParts(LevelManager2& level, const std::string& failReason) {
    // Stored now so that it is in place when WaittToDie calls LevelFailed. The level's heliPlayer,
    // asActionCam, gunHanddle and current gun must be assigned; only the listener may be absent.
    level.LevelFailedNote = failReason;
    level.heliPlayer->SetActive(false);
    if (kind_.logsListenerRemoval) {
        Debug::Log("Remove AudioListner Here");
    }
    if (auto* ears = level.asActionCam->gameObject().GetComponent<engine::AudioListener>()) {
        ears->SetEnabled(false);
    }
    kit::Gun& gun = *level.gunHanddle->currentGun;
    if (gun.zooming) {
        gun.zooming = false;
    }
}

void PreyAnimal::ShowDeathView() {
    GameObject& cam = *deadCam;
    cam.SetActive(true);
    const glm::vec3 at = transform().position();
    // The offset is in world axes, whichever way the animal faces: one lying at (10, 0, 20) is
    // seen from (10, 3, 25). The position comes before LookAt, which aims from where the camera
    // stands.
    cam.transform().SetPosition(at + glm::vec3(0.0f, 3.0f, 5.0f));
    cam.transform().LookAt(at);
}

void PreyAnimal::StartDeathWait(float seconds) {
    deathPending = true;
    // Kept as a point in game time so that OnDisable can work out what remains.
    deathDue = world().time().time + seconds;
    deathRoutine = StartRoutine(WaittToDie(seconds), "WaittToDie");
}

engine::Routine PreyAnimal::WaittToDie(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // Cleared before the failure is reported, so that a deactivation from here on leaves nothing
    // for OnEnable to restart.
    deathPending = false;
    if (LevelManager2* level = hub().ref_LevelManager2.get()) {
        level->LevelFailed();
    } else if (GameManagerScript* director = GameManagerScript::InScene()) {
        // A classic level: its director has no fail screen, the death ends the game.
        Debug::Logf("{} on '{}': no LevelManager2, the GameManagerScript's game is over", kind_.className,
                    gameObject().name);
        director->IsGameOver(true);
    }
}

void PreyAnimal::OnDisable() {
    // Going inactive ends the death's wait; keep what was left of it. (The death clip holds still meanwhile.)
    if (deathPending) {
        // A 2.5 s clip hidden after 1 s leaves 1.5 s; a wait already over leaves 0, not a negative
        // value.
        deathLeft = std::max(0.0f, static_cast<float>(deathDue - world().time().time));
    }
}

void PreyAnimal::OnEnable() {
    // Shown again, e.g. when the level resumes from its pause: the failure still follows the rest of the
    // clip.
    if (deathPending) {
        // Stopped before the new wait starts, so that the failure is not reported twice.
        StopRoutine(deathRoutine);
        StartDeathWait(deathLeft);
    }
}

} // namespace hg::game
