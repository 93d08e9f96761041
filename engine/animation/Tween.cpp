/*
 * Turns frame time into a 0..1 progress value and passes it to the apply function, with delay,
 * loops and completion handled around it. Advance() uses up the delay, captures the start value
 * once, wraps the elapsed time into loops and then either applies the progress or finishes. Kill
 * and Restart change the same flags and may be called from onComplete, so the order in which flags
 * are set around that call matters.
 */
#include "engine/animation/Tween.h"

#include <algorithm>
#include <cmath>

namespace hg::engine {

namespace {
// Frame times are floats summed in a double; this much short of the end is the end.
constexpr double kEndSlack = 1e-6;
} // namespace

Tween::Tween(std::weak_ptr<Object> target, float duration, std::function<void()> capture, Apply apply)
    : target_(std::move(target)), duration_(std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f),
      capture_(std::move(capture)), apply_(std::move(apply)) {}

bool Tween::TargetAlive() const {
    auto t = target_.lock();
    return t && t->Alive();
}

float Tween::LoopU() const {
    const float u = duration_ > 0.0f ? static_cast<float>(std::min(1.0, elapsed_ / duration_)) : 1.0f;
    // Odd Yoyo loops run backwards: with duration 2 and 0.5 elapsed, loop 0 gives 0.25 and loop 1
    // gives 0.75.
    return loopType == LoopType::Yoyo && loop_ % 2 == 1 ? 1.0f - u : u;
}

void Tween::Finish() {
    // Set before onComplete, so that a Kill(true) from inside it does not finish the tween a
    // second time.
    complete_ = true;
    elapsed_ = duration_;
    if (apply_ && TargetAlive()) {
        apply_(LoopU());
    }
    if (onComplete) {
        onComplete();
    }
}

void Tween::Kill(bool complete) {
    if (killed_) {
        return;
    }
    if (complete && !complete_) {
        // A tween killed before its first run has no start value yet, so it is captured before the
        // end is applied.
        if (!started_ && capture_ && TargetAlive()) {
            capture_();
            started_ = true;
        }
        if (loops > 0) {
            // The last loop decides where the tween ends: two Yoyo loops end on loop 1, back at
            // progress 0.
            loop_ = loops - 1;
        }
        Finish();
    }
    killed_ = true;
}

void Tween::Restart() {
    if (killed_) {
        return;
    }
    if (started_ && apply_ && TargetAlive()) {
        apply_(0.0f);
    }
    elapsed_ = 0;
    loop_ = 0;
    // A negative value makes Advance() read `delay` afresh. started_ is left as it is, so the
    // start value first captured is kept.
    delayLeft_ = -1;
    complete_ = false;
    playing_ = true;
}

bool Tween::Advance(float dt) {
    if (killed_ || !TargetAlive()) {
        killed_ = true;
        return false;
    }
    if (complete_) {
        return true; // kept at its end for a restart
    }
    if (!playing_) {
        return true;
    }
    if (delayLeft_ < 0.0f) {
        delayLeft_ = std::max(0.0f, delay);
    }
    if (delayLeft_ > 0.0f) {
        // Only the rest of the step counts as running time: a delay of 0.3 and a step of 0.5 leave
        // 0.2.
        const float used = std::min(delayLeft_, dt);
        delayLeft_ -= used;
        dt -= used;
        if (delayLeft_ > 0.0f) {
            return true;
        }
    }
    if (!started_) {
        started_ = true;
        if (capture_) {
            capture_();
        }
    }
    elapsed_ += dt;
    const auto lastLoop = [&] { return loops > 0 && loop_ >= loops - 1; };
    // Duration 1, three loops and 2.3 elapsed wrap twice, to 0.3 in loop 2, the last. The slack
    // can let a loop end slightly early, hence the floor at 0.
    while (elapsed_ + kEndSlack >= duration_ && !lastLoop()) {
        elapsed_ = std::max(0.0, elapsed_ - duration_);
        ++loop_;
        if (duration_ <= 0.0f) {
            // A zero-length tween that loops for ever would spin here.
            break;
        }
    }
    if (lastLoop() && elapsed_ + kEndSlack >= duration_) {
        // Set before Finish(), so with autoKill a Restart() from onComplete does nothing; without
        // it, the tween can restart itself there.
        killed_ = autoKill;
        Finish();
        return !killed_; // onComplete may have killed it too
    }
    if (apply_) {
        apply_(LoopU());
    }
    return true;
}

} // namespace hg::engine
