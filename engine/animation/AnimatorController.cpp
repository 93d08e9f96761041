/*
 * Builds an animator description by appending parameters, layers, states and transitions to plain
 * vectors, and finds entries by comparing names from the front. An index is therefore a position
 * in the order of adding, and a duplicate name is accepted but hidden behind the first. The
 * parameter adders return the controller so that calls chain, while the others return the new
 * element for further setup.
 */
#include "engine/animation/AnimatorController.h"

namespace hg::engine {

// The reference points into `states`, so the next AddState on this layer may move the storage and
// leave it dangling.
AnimatorController::State& AnimatorController::Layer::AddState(std::string stateName, AnimationClipRef clip,
                                                               float speed) {
    states.push_back(State{std::move(stateName), std::move(clip), speed});
    return states.back();
}

AnimatorController::Transition& AnimatorController::Layer::AddTransition(std::string from, std::string to) {
    transitions.push_back(Transition{std::move(from), std::move(to)});
    return transitions.back();
}

int AnimatorController::Layer::StateIndex(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float value) {
    parameters.push_back({std::move(name), ParameterType::Float, value});
    return *this;
}

AnimatorController& AnimatorController::AddInt(std::string name, int value) {
    // Defaults of all types share one float field: an int is converted, a bool becomes 1 or 0.
    parameters.push_back({std::move(name), ParameterType::Int, static_cast<float>(value)});
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string name, bool value) {
    parameters.push_back({std::move(name), ParameterType::Bool, value ? 1.0f : 0.0f});
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    parameters.push_back({std::move(name), ParameterType::Trigger, 0.0f});
    return *this;
}

AnimatorController::Layer& AnimatorController::AddLayer(std::string name, float defaultWeight) {
    // The first layer gets weight 1 whatever is passed: 0.3 is stored as 1 on an empty list, as
    // 0.3 afterwards.
    layers.push_back(Layer{std::move(name), layers.empty() ? 1.0f : defaultWeight, {}, {}});
    return layers.back();
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace hg::engine
