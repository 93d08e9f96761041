#include "game/animals/GoatScript.h"

#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/animals/OwnPart.h"

#include <glm/geometric.hpp>

namespace hg::game {

namespace {
constexpr const char* kName = "GoatScript";

void sayOnce(std::vector<std::string>& said, const engine::Component& c, const char* what) {
    if (std::find(said.begin(), said.end(), what) == said.end()) {
        said.emplace_back(what);
        engine::Debug::Logf("{} on '{}': no {}; the goat stands still", kName, c.gameObject().name, what);
    }
}
} // namespace

void GoatScript::Start() {
    localSpeed = walkSpeed;
    startRoutine(Wait(runAfterSeconds), "Wait");
}

void GoatScript::Update() {
    if (isHit && !isDead) {
        GoatHit();
    } else if (!isHit && !isDead) {
        GoatMove();
    }
}

// A goat the scene left without its destination, model or body stands where it is, said once per part.
bool GoatScript::partsInPlace() {
    if (!position1) {
        sayOnce(missingLogged, *this, "destination (position1)");
        return false;
    }
    if (!model) {
        sayOnce(missingLogged, *this, "model");
        return false;
    }
    return ownPart<engine::Rigidbody>(*this, kName, "Rigidbody", missingLogged) != nullptr;
}

void GoatScript::GoatMove() {
    if (!partsInPlace()) {
        return;
    }
    engine::Transform& body = model->transform();
    const glm::vec3 target = position1->transform().position();
    if (glm::distance(body.position(), target) <= posDistance) {
        localSpeed = 0.0f;
        playOnModel(idleAnim);
        return;
    }
    steering.step(*gameObject().GetComponent<engine::Rigidbody>(), body, target, localSpeed,
                  engine::Time::deltaTime());
    playOnModel(walkAnim);
}

void GoatScript::GoatHit() {
    playOnModel(dieAnim);
    isDead = true;
}

engine::Routine GoatScript::Wait(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    walkAnim = runAnim;
    localSpeed = runSpeed;
    currAnim = runAnim;
}

void GoatScript::playOnModel(const engine::AnimationClipRef& clip) {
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
