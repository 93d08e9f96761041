#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEventQueue.h"
#include "engine/animation/AnimationState.h"
#include "engine/animation/PoseBinding.h"
#include "engine/core/Component.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hg::engine {

// The clip-based animation player: clips by name, played, cross-faded and queued, posing the named parts
// below its object. It steps on scaled time at the animation place of the frame, after the frame's Update and
// routines have asked for clips, so a clip started in a frame shows its first pose in that frame and starts
// moving in the next. A disabled player or an inactive object holds still. The events of the clips it runs
// are sent to this object's components at the end of the step that passes them.
class Animation final : public Component {
public:
    // Played by Play() and, with playAutomatically, before the first frame.
    AnimationClipRef clip;
    bool playAutomatically = true;
    // The wrap mode of clips whose own is Default; Default here means Once.
    WrapMode wrapMode = WrapMode::Default;

    void Start() override;
    // Steps at the animation place of the frame, from its Awake on.
    void Awake() override;
    void OnDestroy() override;

    // Adds a clip under its own name, or under `name`; a clip of the same name is replaced (its state
    // stops).
    void AddClip(AnimationClipRef clip);
    void AddClip(AnimationClipRef clip, std::string name);
    void RemoveClip(std::string_view name);
    AnimationClipRef GetClip(std::string_view name) const;
    int GetClipCount() const { return static_cast<int>(states_.size()); }

    // Plays the clip from its start and stops the others; a clip already playing goes on where it is. False
    // (and one log line per name) for a name the player does not hold.
    bool Play();
    bool Play(std::string_view name);
    // Fades the clip in and every other out over `fadeLength` seconds; the faded-out ones stop. A clip not
    // playing starts from its beginning; asking again during the fade does not restart it.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f);
    // Plays the clip once nothing else is playing: at once when the player is idle.
    bool PlayQueued(std::string_view name);
    void Stop();
    void Stop(std::string_view name);

    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    // The state of a clip; operator[] throws for a name the player does not hold (an engine error).
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    AnimationState& operator[](std::string_view name);

    // The wrap mode the state runs with.
    WrapMode EffectiveWrapMode(const AnimationState& s) const;
    // Advances the clips by `dt` scaled seconds and poses the parts: what it does each frame.
    void step(float dt);

private:
    AnimationState* find(std::string_view name, const char* call);
    void start(AnimationState& s);
    void StopState(AnimationState& s);
    static void FadeTo(AnimationState& s, float target, float rate, long frame);

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::deque<std::string> queue_;
    std::vector<std::string> unknownLogged_;
    AnimationEventQueue pending_;
    PoseBinding binding_;
    std::vector<Pose> poses_;                           // step's samples, one per weighted state
    std::vector<std::pair<const Pose*, float>> inputs_; // and their weights
};

} // namespace hg::engine
