/*
 * Plays named clips on a game object, with cross-fades and a queue. Play, CrossFade and Stop only
 * change the states: which are enabled, their times, and the weights they move towards.
 * AnimationSystem calls step, which advances fades and times, samples each enabled state that has
 * weight, blends the poses and applies the result. Then it stops the clips that have ended, starts
 * a queued one if nothing plays, and sends the animation events it collected on the way.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>

namespace hg::engine {

void Animation::Start() {
    if (playAutomatically && clip) {
        // Also true when another clip holds this name; AddClip then replaces it, so that Play by
        // name gets the default clip.
        if (GetClip(clip->name()) != clip) {
            AddClip(clip);
        }
        Play(clip->name());
    }
}

void Animation::Awake() {
    world().service<AnimationSystem>().Add(
        *this, [](Component& c) { static_cast<Animation&>(c).step(Time::deltaTime()); });
}

// Pairs with Awake, so that the system keeps no callback for a component that is gone.
void Animation::OnDestroy() {
    world().service<AnimationSystem>().Remove(*this);
}

void Animation::AddClip(AnimationClipRef c) {
    if (!c) {
        Debug::Logf("Animation on '{}': AddClip without a clip", gameObject().name);
        return;
    }
    // The name is copied out first: in a single call, c could be moved from before its name is
    // read.
    std::string name = c->name();
    AddClip(std::move(c), std::move(name));
}

void Animation::AddClip(AnimationClipRef c, std::string name) {
    if (!c) {
        Debug::Logf("Animation on '{}': AddClip without a clip", gameObject().name);
        return;
    }
    // A known name keeps its state object, so pointers to it stay valid; it is stopped, and takes
    // the wrap mode of the new clip but keeps its speed.
    if (auto* s = state(name)) {
        StopState(*s);
        s->clip = std::move(c);
        s->wrapMode = s->clip->wrapMode;
        return;
    }
    states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(c)));
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states_, [&](const auto& s) { return s->name() == name; });
    // A queued entry is only a name, so it must go along with its state.
    std::erase(queue_, name);
}

AnimationClipRef Animation::GetClip(std::string_view name) const {
    const auto* s = state(name);
    return s ? s->clip : nullptr;
}

AnimationState* Animation::state(std::string_view name) {
    for (auto& s : states_) {
        if (s->name() == name) {
            return s.get();
        }
    }
    return nullptr;
}

const AnimationState* Animation::state(std::string_view name) const {
    return const_cast<Animation*>(this)->state(name);
}

AnimationState& Animation::operator[](std::string_view name) {
    if (auto* s = state(name)) {
        return *s;
    }
    throw MissingReferenceError(fmt::format("The animation on '{}' has no clip named '{}'",
                                            HasGameObject() ? gameObject().name : std::string(), name));
}

// Looks a state up for a public call and logs a missing name once per component, so that asking
// every frame does not flood the log.
AnimationState* Animation::find(std::string_view name, const char* call) {
    if (auto* s = state(name)) {
        return s;
    }
    const std::string key(name);
    if (std::find(unknownLogged_.begin(), unknownLogged_.end(), key) == unknownLogged_.end()) {
        unknownLogged_.push_back(key);
        Debug::Logf("Animation on '{}': {}('{}') - no clip of that name", gameObject().name, call, name);
    }
    return nullptr;
}

// The state's own mode wins, then the component's; if both are Default the clip plays once.
WrapMode Animation::EffectiveWrapMode(const AnimationState& s) const {
    if (s.wrapMode != WrapMode::Default) {
        return s.wrapMode;
    }
    return wrapMode == WrapMode::Default ? WrapMode::Once : wrapMode;
}

// Moves the weight towards `target` unless it is on its way there already, so that asking for the same fade
// every frame does not restart it.
void Animation::FadeTo(AnimationState& s, float target, float rate, long frame) {
    if (s.targetWeight == target && (s.fadeRate > 0.0f || s.weight == target)) {
        return;
    }
    s.targetWeight = target;
    s.fadeRate = rate;
    // Marks the frame of the request, so that step begins the fade in the next frame and not with
    // time that passed before it.
    s.fadeFrame = frame;
}

void Animation::start(AnimationState& s) {
    s.enabled = true;
    // Backward playback begins at the end of the clip; step ends it when the time gets down to 0.
    s.time = s.speed < 0.0f ? s.length() : 0.0f;
    s.fresh = true;
    // Keeps step from advancing the time in this same frame, so the first pose sampled is the
    // starting one.
    s.timeFrame = world().time().frameCount;
}

void Animation::StopState(AnimationState& s) {
    s.enabled = false;
    s.time = 0.0f;
    s.weight = 0.0f;
    s.targetWeight = 0.0f;
    s.fadeRate = 0.0f;
}

bool Animation::Play() {
    if (!clip) {
        Debug::Logf("Animation on '{}': Play() without a default clip", gameObject().name);
        return false;
    }
    if (GetClip(clip->name()) != clip) {
        AddClip(clip);
    }
    return Play(clip->name());
}

bool Animation::Play(std::string_view name) {
    AnimationState* s = find(name, "Play");
    if (!s) {
        return false;
    }
    for (auto& o : states_) {
        if (o.get() != s && o->enabled) {
            StopState(*o);
        }
    }
    // A clip that is already playing keeps its time: calling Play every frame does not restart it,
    // but does end a fade at full weight.
    if (!s->enabled) {
        start(*s);
    }
    s->weight = 1.0f;
    s->targetWeight = 1.0f;
    s->fadeRate = 0.0f;
    return true;
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
    // Written as a negation so that NaN, like zero and negative lengths, switches at once instead
    // of giving a useless rate.
    if (!(fadeLength > 0.0f)) {
        return Play(name);
    }
    AnimationState* s = find(name, "CrossFade");
    if (!s) {
        return false;
    }
    const long frame = world().time().frameCount;
    // Weight per second: a fade of 0.25 s gives 4, so a step of 0.1 s moves a weight by 0.4.
    const float rate = 1.0f / fadeLength;
    // A clip still fading out is not restarted; it turns back from its present time and weight.
    if (!s->enabled) {
        start(*s);
        s->weight = 0.0f;
    }
    FadeTo(*s, 1.0f, rate, frame);
    for (auto& o : states_) {
        if (o.get() != s && o->enabled) {
            FadeTo(*o, 0.0f, rate, frame);
        }
    }
    return true;
}

bool Animation::PlayQueued(std::string_view name) {
    if (!find(name, "PlayQueued")) {
        return false;
    }
    // With nothing playing there is no end to wait for, so the clip starts now; otherwise step
    // takes it from the queue.
    if (!isPlaying()) {
        return Play(name);
    }
    queue_.emplace_back(name);
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) {
        StopState(*s);
    }
    // Without this the next step would find nothing playing and start a queued clip.
    queue_.clear();
}

// Stops one clip and leaves the queue alone, so if nothing else plays, the next step goes on to
// the queued clip.
void Animation::Stop(std::string_view name) {
    if (auto* s = state(name)) {
        StopState(*s);
    }
}

bool Animation::IsPlaying(std::string_view name) const {
    const auto* s = state(name);
    return s && s->enabled;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

void Animation::step(float dt) {
    const long frame = world().time().frameCount;
    // The poses and weights are kept between frames, so that sampling allocates nothing once warm.
    std::vector<Pose>& poses = poses_;
    std::vector<std::pair<const Pose*, float>>& inputs = inputs_;
    std::size_t used = 0;
    inputs.clear();
    std::vector<AnimationState*> ended;

    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.enabled) {
            continue;
        }
        if (s.fadeRate > 0.0f && s.fadeFrame != frame) {
            const float d = s.fadeRate * dt;
            // Clamping to the target stops an overshoot and makes the equality test below exact.
            s.weight = s.weight < s.targetWeight ? std::min(s.targetWeight, s.weight + d)
                                                 : std::max(s.targetWeight, s.weight - d);
            if (s.weight == s.targetWeight) {
                s.fadeRate = 0.0f;
                if (s.weight <= 0.0f) {
                    // A clip faded out to nothing is disabled, so it no longer counts as playing
                    // and starts from its beginning next time.
                    StopState(s);
                    continue;
                }
            }
        }
        const WrapMode mode = EffectiveWrapMode(s);
        if (s.timeFrame != frame) {
            const float before = s.time;
            s.time += s.speed * dt;
            // When the time stands still, as with a dt of 0, no event is crossed and fresh stays
            // set for the first real move.
            if (s.clip && s.time != before) {
                // Events are only collected here, because a receiver could change states_ while
                // this loop walks it.
                s.clip->EventsCrossed(before, s.time, s.fresh, mode,
                                      [this](const AnimationEvent& e) { pending_.Push(e); });
                s.fresh = false;
            }
            // The end depends on direction: a 2 s clip ends at 2 going forward and at 0 going
            // backward.
            const bool pastEnd = s.speed >= 0.0f ? s.time >= s.length() : s.time <= 0.0f;
            if (mode == WrapMode::Once && pastEnd) {
                // Stopping waits until the pose is applied, since StopState would reset the time
                // and weight that sampling needs.
                ended.push_back(&s);
            }
        }
        if (s.weight > 0.0f && s.clip) {
            if (poses.size() <= used) {
                poses.emplace_back();
            }
            Pose& pose = poses[used++];
            pose.Clear();
            s.clip->sample(wrapClipTime(mode, s.time, s.length()), pose);
            // The pointer stays null for now, because adding another pose may move the ones
            // already in the vector.
            inputs.emplace_back(nullptr, s.weight);
        }
    }
    // The vector is complete now, so its addresses hold.
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        inputs[i].first = &poses[i];
    }
    if (!inputs.empty()) {
        binding_.apply(gameObject(),
                       inputs.size() == 1 && inputs[0].second >= 1.0f ? poses[0] : Pose::Blend(inputs),
                       "Animation");
    }
    // A Once clip shows its last pose in the frame it ends.
    for (auto* s : ended) {
        StopState(*s);
    }
    // Only Once clips end by themselves, so one in another wrap mode holds the queue until it is
    // stopped or faded out. Play enables the next clip, which ends the loop; its first pose comes
    // with the next step.
    while (!queue_.empty() && !isPlaying()) {
        std::string next = std::move(queue_.front());
        queue_.pop_front();
        Play(next);
    }
    // Sent last: a receiver may play, stop or replace clips.
    pending_.Send(gameObject());
}

} // namespace hg::engine
