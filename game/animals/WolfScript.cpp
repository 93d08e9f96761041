#include "game/animals/WolfScript.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/animals/GoatScript.h"
#include "game/animals/OwnPart.h"

#include <glm/geometric.hpp>

namespace hg::game {

namespace {
constexpr const char* kName = "WolfScript";

void sayOnce(std::vector<std::string>& said, const engine::Component& c, const char* what) {
    if (std::find(said.begin(), said.end(), what) == said.end()) {
        said.emplace_back(what);
        engine::Debug::Logf("{} on '{}': no {}", kName, c.gameObject().name, what);
    }
}
} // namespace

void WolfScript::Start() {
    localSpeed = walkSpeed;
    currAnim = walkAnim;
    startRoutine(Wait(runAfterSeconds), "Wait");
}

void WolfScript::Update() {
    if (isHit && !isDead) {
        WolfHit();
    }
    if (!isHit && !isDead) {
        WolfMove();
    }
    if (isDead) {
        WolfDead();
    }
}

// A wolf the scene left without its goat, model or body stands where it is, said once per part.
bool WolfScript::partsInPlace() {
    if (!position1) {
        sayOnce(missingLogged, *this, "goat to hunt (position1)");
        return false;
    }
    if (!model) {
        sayOnce(missingLogged, *this, "model");
        return false;
    }
    return ownPart<engine::Rigidbody>(*this, kName, "Rigidbody", missingLogged) != nullptr;
}

void WolfScript::WolfMove() {
    if (!partsInPlace()) {
        return;
    }
    engine::Transform& body = model->transform();
    engine::GameObject& goat = *position1;
    const glm::vec3 target = goat.transform().position();
    const float d = glm::distance(body.position(), target);
    engine::Debug::Logf("distance: {}", d);
    if (d <= posDistance) {
        localSpeed = 0.0f;
        currAnim = attackAnim;
        playOnModel(attackAnim);
        if (auto* prey = goat.GetComponent<GoatScript>()) {
            prey->isHit = true;
        } else {
            sayOnce(missingLogged, *this, "GoatScript on its goat");
        }
        return;
    }
    steering.step(*gameObject().GetComponent<engine::Rigidbody>(), body, target, localSpeed,
                  engine::Time::deltaTime());
    currAnim = walkAnim;
    playOnModel(walkAnim);
}

void WolfScript::WolfHit() {
    currAnim = dieAnim;
    playOnModel(dieAnim);
    isDead = true;
}

// Asked for in every dead frame; the first request decides when the model goes, and once it is gone there is
// nothing left to do.
void WolfScript::WolfDead() {
    currAnim = nullptr;
    if (removalRequested) {
        return;
    }
    removalRequested = true;
    if (engine::GameObject* body = model.get()) {
        world().Destroy(*body, 3.0f);
    }
}

engine::Routine WolfScript::Wait(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    walkAnim = runAnim;
    localSpeed = runSpeed;
    currAnim = runAnim;
}

void WolfScript::playOnModel(const engine::AnimationClipRef& clip) {
    engine::GameObject* body = model.get();
    if (!clip || !body) {
        return;
    }
    if (auto* anim = body->GetComponent<engine::Animation>()) {
        anim->Play(clip->name());
    } else {
        sayOnce(missingLogged, *this, "Animation on the model");
    }
}

} // namespace hg::game
