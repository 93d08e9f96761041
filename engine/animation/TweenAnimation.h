#pragma once

#include "engine/animation/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

namespace hg::engine {

// A tween set up on an object in the scene (a chain swinging, a cage door opening). It is made before the
// first frame, running at once with autoPlay or waiting for Play(). Kill() ends it for good: later Play()
// and Restart() calls do nothing.
class TweenAnimation final : public Component {
public:
    enum class Kind { Move, LocalMove, LocalRotate, Scale };

    Kind kind = Kind::Move;
    // A position, Euler degrees or a scale, by kind; with `relative`, added to the start value.
    glm::vec3 endValue{0.0f};
    bool relative = false;
    float duration = 1.0f;
    float delay = 0.0f;
    int loops = 1; // -1: for ever
    Tween::LoopType loopType = Tween::LoopType::Restart;
    bool autoPlay = true;
    bool autoKill = true;
    bool useUnscaledTime = false;
    // The object it changes; unset: its own.
    Ref<GameObject> target;
    Event<> onComplete;

    void Start() override;

    void Play();
    void Pause();
    void Restart();
    void Kill();

    bool isPlaying() const { return tween_ && tween_->isPlaying(); }
    bool killed() const { return killed_; }
    const TweenRef& tween() const { return tween_; }

    HG_METHODS()

private:
    void Make(bool play);
    TweenRef tween_;
    bool killed_ = false;
};

} // namespace hg::engine
