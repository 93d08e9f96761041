#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <memory>

namespace hg::engine {

// One running change of an object over time (a straight move, a turn), stepped by the TweenSystem. Handed
// out as a shared handle; the tween itself lives until it completes (when autoKill), is killed, or its object
// is destroyed. Its start value is taken when it first runs, after its delay.
class Tween {
public:
    enum class LoopType { Restart, Yoyo };
    using Apply = std::function<void(float u)>; // u: 0 start .. 1 end, linear in time

    Tween(std::weak_ptr<Object> target, float duration, std::function<void()> capture, Apply apply);

    float duration() const { return duration_; }
    // Seconds run in the current loop.
    float Elapsed() const { return static_cast<float>(elapsed_); }

    // Set before it starts running.
    float delay = 0.0f;
    int loops = 1; // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool useUnscaledTime = false;
    // A completed tween that is not auto-killed stays at its end and can be restarted.
    bool autoKill = true;
    std::function<void()> onComplete;

    // Stops it for good; with `complete`, first jumps to the end and calls onComplete.
    void Kill(bool complete = false);
    void Pause() { playing_ = false; }
    void Play() { playing_ = true; }
    // Back to its start value and its delay, playing; not for a killed tween.
    void Restart();

    bool IsActive() const { return !killed_; }
    bool isPlaying() const { return playing_ && !killed_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool TargetAlive() const;

private:
    friend class TweenSystem;
    // Moves it on by `dt` seconds; false once it is finished with (killed, done and auto-killed, or its
    // object gone).
    bool Advance(float dt);
    void Finish();
    float LoopU() const;

    std::weak_ptr<Object> target_;
    float duration_;
    std::function<void()> capture_;
    Apply apply_;
    double elapsed_ = 0;
    float delayLeft_ = -1; // < 0: not yet taken from `delay`
    int loop_ = 0;
    bool started_ = false;
    bool playing_ = true;
    bool complete_ = false;
    bool killed_ = false;
    long createdFrame_ = -1;
};

using TweenRef = std::shared_ptr<Tween>;

} // namespace hg::engine
