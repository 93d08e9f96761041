#include "engine/animation/AnimationClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace hg::engine {

AnimationClip::AnimationClip(std::string name, float length, WrapMode mode, Sampler sampler)
    : wrapMode(mode), name_(std::move(name)), length_(length), sampler_(std::move(sampler)) {
    if (!std::isfinite(length_) || length_ < 0.0f) {
        Debug::Logf("Animation clip '{}': length {} is not a length, using 0", name_, length_);
        length_ = 0.0f;
    }
}

std::shared_ptr<AnimationClip> AnimationClip::Make(std::string name, float length, WrapMode wrapMode,
                                                   Sampler sampler) {
    return std::make_shared<AnimationClip>(std::move(name), length, wrapMode, std::move(sampler));
}

void AnimationClip::sample(float t, Pose& pose) const {
    if (sampler_) {
        sampler_(std::clamp(t, 0.0f, length_), pose);
    }
}

void AnimationClip::AddEvent(AnimationEvent event) {
    if (event.functionName.empty()) {
        Debug::Logf("Animation clip '{}': an event at {} s without a method name, dropped", name_,
                    event.time);
        return;
    }
    if (!std::isfinite(event.time)) {
        Debug::Logf("Animation clip '{}': event '{}' at {} s is not a time, dropped", name_,
                    event.functionName, event.time);
        return;
    }
    if (event.time < 0.0f || event.time > length_) {
        Debug::Logf("Animation clip '{}': event '{}' at {} s lies outside the clip's {} s, moved to its edge",
                    name_, event.functionName, event.time, length_);
        event.time = std::clamp(event.time, 0.0f, length_);
    }
    // After the events of the same time, so that those run in the order they were added.
    const auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

void AnimationClip::EventsCrossed(float from, float to, bool includeFrom, WrapMode mode,
                                  const std::function<void(const AnimationEvent&)>& fire) const {
    if (events_.empty() || from == to || !std::isfinite(from) || !std::isfinite(to)) {
        return;
    }
    // A hitch of many rounds in one frame fires the latest rounds only, rather than spinning through all.
    constexpr float kMostRounds = 64.0f;
    const bool forward = to > from;
    const float lo = std::min(from, to);
    const float hi = std::max(from, to);
    const float period =
        length_ > 0.0f
            ? (mode == WrapMode::Loop ? length_ : (mode == WrapMode::PingPong ? 2.0f * length_ : 0.0f))
            : 0.0f;
    struct Passed {
        float at;
        float round;
        const AnimationEvent* event;
    };
    std::vector<Passed> passed;
    // The round the player starts in: an event at the very start counts when it opens that round, not when
    // it closes the one before.
    const float startRound =
        period > 0.0f ? (forward ? std::floor(from / period) : std::ceil(from / period) - 1.0f) : 0.0f;
    auto consider = [&](float at, float round, const AnimationEvent& e) {
        if (at >= lo && at <= hi && (at != from || (includeFrom && round == startRound))) {
            passed.push_back({at, round, &e});
        }
    };
    for (const AnimationEvent& e : events_) {
        if (period <= 0.0f) {
            consider(e.time, 0.0f, e);
            continue;
        }
        // Where the event stands within each round: once per loop, twice per ping-pong (there and back)
        // unless it sits at a turning point.
        float offsets[2] = {e.time, 2.0f * length_ - e.time};
        const int count = mode == WrapMode::PingPong && e.time > 0.0f && e.time < length_ ? 2 : 1;
        for (int o = 0; o < count; ++o) {
            const float last = std::floor((hi - offsets[o]) / period);
            const float first = std::max(std::floor((lo - offsets[o]) / period), last - kMostRounds);
            for (float k = first; k <= last; k += 1.0f) {
                consider(k * period + offsets[o], k, e);
            }
        }
    }
    // At one moment the end of a round comes before the start of the next.
    std::stable_sort(passed.begin(), passed.end(), [forward](const Passed& a, const Passed& b) {
        if (a.at != b.at) {
            return forward ? a.at < b.at : a.at > b.at;
        }
        return forward ? a.round < b.round : a.round > b.round;
    });
    for (const Passed& p : passed) {
        fire(*p.event);
    }
}

} // namespace hg::engine
