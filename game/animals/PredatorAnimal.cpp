/*
 * Moves a wild animal towards its target, kills the target within reach, and handles the animal's
 * own death. Start launches two delayed routines, one for the roar and one for the change to
 * running, while Update calls BearMove in each frame that the animal is not hit, paused or
 * roaring. The change to running works by overwriting walkAnim and localSpeed, which BearMove
 * reads at each step. Hit sets isHit, which ends the chase for good.
 */
#include "game/animals/PredatorAnimal.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/animals/OwnPart.h"
#include "game/animals/PreyAnimal.h"
#include "game/core/GameController.h"
#include "game/core/SoundController.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>

namespace hg::game {

using engine::Debug;
using engine::GameObject;
using engine::Time;

// Built once, on the first call, from the member's kind: the hit operation under that kind's name,
// and the pause operations only if hearsPause is set.
const engine::MethodTable& BearScript::methods() {
    static const engine::MethodTable t = MethodsOf<BearScript>(predator::Bear);
    return t;
}
const engine::MethodTable& LionScript::methods() {
    static const engine::MethodTable t = MethodsOf<LionScript>(predator::Lion);
    return t;
}
const engine::MethodTable& MyWolfScript::methods() {
    static const engine::MethodTable t = MethodsOf<MyWolfScript>(predator::Wolf);
    return t;
}

std::string PredatorAnimal::KillText(const PredatorKind& killer, const PreyKind& prey) {
    return fmt::format("{} Killed the {}", killer.killerName, prey.killedName);
}

template <class T> T* PredatorAnimal::Own(const char* what) {
    return ownPart<T>(*this, kind_.className, what, missingLogged);
}

void PredatorAnimal::Start() {
    paused = false;
    currAnim = walkAnim;
    localSpeed = walkSpeed;
    StartRoutine(RoarAfterSeconds(RoarDelay()), std::string(kind_.roarRoutine));
    StartRoutine(RunAfterSeconds(runAfterSeconds), "RunAfterSeconds");
    if (!target) {
        Debug::Logf("{} on '{}': no target to stalk; it stands where it is", kind_.className,
                    gameObject().name);
    }
}

void PredatorAnimal::Update() {
    // Without this return BearMove would carry on the chase and play other clips over the dying
    // one.
    if (isHit) {
        return;
    }
    // The roar holds the predator in place until its clip has run out.
    const auto* anim = Own<engine::Animation>("Animation");
    // Holds back movement and attack only; the two delayed routines do not read paused. With no
    // roar clip or no animation player the roar does not stop the animal.
    if ((anim && RoarClip() && anim->IsPlaying(RoarClip()->name())) || paused) {
        return;
    }
    BearMove();
}

void PredatorAnimal::BearMove() {
    // Plays the clip chosen by the previous step, so a change to attacking or running shows one
    // frame later.
    PlayClip(currAnim);
    GameObject* prey = target.get();
    if (!prey) {
        return;
    }
    engine::Transform& me = transform();
    const glm::vec3 to = prey->transform().position();
    me.LookAt(to);
    const glm::vec3 from = me.position();
    const float d = glm::distance(from, to);
    if (d > minDistance) {
        const float step = localSpeed * Time::deltaTime();
        // Covers step / d of the way: at speed 4 and a frame of 0.05 s the step is 0.2, which is
        // 0.04 of a distance of 5. A step that would overshoot lands on the target instead.
        me.SetPosition(step >= d ? to : from + (to - from) * (step / d));
        currAnim = walkAnim;
        return;
    }
    currAnim = attackAnim;
    // Waits for the source to fall silent, as this runs in every frame within reach and would
    // otherwise restart the sound each time.
    if (auto* audio = Own<engine::AudioSource>("AudioSource"); audio && !audio->isPlaying()) {
        MyPlayOneShot(attackSound, 0.7f);
    }
    Attack(*prey);
}

// The kill, in every step within reach; the prey ignores all but the first. A target with none of the prey
// tags is attacked but never killed.
void PredatorAnimal::Attack(GameObject& prey) {
    for (const PreyKind* k : prey::kAll) {
        if (!prey.CompareTag(k->tag)) {
            continue;
        }
        for (PreyAnimal* animal : prey.GetComponents<PreyAnimal>()) {
            // The tag alone is not enough: the object must also carry a PreyAnimal of that kind.
            // Kinds are compared by address, not by content.
            if (&animal->kind() == k) {
                animal->Hit(KillText(kind_, *k));
                return;
            }
        }
        // A content fault: said once, and the prey is left alone.
        const std::string what = fmt::format("target:{}", k->className);
        // The list is shared with ownPart; the "target:" prefix keeps these entries apart from the
        // part names.
        if (std::find(missingLogged.begin(), missingLogged.end(), what) == missingLogged.end()) {
            missingLogged.push_back(what);
            Debug::Logf("{} on '{}': its target '{}' is tagged \"{}\" but has no {}", kind_.className,
                        gameObject().name, prey.name, k->tag, k->className);
        }
        return;
    }
}

void PredatorAnimal::PlayClip(const engine::AnimationClipRef& clip) {
    if (!clip) {
        return;
    }
    if (auto* anim = Own<engine::Animation>("Animation")) {
        anim->Play(clip->name());
    }
}

void PredatorAnimal::MyPlayOneShot(const engine::ClipRef& clip, float volume) {
    if (auto* audio = Own<engine::AudioSource>("AudioSource")) {
        audio->clip = clip;
        // Stays set on the source after the sound has ended.
        audio->volume = volume;
        audio->Play();
    }
}

engine::Routine PredatorAnimal::RoarAfterSeconds(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (auto* audio = Own<engine::AudioSource>("AudioSource")) {
        audio->PlayOneShot(RoarSoundClip(), 0.7f);
    }
    if (auto* anim = Own<engine::Animation>("Animation"); anim && RoarClip()) {
        // Lets the roar run out. With a looping clip IsPlaying would stay true and Update would
        // hold the animal in place.
        anim->wrapMode = engine::WrapMode::Once;
        anim->Play(RoarClip()->name());
    }
}

engine::Routine PredatorAnimal::RunAfterSeconds(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // BearMove copies walkAnim into currAnim while it chases, so replacing it here is enough to
    // change the gait.
    walkAnim = runAnim;
    localSpeed = runSpeed;
    // The charge is the moment the player has to act: the alert says so, unless the shot came first.
    if (!isHit) {
        if (SoundController* sound = hub().ref_soundController.get()) {
            sound->PlayEnemyAlertSound();
        }
    }
}

void PredatorAnimal::Hit() {
    isHit = true;
    if (auto* audio = Own<engine::AudioSource>("AudioSource")) {
        audio->PlayOneShot(dieSound, 1.0f);
    }
    if (SoundController* sound = hub().ref_soundController.get()) {
        sound->PlayMaleDeathSound();
    }
    currAnim = dieAnim;
    // Played here because Update does nothing more once isHit is set.
    PlayClip(dieAnim);
    world().Destroy(gameObject(), 3.0f);
    // The object remains in the scene for three more seconds, so it has to stop taking shots now.
    if (auto* collider = Own<engine::Collider>("Collider")) {
        collider->SetEnabled(false);
    }
    // Its head has a collider of its own: a second shot must not find that one either.
    for (auto* part : gameObject().GetComponentsInChildren<engine::Collider>()) {
        part->SetEnabled(false);
    }
}

} // namespace hg::game
