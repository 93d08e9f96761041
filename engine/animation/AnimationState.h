#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/WrapMode.h"

#include <string>

namespace hg::engine {

// One clip as the player holds it: where it is, how fast it runs, how much it counts. Reached by name through
// Animation::operator[]; changes take effect at the player's next step.
class AnimationState {
public:
    AnimationState(std::string name, AnimationClipRef clip)
        : clip(std::move(clip)), wrapMode(this->clip ? this->clip->wrapMode : WrapMode::Default),
          name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    float length() const { return clip ? clip->length() : 0.0f; }
    float NormalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }

    AnimationClipRef clip;
    // Seconds into the clip, unwrapped; rewound to 0 when a Once clip ends.
    float time = 0.0f;
    float speed = 1.0f;
    float weight = 0.0f;
    // Starts as the clip's; Default defers to the player's.
    WrapMode wrapMode;
    // Playing.
    bool enabled = false;

private:
    friend class Animation;
    std::string name_;
    float targetWeight = 0.0f;
    float fadeRate = 0.0f; // weight per second; 0: no fade
    long timeFrame = -1;   // frame in which its time was (re)started: no advance in that frame
    long fadeFrame = -1;   // likewise for a fade that began
    bool fresh = true;     // not moved since it (re)started: an event at its start time still fires
};

} // namespace hg::engine
