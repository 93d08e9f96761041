/*
 * Lets a shot chain and its cage fall under physics, then times the falling sound and the opening
 * of the cage. FallCage does the release in one go and adds an Opening to a list; the OpenCage
 * routine works through that entry's two marks and erases it before the door tween plays.
 * OnDisable and OnEnable use the same entries to save and restart a wait, so time spent inactive
 * does not count.
 */
#include "game/animals/ItemBroken.h"

#include "engine/animation/TweenAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameController.h"
#include "game/core/SoundController.h"

#include <algorithm>

namespace hg::game {

using engine::Debug;
using engine::GameObject;

namespace {

constexpr float kToFallingSound = 2.0f;
// Counted from the sound, not from the release: a chain shot at 10 s is heard at about 12 s and
// its cage opens at about 13 s.
constexpr float kToOpen = 1.0f;

void letFall(engine::Rigidbody& body) {
    body.isKinematic = false;
    body.useGravity = true;
}

} // namespace

const engine::MethodTable& ItemBroken::methods() {
    static const engine::MethodTable t =
        engine::MethodTable::of<ItemBroken>().Add("FallCage", &ItemBroken::FallCage);
    return t;
}

void ItemBroken::FallCage() {
    if (auto* swing = chainParent->GetComponent<engine::TweenAnimation>()) {
        swing->Kill();
    } else {
        Debug::Logf("ItemBroken on '{}': no tween on '{}' to stop", gameObject().name, chainParent->name);
    }
    if (auto* body = gameObject().GetComponent<engine::Rigidbody>()) {
        letFall(*body);
    }
    // Left in place, the joint would go on holding this object after its body has been freed.
    if (auto* joint = gameObject().GetComponent<engine::HingeJoint>()) {
        world().Destroy(*joint);
    }
    // Breadth-first walk from this object down. The vector grows while it is read, so the loop
    // goes by index; an iterator could be invalidated by push_back.
    std::vector<GameObject*> hierarchy{&gameObject()};
    for (std::size_t i = 0; i < hierarchy.size(); ++i) {
        GetColliderOfAllChildren(*hierarchy[i]);
        for (engine::Transform* child : hierarchy[i]->transform().Children()) {
            hierarchy.push_back(&child->gameObject());
        }
    }
    if (auto* body = cage->GetComponent<engine::Rigidbody>()) {
        letFall(*body);
    } else {
        Debug::Logf("ItemBroken on '{}': the cage '{}' has no rigid body and stays up", gameObject().name,
                    cage->name);
    }
    // The routine keeps a reference to the new entry. A std::list leaves it valid when other
    // entries are added or erased.
    StartOpening(openings.emplace_back(), kToFallingSound);
    chainFall.Invoke();
}

// Frees the rigid body of the one object it is given; the walk over the children is FallCage's.
void ItemBroken::GetColliderOfAllChildren(GameObject& currentChildern) {
    if (auto* body = currentChildern.GetComponent<engine::Rigidbody>()) {
        letFall(*body);
    } else {
        Debug::Logf("ItemBroken on '{}': chain part '{}' has no rigid body", gameObject().name,
                    currentChildern.name);
    }
}

void ItemBroken::StartOpening(Opening& opening, float toNextMark) {
    // Set before the routine starts, because OpenCage works out its wait from it.
    opening.due = world().time().time + toNextMark;
    opening.routine = StartRoutine(OpenCage(opening), "OpenCage");
}

// Can be started again at either stage: cut off 0.4 s after the sound, it skips the first block
// and waits the remaining 0.6 s.
engine::Routine ItemBroken::OpenCage(Opening& opening) {
    if (!opening.soundPlayed) {
        co_await engine::WaitForSeconds{static_cast<float>(opening.due - world().time().time)};
        opening.soundPlayed = true;
        opening.due = world().time().time + kToOpen;
        if (SoundController* sound = hub().ref_soundController.get()) {
            sound->PlayCageFallingSound();
        }
    }
    co_await engine::WaitForSeconds{static_cast<float>(opening.due - world().time().time)};
    // Found by address. Erased before the door opens, so that a later OnEnable does not restart a
    // finished opening.
    openings.remove_if([&opening](const Opening& o) { return &o == &opening; });
    // `opening` is gone from here on.
    OpenTheDoor();
}

void ItemBroken::OpenTheDoor() {
    GameObject& c = *cage;
    engine::TweenAnimation* door =
        c.transform().ChildCount() > 1
            ? c.transform().GetChild(1).gameObject().GetComponent<engine::TweenAnimation>()
            : nullptr;
    if (!door) {
        Debug::Logf("ItemBroken on '{}': the cage '{}' has no opening tween on its second child",
                    gameObject().name, c.name);
        return;
    }
    door->Play();
}

void ItemBroken::OnDisable() {
    // Going inactive ends the openings' waits; keep what was left of each.
    for (Opening& o : openings) {
        // A mark already past gives 0 rather than a negative wait.
        o.left = std::max(0.0f, static_cast<float>(o.due - world().time().time));
    }
}

void ItemBroken::OnEnable() {
    for (Opening& o : openings) {
        // The old routine is stopped first so that one opening never has two running.
        StopRoutine(o.routine);
        StartOpening(o, o.left);
    }
}

} // namespace hg::game
