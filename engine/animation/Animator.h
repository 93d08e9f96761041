#pragma once

#include "engine/animation/AnimationEventQueue.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/PoseBinding.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hg::engine {

// The animation state machine: runs a controller's layers on this object's parts, moved from state to state
// by its parameters. Steps after the frame's Update and routines on scaled time: the clips advance, then each
// layer not already cross-fading takes the first transition whose conditions hold; a trigger is used up by
// the transition that takes it and otherwise stays set. Unknown parameters and layers get one log line each
// and change nothing. The events of the clips the layers run (the state it fades out of included, a layer of
// weight 0 too) are sent to this object's components once the frame's pose is on.
class Animator final : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;

    // Steps at the animation place of the frame, from its Awake on.
    void Awake() override;
    void OnDestroy() override;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name);

    int LayerCount();
    // Clamped to 0..1; layer 0 always counts fully whatever its weight.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer);

    // Jumps to a state of the layer without a fade, at `normalizedTime` of its clip (0: its start); the
    // state's events from there on fire, those before it do not.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    // The state the layer is in (the one it fades to while fading); empty without a controller.
    std::string CurrentStateName(int layer = 0);
    bool IsInState(std::string_view state, int layer = 0) { return CurrentStateName(layer) == state; }
    // Seconds of the current state's clip over its length; past 1 once a clip has run through.
    float CurrentNormalizedTime(int layer = 0);
    bool IsInTransition(int layer = 0);

    // What it does each frame.
    void step(float dt);

private:
    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerRun {
        int current = 0;
        float time = 0.0f;
        int previous = -1; // fading out while >= 0
        float previousTime = 0.0f;
        float progress = 1.0f;
        float duration = 0.0f;
        float weight = 0.0f;
        long startFrame = -1;
        // The current state has not moved since it was entered: an event at its entry time still fires.
        bool fresh = true;
    };
    using Type = AnimatorController::ParameterType;

    bool bind();
    Value* parameter(std::string_view name, Type type, const char* call);
    LayerRun* layer(int index, const char* call);
    bool Holds(const AnimatorController::Condition& c);
    bool TryTransition(const AnimatorController::Layer& def, LayerRun& run);
    void SampleState(const AnimatorController::State& s, float time, Pose& out) const;
    void CollectEvents(const AnimatorController::State& s, float from, float to, bool includeFrom);
    void LogOnce(const std::string& key, const std::string& line);

    const AnimatorController* bound_ = nullptr;
    std::vector<Value> values_;
    std::vector<LayerRun> layers_;
    std::vector<std::string> logged_;
    AnimationEventQueue pending_;
    PoseBinding binding_;
};

} // namespace hg::engine
