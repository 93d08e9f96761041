#pragma once

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/Pose.h"
#include "engine/animation/WrapMode.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hg::engine {

// A procedural clip: a length, a wrap mode and a function that poses named parts at a clip-local time
// (legs swinging for a walk, the body tipping over for a death).
class AnimationClip {
public:
    using Sampler = std::function<void(float t, Pose& pose)>;

    // A negative or non-finite length is logged and becomes 0.
    AnimationClip(std::string name, float length, WrapMode wrapMode, Sampler sampler);
    static std::shared_ptr<AnimationClip> Make(std::string name, float length, WrapMode wrapMode,
                                               Sampler sampler);

    const std::string& name() const { return name_; }
    // Seconds at speed 1.
    float length() const { return length_; }
    WrapMode wrapMode = WrapMode::Default;

    // Poses the parts at `t`, clamped to 0..length. A clip without a function poses nothing.
    void sample(float t, Pose& pose) const;

    // Keeps the events in time order. A time outside 0..length is clamped into it, a time that is not a
    // number or an event without a name is dropped; each gets one log line.
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& Events() const { return events_; }

    // Calls `fire` for each event the clip passes while a player's unwrapped time runs from `from` to `to`
    // seconds (either way), in the order they are passed: an event exactly at `to` counts, one exactly at
    // `from` only with `includeFrom` (a state that has only just started), so that frames meeting at an
    // event's time fire it once. Loop and PingPong pass their events again on every round; the other modes
    // only in the clip's one run. Nothing moves, nothing fires when `from` equals `to`.
    void EventsCrossed(float from, float to, bool includeFrom, WrapMode mode,
                       const std::function<void(const AnimationEvent&)>& fire) const;

private:
    std::string name_;
    float length_;
    Sampler sampler_;
    std::vector<AnimationEvent> events_;
};

using AnimationClipRef = std::shared_ptr<AnimationClip>;

} // namespace hg::engine
