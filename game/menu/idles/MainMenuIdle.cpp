/*
 * Walks a menu animal round its waypoints and plays its call on a timer. Update moves it and
 * advances targetIndex on arrival, while the call runs apart in a routine that Start launches once
 * and that repeats without end.
 */
#include "game/menu/idles/MainMenuIdle.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/animals/OwnPart.h"

#include <glm/geometric.hpp>

namespace hg::game {

template <class T> T* MainMenuIdle::Own(const char* what) {
    return ownPart<T>(*this, kind_.className, what, missingLogged);
}

// The message text is the key: Update reports the same trouble every frame, and a text already in
// missingLogged is dropped.
void MainMenuIdle::SayOnce(const char* what, const char* consequence) {
    if (std::find(missingLogged.begin(), missingLogged.end(), what) == missingLogged.end()) {
        missingLogged.emplace_back(what);
        engine::Debug::Logf("{} on '{}': {}; {}", kind_.className, gameObject().name, what, consequence);
    }
}

void MainMenuIdle::Start() {
    targetIndex = 0;
    // Movement uses this copy, so a walkSpeed changed after the start has no effect.
    localSpeed = walkSpeed;
    StartRoutine(CallAfterSeconds(CallInterval()), std::string(kind_.callRoutine));
}

void MainMenuIdle::Update() {
    if (auto* anim = Own<engine::Animation>("Animation")) {
        anim->Play("walk");
    }
    if (targets.empty()) {
        SayOnce("no waypoints", "the animal walks on the spot");
        return;
    }
    engine::GameObject* target = targets[static_cast<std::size_t>(targetIndex)].get();
    if (!target) {
        // A waypoint the scene has lost is passed over.
        SayOnce("a waypoint is missing", "it is skipped");
        targetIndex = (targetIndex + 1) % static_cast<int>(targets.size());
        return;
    }
    engine::Transform& me = transform();
    const glm::vec3 to = target->transform().position();
    me.LookAt(to);
    const glm::vec3 from = me.position();
    const float d = glm::distance(from, to);
    if (d <= minDistance) {
        // With three waypoints, index 2 goes to (2 + 1) % 3 = 0, which closes the loop.
        targetIndex = (targetIndex + 1) % static_cast<int>(targets.size());
        return;
    }
    // A step of 1.5 * 0.02 = 0.03 over a distance of 3 covers 1/100 of the way; a step as long as
    // the distance lands on the waypoint instead of passing it.
    const float step = localSpeed * engine::Time::deltaTime();
    me.SetPosition(step >= d ? to : from + (to - from) * (step / d));
}

engine::Routine MainMenuIdle::CallAfterSeconds(float seconds) {
    // Each call waits the interval as it stands then, so a change made meanwhile counts from the next call.
    for (float wait = seconds;; wait = CallInterval()) {
        co_await engine::WaitForSeconds{wait};
        if (auto* audio = Own<engine::AudioSource>("AudioSource")) {
            audio->PlayOneShot(CallSound(), 0.7f);
        }
    }
}

} // namespace hg::game
