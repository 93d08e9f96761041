#include "engine/animation/AnimationClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace hg::engine {

AnimationClip::AnimationClip(std::string name, float length, WrapMode mode, Sampler sampler)
    : wrapMode(mode), name_(std::move(name)), length_(length), sampler_(std::move(sampler)) {
    if (!std::isfinite(length_) || length_ < 0.0f) {
        Debug::Logf("Animation clip '{}': length {} is not a length, using 0", name_, length_);
        length_ = 0.0f;
    }
}

std::shared_ptr<AnimationClip> AnimationClip::make(std::string name, float length, WrapMode wrapMode,
                                                   Sampler sampler) {
    return std::make_shared<AnimationClip>(std::move(name), length, wrapMode, std::move(sampler));
}

void AnimationClip::sample(float t, Pose& pose) const {
    if (sampler_) {
        sampler_(std::clamp(t, 0.0f, length_), pose);
    }
}

} // namespace hg::engine
