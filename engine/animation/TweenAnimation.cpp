/*
 * Turns the component's settings into one tween, held in tween_. Start(), Play() and Restart() all
 * build it through Make(), which picks a capture and an apply function by kind and then copies the
 * timing settings onto the tween. Edits to those settings therefore reach only a tween made
 * afterwards. Pause() and Kill() act on whatever tween exists and never make one.
 */
#include "engine/animation/TweenAnimation.h"

#include "engine/animation/TweenSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace hg::engine {

const MethodTable& TweenAnimation::methods() {
    static const MethodTable table = MethodTable::of<TweenAnimation>()
                                         .Add("Play", &TweenAnimation::Play)
                                         .Add("Pause", &TweenAnimation::Pause)
                                         .Add("Restart", &TweenAnimation::Restart)
                                         .Add("Kill", &TweenAnimation::Kill);
    return table;
}

// An earlier Play() may already have made the tween, or an earlier Kill() ruled it out; in both
// cases nothing is made here.
void TweenAnimation::Start() {
    if (!tween_ && !killed_) {
        Make(autoPlay);
    }
}

void TweenAnimation::Make(bool play) {
    // A target that was set but has gone does not fall back to the component's own object.
    GameObject* obj = target.WasSet() ? target.get() : &gameObject();
    if (!obj) {
        Debug::Logf("TweenAnimation on '{}': its target is gone, nothing to tween", gameObject().name);
        return;
    }
    Transform& tr = obj->transform();
    auto& tweens = world().service<TweenSystem>();
    // Shared because the capture function writes the start value and the apply function reads it
    // on later steps, after Make() has returned.
    auto from = std::make_shared<glm::vec3>();
    auto fromRot = std::make_shared<glm::quat>();
    const glm::vec3 end = endValue;
    const bool rel = relative;
    switch (kind) {
    case Kind::Move:
        // With a start of 2, an end of 3 and u at 0.5, a relative move gives 3.5 (from 2 to 5), an
        // absolute one 2.5 (from 2 to 3).
        tween_ = tweens.To(
            *obj, duration, [&tr, from] { *from = tr.position(); },
            [&tr, from, end, rel](float u) { tr.SetPosition(glm::mix(*from, rel ? *from + end : end, u)); });
        break;
    case Kind::LocalMove:
        tween_ = tweens.To(
            *obj, duration, [&tr, from] { *from = tr.localPosition; },
            [&tr, from, end, rel](float u) {
                tr.localPosition = glm::mix(*from, rel ? *from + end : end, u);
            });
        break;
    case Kind::Scale:
        tween_ = tweens.To(
            *obj, duration, [&tr, from] { *from = tr.localScale; },
            [&tr, from, end, rel](float u) { tr.localScale = glm::mix(*from, rel ? *from + end : end, u); });
        break;
    case Kind::LocalRotate: {
        const glm::quat to = Transform::FromEuler(end);
        tween_ = tweens.To(
            *obj, duration, [&tr, fromRot] { *fromRot = tr.localRotation; },
            [&tr, fromRot, to, rel](float u) {
                // Multiplying on the right makes a relative turn go about the object's own axes as
                // they stood at the start.
                tr.localRotation = glm::slerp(*fromRot, rel ? *fromRot * to : to, u);
            });
        break;
    }
    }
    tween_->delay = delay;
    tween_->loops = loops;
    tween_->loopType = loopType;
    tween_->autoKill = autoKill;
    tween_->useUnscaledTime = useUnscaledTime;
    // The component may go before its tween ends; the event then stays quiet.
    std::weak_ptr<Object> self = shared_from_this();
    // A strong reference here would close a cycle from component to tween_ to callback and back,
    // and none of them would be freed.
    tween_->onComplete = [self, this] {
        if (auto s = self.lock(); s && s->Alive()) {
            onComplete.Invoke();
        }
    };
    if (!play) {
        tween_->Pause();
    }
}

void TweenAnimation::Play() {
    if (killed_) {
        return;
    }
    if (!tween_) {
        Make(true);
    } else {
        tween_->Play();
    }
}

void TweenAnimation::Pause() {
    if (tween_) {
        tween_->Pause();
    }
}

void TweenAnimation::Restart() {
    if (killed_) {
        return;
    }
    // An inactive tween is replaced, and the new one takes its start value afresh: a relative move
    // of 3 that went from 0 to 3 now goes from 3 to 6.
    if (!tween_ || !tween_->IsActive()) {
        Make(true);
    } else {
        tween_->Restart();
    }
}

void TweenAnimation::Kill() {
    // Set even when no tween exists yet, so a Kill() before Start() also keeps autoPlay from
    // making one.
    killed_ = true;
    if (tween_) {
        tween_->Kill();
    }
}

} // namespace hg::engine
