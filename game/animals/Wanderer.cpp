/*
 * Moves an animal towards its target frame by frame until it is killed. Update looks at isHit
 * first: while it is unset, Move measures the distance and either calls Arrive or takes a steering
 * step; once it is set, the death clip is shown and each frame goes to Dead instead. Start
 * launches Wait, which later changes the speed and the clip that Move works with.
 */
#include "game/animals/Wanderer.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/animals/OwnPart.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace hg::game {

Wanderer::Wanderer(const WandererKind& kind)
    : walkSpeed(kind.walkSpeed), runSpeed(kind.runSpeed), posDistance(kind.posDistance),
      runAfterSeconds(kind.runAfterSeconds), kind_(kind) {}

void Wanderer::Start() {
    localSpeed = walkSpeed;
    if (kind_.tracksClip) {
        currAnim = walkAnim;
    }
    StartRoutine(Wait(runAfterSeconds), "Wait");
}

void Wanderer::Update() {
    if (isHit && !isDead) {
        show(dieAnim);
        isDead = true;
    } else if (!isHit && !isDead) {
        Move();
    }
    if (isDead) {
        Dead();
    }
}

void Wanderer::SayMissing(const char* what) {
    // Compares the text, not the pointer, so a missing part is logged once although Update asks
    // again every frame.
    if (std::find(missingLogged.begin(), missingLogged.end(), what) == missingLogged.end()) {
        missingLogged.emplace_back(what);
        engine::Debug::Logf("{} on '{}': no {}{}", kind_.className, gameObject().name, what,
                            kind_.missingNote);
    }
}

// An animal the scene left without its target, model or body stands where it is, said once per part.
bool Wanderer::PartsInPlace() {
    if (!position1) {
        SayMissing(kind_.targetName);
        return false;
    }
    if (!model) {
        SayMissing("model");
        return false;
    }
    return ownPart<engine::Rigidbody>(*this, kind_.className, "Rigidbody", missingLogged) != nullptr;
}

void Wanderer::Move() {
    if (!PartsInPlace()) {
        return;
    }
    engine::Transform& body = model->transform();
    engine::GameObject& target = *position1;
    const glm::vec3 to = target.transform().position();
    const float d = glm::distance(body.position(), to);
    if (kind_.logsDistance) {
        engine::Debug::Logf("distance: {}", d);
    }
    if (d <= posDistance) {
        // Each frame in range zeroes the speed again, so a runSpeed set by Wait meanwhile moves
        // nothing here. With a posDistance of 5, a distance of exactly 5 already counts as
        // arrived.
        localSpeed = 0.0f;
        Arrive(target);
        return;
    }
    // The dereference relies on PartsInPlace having found the Rigidbody earlier in this call.
    steering.step(*gameObject().GetComponent<engine::Rigidbody>(), body, to, localSpeed,
                  engine::Time::deltaTime());
    show(walkAnim);
}

engine::Routine Wanderer::Wait(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // Replacing walkAnim itself lets Move go on showing one field: its next step plays the run
    // clip.
    walkAnim = runAnim;
    localSpeed = runSpeed;
    currAnim = runAnim;
}

void Wanderer::show(const engine::AnimationClipRef& clip) {
    if (kind_.tracksClip) {
        currAnim = clip;
    }
    PlayOnModel(clip);
}

void Wanderer::PlayOnModel(const engine::AnimationClipRef& clip) {
    engine::GameObject* body = model.get();
    if (!clip || !body) {
        return;
    }
    if (auto* anim = body->GetComponent<engine::Animation>()) {
        anim->Play(clip->name());
    } else {
        SayMissing("Animation on the model");
    }
}

} // namespace hg::game
