/*
 * Flies a camera object past a list of targets and back to the helicopter rig. A routine advances
 * targetIndex by game time while Update steers toward whatever that index names, so a leg can end
 * before its target is reached. An index equal to the list's size means the way back, and arriving
 * there swaps the two rigs.
 */
#include "game/shooting/StartActionCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/shooting/MyCameraRotation.h"
#include "game/shooting/RigMotion.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace hg::game {

const engine::MethodTable& StartActionCamera::methods() {
    static const engine::MethodTable table = engine::MethodTable::of<StartActionCamera>().Add(
        "MoveToNextTarget", &StartActionCamera::MoveToNextTarget);
    return table;
}

// One unset target is enough to refuse the whole tour, because Update dereferences the targets by
// index without testing them.
bool StartActionCamera::HasLegs() const {
    return !targets.empty() &&
           std::all_of(targets.begin(), targets.end(), [](const auto& t) { return static_cast<bool>(t); });
}

void StartActionCamera::OnEnable() {
    targetIndex = 0;
    localSpeed = camSpeed;
    minDist = 10.0f;
    transform().SetPosition(destination->transform().position());
    if (!HasLegs()) {
        // A wave without its intro target: nothing to show, so go straight back with the rig's facing kept.
        engine::Debug::Log("StartActionCamera: no intro target to show, going straight back");
        // This index puts Update on the way back at once; as the camera was just placed at the
        // destination, it is already within the 1 unit that counts as arrival.
        targetIndex = static_cast<int>(targets.size());
        showsTargets_ = false;
        return;
    }
    showsTargets_ = true;
    StartRoutine(MoveToNextTarget(camduration), "MoveToNextTarget");
}

engine::Routine StartActionCamera::MoveToNextTarget(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    targetIndex += 1;
    // The speed may have dropped to zero on arrival, so each leg has to start afresh. With one
    // target the index goes from 0 to 1, equals the size, and no further routine is started.
    localSpeed = camSpeed;
    if (targetIndex != static_cast<int>(targets.size())) {
        StartRoutine(MoveToNextTarget(camduration), "MoveToNextTarget");
    }
}

void StartActionCamera::Update() {
    engine::Transform& self = transform();
    const bool wayBack = targetIndex >= static_cast<int>(targets.size());
    engine::GameObject* look = nullptr;
    engine::GameObject* goal = nullptr;
    if (wayBack) {
        goal = &*destination;
        // Still looking at the last target; with none to show, the rig keeps its facing.
        look = showsTargets_ ? targets.back().get() : nullptr;
        minDist = 1.0f;
    } else {
        goal = &*targets[static_cast<std::size_t>(targetIndex)];
        look = goal;
    }
    if (look) {
        self.LookAt(look->transform().position());
    }
    const float dt = engine::Time::deltaTime();
    // The speed before this frame's decrease.
    const float step = localSpeed * dt;
    const glm::vec3 goalPosition = goal->transform().position();
    if (glm::distance(self.position(), goalPosition) <= minDist) {
        localSpeed = 0.0f;
        if (goal == destination.get()) {
            HandOver();
        }
        return;
    }
    // At a starting speed of 30, a 4 second leg without arrival slows to 26 and covers about 112
    // units.
    localSpeed -= dt;
    self.SetPosition(MoveTowards(self.position(), goalPosition, step));
}

void StartActionCamera::HandOver() {
    gameObject().SetActive(false);
    destination->SetActive(true);
    auto* rig = destination->GetComponent<MyCameraRotation>();
    if (!rig) {
        throw engine::MissingReferenceError("the intro camera's destination has no MyCameraRotation");
    }
    rig->positionAcheived = false;
    onHandOver.Invoke();
}

} // namespace hg::game
