#pragma once

#include "engine/animation/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hg::engine {

// The description an Animator runs: its parameters, and per layer a small graph of clip states joined by
// transitions that wait for parameter conditions and/or the end of the clip. Shared between the animators of
// one kind of character; it holds no running state.
class AnimatorController {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float defaultValue = 0.0f;
    };

    struct Condition {
        // If / IfNot test a bool or a trigger; the others compare a float or an integer with the threshold.
        enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
        std::string parameter;
        Mode mode = Mode::If;
        float threshold = 0.0f;
    };

    struct Transition {
        std::string from; // empty: from any state (never to itself)
        std::string to;
        std::vector<Condition> conditions; // all must hold
        float duration = 0.25f;            // seconds of cross-fade
        bool hasExitTime = false;
        float exitTime = 1.0f; // normalised time of the state it leaves

        Transition& When(std::string parameter, Condition::Mode mode = Condition::Mode::If,
                         float threshold = 0.0f) {
            conditions.push_back({std::move(parameter), mode, threshold});
            return *this;
        }
        Transition& fade(float seconds) {
            duration = seconds;
            return *this;
        }
        Transition& AtExitTime(float normalizedTime = 1.0f) {
            hasExitTime = true;
            exitTime = normalizedTime;
            return *this;
        }
    };

    struct State {
        std::string name;
        AnimationClipRef clip; // may be empty: the state poses nothing
        float speed = 1.0f;
    };

    struct Layer {
        std::string name;
        // Layer 0 always counts fully; an upper layer overrides the parts it poses by its weight.
        float defaultWeight = 0.0f;
        std::vector<State> states; // the first is where the layer starts
        // Checked in order, those from any state first; the first that may be taken is.
        std::vector<Transition> transitions;

        State& AddState(std::string name, AnimationClipRef clip = nullptr, float speed = 1.0f);
        // The reference holds until the next transition is added.
        Transition& AddTransition(std::string from, std::string to);
        int StateIndex(std::string_view name) const;
    };

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;

    AnimatorController& AddFloat(std::string name, float value = 0.0f);
    AnimatorController& AddInt(std::string name, int value = 0);
    AnimatorController& AddBool(std::string name, bool value = false);
    AnimatorController& AddTrigger(std::string name);
    Layer& AddLayer(std::string name, float defaultWeight = 0.0f);

    int ParameterIndex(std::string_view name) const;
};

} // namespace hg::engine
