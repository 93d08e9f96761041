/*
 * Keeps the world's tweens in one list and steps them in AfterUpdate(). The helpers for position,
 * rotation and scale only wrap a shared start value in a capture and an apply function; To() is
 * where a tween joins the list. Kill() leaves its entries in place until the next AfterUpdate()
 * drops them, so code that reads the list has to check IsActive().
 */
#include "engine/animation/TweenSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace hg::engine {

TweenRef TweenSystem::To(GameObject& target, float seconds, std::function<void()> capture,
                         Tween::Apply apply) {
    auto t = std::make_shared<Tween>(std::weak_ptr<Object>(target.shared_from_this()), seconds,
                                     std::move(capture), std::move(apply));
    // AfterUpdate() compares this with the current frame, so the first step comes in a later frame
    // and the delta of the creating frame is not counted.
    t->createdFrame_ = world_.time().frameCount;
    // The raw pointer is only compared, in Kill(); the tween itself holds the target weakly.
    tweens_.push_back({t, &target});
    return t;
}

TweenRef TweenSystem::MoveTo(Transform& tr, const glm::vec3& target, float seconds) {
    auto from = std::make_shared<glm::vec3>();
    return To(
        tr.gameObject(), seconds, [&tr, from] { *from = tr.position(); },
        [&tr, from, target](float u) { tr.SetPosition(u >= 1.0f ? target : glm::mix(*from, target, u)); });
}

TweenRef TweenSystem::LocalMoveTo(Transform& tr, const glm::vec3& target, float seconds) {
    auto from = std::make_shared<glm::vec3>();
    return To(
        tr.gameObject(), seconds, [&tr, from] { *from = tr.localPosition; },
        [&tr, from, target](float u) { tr.localPosition = u >= 1.0f ? target : glm::mix(*from, target, u); });
}

TweenRef TweenSystem::LocalRotateTo(Transform& tr, const glm::vec3& eulerDegrees, float seconds) {
    auto from = std::make_shared<glm::quat>();
    const glm::quat to = Transform::FromEuler(eulerDegrees);
    return To(
        tr.gameObject(), seconds, [&tr, from] { *from = tr.localRotation; },
        [&tr, from, to](float u) { tr.localRotation = u >= 1.0f ? to : glm::slerp(*from, to, u); });
}

TweenRef TweenSystem::ScaleTo(Transform& tr, const glm::vec3& target, float seconds) {
    auto from = std::make_shared<glm::vec3>();
    return To(
        tr.gameObject(), seconds, [&tr, from] { *from = tr.localScale; },
        [&tr, from, target](float u) { tr.localScale = u >= 1.0f ? target : glm::mix(*from, target, u); });
}

int TweenSystem::Kill(GameObject& target, bool complete) {
    int n = 0;
    // A snapshot: an onComplete may start new tweens.
    auto list = tweens_;
    for (auto& e : list) {
        // The copied entries share their tweens with the real list, so one already ended by an
        // earlier onComplete is seen as inactive here and is not counted.
        if (e.target == &target && e.tween->IsActive()) {
            ++n;
            world_.Guard(nullptr, "tween onComplete", [&] { e.tween->Kill(complete); });
        }
    }
    return n;
}

int TweenSystem::ActiveCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const Entry& e) { return e.tween->IsActive(); }));
}

void TweenSystem::AfterUpdate() {
    const auto& time = world_.time();
    // Callbacks run by Advance() may add tweens, which could reallocate tweens_ in the middle of
    // the loop; the copy is unaffected, and the new tweens wait for a later frame.
    auto list = tweens_;
    for (auto& e : list) {
        Tween& t = *e.tween;
        if (t.createdFrame_ == time.frameCount) {
            continue; // no time has passed for it yet
        }
        world_.Guard(nullptr, "tween",
                     [&] { t.Advance(t.useUnscaledTime ? time.unscaledDeltaTime : time.deltaTime); });
    }
    std::erase_if(tweens_, [](const Entry& e) { return !e.tween->IsActive(); });
}

void TweenSystem::SceneUnloaded() {
    // A caller may still hold a TweenRef to a dropped tween, but this system no longer advances
    // it.
    std::erase_if(tweens_, [](const Entry& e) { return !e.tween->TargetAlive(); });
}

} // namespace hg::engine
