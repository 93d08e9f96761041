#pragma once

#include "engine/animation/Tween.h"
#include "engine/core/Service.h"

#include <glm/vec3.hpp>

#include <vector>

namespace hg::engine {

class GameObject;
class Transform;
class World;

// Runs every tween of the world. Tweens step after the frame's Update and timed routines, on scaled time
// (unscaled when a tween asks), linearly: a tween of d seconds made in one frame arrives when the scaled
// clock has moved on by d, and a time scale of 0 holds it still.
class TweenSystem final : public Service {
public:
    explicit TweenSystem(World& world) : world_(world) {}

    // Straight to a world position, a local position, local Euler angles (the shorter way round), a local
    // scale.
    TweenRef MoveTo(Transform& t, const glm::vec3& target, float seconds);
    TweenRef LocalMoveTo(Transform& t, const glm::vec3& target, float seconds);
    TweenRef LocalRotateTo(Transform& t, const glm::vec3& eulerDegrees, float seconds);
    TweenRef ScaleTo(Transform& t, const glm::vec3& target, float seconds);
    // Any change of `target`: `capture` takes the start value when the tween first runs, `apply` sets the
    // value at u in 0..1.
    TweenRef To(GameObject& target, float seconds, std::function<void()> capture, Tween::Apply apply);

    // Kills every tween of the object; returns how many.
    int Kill(GameObject& target, bool complete = false);
    int ActiveCount() const;

    void AfterUpdate() override;
    void SceneUnloaded() override;

private:
    struct Entry {
        TweenRef tween;
        const Object* target;
    };
    World& world_;
    std::vector<Entry> tweens_;
};

} // namespace hg::engine
