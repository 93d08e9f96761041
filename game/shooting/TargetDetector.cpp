/*
 * Keeps the rifle told whether the object its normal camera points at may take the last bullet.
 * Start finds the rifle on the same object and gives it a last-shot action if it has none; Update
 * then casts one ray per frame while isEnableLastBullet is set. What the ray hits must pass
 * IsLastBulletTarget before it is stored in the rifle.
 */
#include "game/shooting/TargetDetector.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/animals/PreyAnimal.h"
#include "game/core/GameController.h"
#include "game/shooting/LastShot.h"
#include "kit/Gun.h"
#include "kit/HitReceiver.h"

#include <algorithm>

namespace hg::game {

namespace {

// Either sign is enough: the object's own tag matching a prey kind, or a PreyAnimal found through
// the parent search.
bool isTame(engine::GameObject& target) {
    for (const PreyKind* kind : prey::kAll) {
        if (target.tag == kind->tag) {
            return true;
        }
    }
    // A body part of a tame animal, whatever its own tag.
    return target.GetComponentInParent<PreyAnimal>() != nullptr;
}

} // namespace

// Start asks for Delay by this string, so the two spellings must stay equal.
const engine::MethodTable& TargetDetector::methods() {
    static const engine::MethodTable table =
        engine::MethodTable::of<TargetDetector>().Add("Delay", &TargetDetector::Delay);
    return table;
}

void TargetDetector::Awake() {
    hub().ref_TargetDetector = *this;
}

void TargetDetector::Start() {
    gun = gameObject().GetComponent<kit::Gun>();
    // The rifle's killing shot runs the game's last-shot step, unless the scene gave it another one.
    if (kit::Gun* g = gun.get(); g && !g->onLastShot) {
        g->onLastShot = &LastShot::Take;
    }
    Invoke("Delay", 1.0f);
}

void TargetDetector::Update() {
    if (isEnableLastBullet) {
        FirstDetectTarget();
    }
}

void TargetDetector::Delay() {
    OnStart.Invoke();
}

bool TargetDetector::IsLastBulletTarget(engine::GameObject& target) const {
    if (std::find(IgnoreTag.begin(), IgnoreTag.end(), target.tag) != IgnoreTag.end()) {
        return false;
    }
    if (&target == &gameObject()) {
        return false;
    }
    // As the bullet sees it: a disabled receiver takes no hit.
    const kit::HitReceiver* receiver = target.GetComponent<kit::HitReceiver>();
    if (!receiver || !receiver->enabled() || !receiver->hasAction) {
        return false;
    }
    return !isTame(target);
}

void TargetDetector::FirstDetectTarget() {
    // The rifle and its normalCamera are used without a test, so both must be there before
    // detection is switched on.
    kit::Gun& rifle = *gun;
    const engine::Transform& view = rifle.normalCamera->transform();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(view.position(), view.Forward(), hit, DetectorLength)) {
        return;
    }
    engine::GameObject& target = hit.collider->gameObject();
    if (!IsLastBulletTarget(target)) {
        // Only the flag is cleared; targetHit and targetObject keep their earlier values, so they
        // mean something only while lastTarget is true.
        rifle.lastTarget = false;
        return;
    }
    rifle.targetHit = hit;
    rifle.lastTarget = true;
    rifle.targetObject = target;
    // Once per detector: this runs every frame.
    if (engine::GameObject* figure = LastShot::HunterFigure(!figureMissingLogged)) {
        figure->transform().LookAt(hit.point);
    } else {
        // HunterFigure gets true until the first time it returns no figure, and false on the later
        // frames, which keeps the log from filling up.
        figureMissingLogged = true;
    }
}

} // namespace hg::game
