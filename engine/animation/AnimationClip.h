#pragma once

#include "engine/animation/Pose.h"
#include "engine/animation/WrapMode.h"

#include <functional>
#include <memory>
#include <string>

namespace hg::engine {

// A procedural clip: a length, a wrap mode and a function that poses named parts at a clip-local time
// (legs swinging for a walk, the body tipping over for a death).
class AnimationClip {
public:
    using Sampler = std::function<void(float t, Pose& pose)>;

    // A negative or non-finite length is logged and becomes 0.
    AnimationClip(std::string name, float length, WrapMode wrapMode, Sampler sampler);
    static std::shared_ptr<AnimationClip> make(std::string name, float length, WrapMode wrapMode,
                                               Sampler sampler);

    const std::string& name() const { return name_; }
    // Seconds at speed 1.
    float length() const { return length_; }
    WrapMode wrapMode = WrapMode::Default;

    // Poses the parts at `t`, clamped to 0..length. A clip without a function poses nothing.
    void sample(float t, Pose& pose) const;

private:
    std::string name_;
    float length_;
    Sampler sampler_;
};

using AnimationClipRef = std::shared_ptr<AnimationClip>;

} // namespace hg::engine
