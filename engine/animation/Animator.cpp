/*
 * Runs a controller's layered state machine for one object and poses its parts from the clips of
 * the current states. Callers set parameters or force a state; the next step advances each layer,
 * lets one that is not crossfading take a transition, and samples it. The layers' poses are
 * stacked into one, which is applied before the clip events passed on the way are sent. values_
 * and layers_ hold the running data under the same indices as the controller's parameters and
 * layers, so calls go through bind(), which rebuilds both when the controller changes, before they
 * touch either.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace hg::engine {

namespace {

const char* parameterTypeName(AnimatorController::ParameterType t) {
    switch (t) {
    case AnimatorController::ParameterType::Float:
        return "float";
    case AnimatorController::ParameterType::Int:
        return "integer";
    case AnimatorController::ParameterType::Bool:
        return "bool";
    case AnimatorController::ParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

} // namespace

// The key decides what counts as a repeat, not the text. bind() leaves logged_ alone, so a key
// already reported stays silent after a change of controller.
void Animator::LogOnce(const std::string& key, const std::string& line) {
    if (std::find(logged_.begin(), logged_.end(), key) == logged_.end()) {
        logged_.push_back(key);
        Debug::Log(line);
    }
}

// (Re)starts from the controller's defaults whenever the controller is another one than last time.
bool Animator::bind() {
    if (controller.get() == bound_) {
        return bound_ != nullptr;
    }
    bound_ = controller.get();
    binding_.Reset();
    values_.clear();
    layers_.clear();
    if (!bound_) {
        return false;
    }
    for (auto& p : bound_->parameters) {
        Value v;
        v.f = p.defaultValue;
        // Each value is filled in all its forms, though the parameter's type decides which one is
        // used. A default of 2.5 gives the integer 3, and a trigger starts unset whatever its
        // default.
        v.i = static_cast<int>(std::lround(p.defaultValue));
        v.b = p.defaultValue != 0.0f && p.type == Type::Bool;
        values_.push_back(v);
    }
    for (auto& l : bound_->layers) {
        LayerRun run;
        run.weight = l.defaultWeight;
        layers_.push_back(run);
    }
    return true;
}

// Common gate of the setters and getters: null, after a log line at most once per key, when there
// is no controller, no such name or another type. Types are not converted, so GetFloat on an
// integer parameter gives 0. The pointer leads into values_ and holds only until bind() next
// rebuilds it.
Animator::Value* Animator::parameter(std::string_view name, Type type, const char* call) {
    if (!bind()) {
        LogOnce("controller", fmt::format("Animator on '{}': {}('{}') without a controller",
                                          gameObject().name, call, name));
        return nullptr;
    }
    const int i = bound_->ParameterIndex(name);
    if (i < 0) {
        LogOnce(std::string(name),
                fmt::format("Animator on '{}': {}('{}') - no such parameter", gameObject().name, call, name));
        return nullptr;
    }
    const auto& p = bound_->parameters[static_cast<std::size_t>(i)];
    if (p.type != type) {
        LogOnce(std::string(name), fmt::format("Animator on '{}': {}('{}') - the parameter is a {}",
                                               gameObject().name, call, name, parameterTypeName(p.type)));
        return nullptr;
    }
    return &values_[static_cast<std::size_t>(i)];
}

void Animator::SetTrigger(std::string_view name) {
    if (auto* v = parameter(name, Type::Trigger, "SetTrigger")) {
        v->b = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto* v = parameter(name, Type::Trigger, "ResetTrigger")) {
        v->b = false;
    }
}

bool Animator::GetTrigger(std::string_view name) {
    auto* v = parameter(name, Type::Trigger, "GetTrigger");
    return v && v->b;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (auto* v = parameter(name, Type::Int, "SetInteger")) {
        v->i = value;
    }
}

int Animator::GetInteger(std::string_view name) {
    auto* v = parameter(name, Type::Int, "GetInteger");
    return v ? v->i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto* v = parameter(name, Type::Float, "SetFloat")) {
        v->f = value;
    }
}

float Animator::GetFloat(std::string_view name) {
    auto* v = parameter(name, Type::Float, "GetFloat");
    return v ? v->f : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* v = parameter(name, Type::Bool, "SetBool")) {
        v->b = value;
    }
}

bool Animator::GetBool(std::string_view name) {
    auto* v = parameter(name, Type::Bool, "GetBool");
    return v && v->b;
}

Animator::LayerRun* Animator::layer(int index, const char* call) {
    // The result can be ignored: without a controller layers_ is empty, so every index fails the
    // range check below.
    bind();
    if (index < 0 || index >= static_cast<int>(layers_.size())) {
        LogOnce(fmt::format("layer {}", index),
                fmt::format("Animator on '{}': {}({}) - no such layer", gameObject().name, call, index));
        return nullptr;
    }
    return &layers_[static_cast<std::size_t>(index)];
}

int Animator::LayerCount() {
    bind();
    return static_cast<int>(layers_.size());
}

void Animator::SetLayerWeight(int index, float weight) {
    if (auto* l = layer(index, "SetLayerWeight")) {
        // Clamping would let a NaN through, so non-finite weights become 0 first.
        l->weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
    }
}

float Animator::GetLayerWeight(int index) {
    auto* l = layer(index, "GetLayerWeight");
    return l ? l->weight : 0.0f;
}

// Forces a state at once, without conditions or a crossfade, and starts it over even if it is
// already current. Triggers are left as they are.
void Animator::Play(std::string_view state, int index, float normalizedTime) {
    auto* l = layer(index, "Play");
    if (!l) {
        return;
    }
    const int s = bound_->layers[static_cast<std::size_t>(index)].StateIndex(state);
    if (s < 0) {
        LogOnce(std::string(state),
                fmt::format("Animator on '{}': Play('{}') - no such state", gameObject().name, state));
        return;
    }
    // Finite values are not clamped: 1.5 on a 2 s clip starts at 3 s, which a looping clip shows
    // as its middle.
    if (!std::isfinite(normalizedTime)) {
        Debug::Logf("Animator on '{}': Play('{}') at normalised time {}, starting from 0", gameObject().name,
                    state, normalizedTime);
        normalizedTime = 0.0f;
    }
    const auto& clip =
        bound_->layers[static_cast<std::size_t>(index)].states[static_cast<std::size_t>(s)].clip;
    // The run is reset as a whole, which drops a crossfade under way; only the layer's weight is
    // carried over.
    const float weight = l->weight;
    *l = LayerRun{};
    l->current = s;
    l->time = clip ? normalizedTime * clip->length() : 0.0f;
    l->weight = weight;
    // Makes step() advance by 0 for the rest of this frame, so the first pose shown is the one
    // asked for.
    l->startFrame = world().time().frameCount;
}

std::string Animator::CurrentStateName(int index) {
    auto* l = layer(index, "currentStateName");
    if (!l) {
        return {};
    }
    const auto& states = bound_->layers[static_cast<std::size_t>(index)].states;
    // A layer without states has no valid current index and gives an empty name.
    return l->current < static_cast<int>(states.size()) ? states[static_cast<std::size_t>(l->current)].name
                                                        : std::string();
}

// Counts on past 1, since the layer's time is never wrapped: a 2 s loop reads 1.5 after 3 s.
float Animator::CurrentNormalizedTime(int index) {
    auto* l = layer(index, "currentNormalizedTime");
    if (!l) {
        return 0.0f;
    }
    const auto& states = bound_->layers[static_cast<std::size_t>(index)].states;
    if (l->current >= static_cast<int>(states.size())) {
        return 0.0f;
    }
    const auto& clip = states[static_cast<std::size_t>(l->current)].clip;
    const float length = clip ? clip->length() : 0.0f;
    // A state without length has run through as soon as it is entered.
    return length > 0.0f ? l->time / length : 1.0f;
}

bool Animator::IsInTransition(int index) {
    auto* l = layer(index, "isInTransition");
    // A transition of zero duration never sets previous, so it is never reported here.
    return l && l->previous >= 0;
}

bool Animator::Holds(const AnimatorController::Condition& c) {
    const int i = bound_->ParameterIndex(c.parameter);
    // An unknown parameter fails every mode, IfNot and NotEqual included, so its transition cannot
    // be taken.
    if (i < 0) {
        LogOnce(c.parameter, fmt::format("Animator on '{}': a transition tests '{}' - no such parameter",
                                         gameObject().name, c.parameter));
        return false;
    }
    const Type type = bound_->parameters[static_cast<std::size_t>(i)].type;
    const Value& v = values_[static_cast<std::size_t>(i)];
    const bool isFlag = type == Type::Bool || type == Type::Trigger;
    // Flags count as 1 or 0 in the number modes, while If and IfNot are both false for a parameter
    // that is not a flag.
    const float number = type == Type::Int ? static_cast<float>(v.i) : (isFlag ? (v.b ? 1.0f : 0.0f) : v.f);
    using Mode = AnimatorController::Condition::Mode;
    switch (c.mode) {
    case Mode::If:
        return isFlag && v.b;
    case Mode::IfNot:
        return isFlag && !v.b;
    case Mode::Greater:
        return number > c.threshold;
    case Mode::Less:
        return number < c.threshold;
    case Mode::Equals:
        // Integers are compared with the rounded threshold, so 2.6 equals 3; Greater and Less use
        // it unrounded. Floats must match exactly.
        return type == Type::Int ? v.i == static_cast<int>(std::lround(c.threshold)) : number == c.threshold;
    case Mode::NotEqual:
        return type == Type::Int ? v.i != static_cast<int>(std::lround(c.threshold)) : number != c.threshold;
    }
    return false;
}

// Takes the first transition that qualifies and returns whether there was one. The first pass
// looks at those with an empty `from`, which apply in any state, the second at those leaving the
// current state; within a pass the controller's order decides.
bool Animator::TryTransition(const AnimatorController::Layer& def, LayerRun& run) {
    const std::string& current = def.states[static_cast<std::size_t>(run.current)].name;
    // Found by pointer distance, so `run` must be an element of layers_.
    const std::size_t layerIndex = static_cast<std::size_t>(&run - layers_.data());
    float normalized = -1.0f; // computed when first needed
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& t : def.transitions) {
            const bool fromAny = t.from.empty();
            if (pass == 0 ? !fromAny : (fromAny || t.from != current)) {
                continue;
            }
            // Otherwise a condition that stays true would restart the state at every step. A
            // transition that names the current state at both ends is still allowed.
            if (fromAny && t.to == current) {
                continue;
            }
            if (t.conditions.empty() && !t.hasExitTime) {
                LogOnce(
                    "cond:" + t.from + ">" + t.to,
                    fmt::format("Animator on '{}': transition '{}' -> '{}' has neither conditions nor exit "
                                "time; never taken",
                                gameObject().name, t.from, t.to));
                continue;
            }
            const int to = def.StateIndex(t.to);
            if (to < 0) {
                LogOnce("to:" + t.to, fmt::format("Animator on '{}': transition to '{}' - no such state",
                                                  gameObject().name, t.to));
                continue;
            }
            if (t.hasExitTime) {
                if (normalized < 0.0f) {
                    normalized = CurrentNormalizedTime(static_cast<int>(layerIndex));
                }
                // An exit time is a lower bound, not a moment: 0.9 on a 2 s clip is met from 1.8 s
                // on, in later rounds of a loop too. The conditions must hold as well.
                if (normalized < t.exitTime) {
                    continue;
                }
            }
            if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](auto& c) { return Holds(c); })) {
                continue;
            }
            // Triggers are used up only by the transition taken; until then they stay set across
            // steps. The index needs no check, because Holds() has just found each of these
            // parameters.
            for (auto& c : t.conditions) {
                const int i = bound_->ParameterIndex(c.parameter);
                if (bound_->parameters[static_cast<std::size_t>(i)].type == Type::Trigger) {
                    values_[static_cast<std::size_t>(i)].b = false;
                }
            }
            // With no duration there is no outgoing state and the change is a cut. Otherwise the
            // old state keeps its time and runs on while it fades.
            run.previous = t.duration > 0.0f ? run.current : -1;
            run.previousTime = run.time;
            run.current = to;
            run.time = 0.0f;
            // Lets an event at time 0 of the new state fire when that state first moves.
            run.fresh = true;
            run.duration = t.duration;
            run.progress = t.duration > 0.0f ? 0.0f : 1.0f;
            return true;
        }
    }
    return false;
}

// Leaves `out` untouched for a state without a clip. The time is wrapped here only; the layer's
// own time runs on.
void Animator::SampleState(const AnimatorController::State& s, float time, Pose& out) const {
    if (!s.clip) {
        return;
    }
    // A state machine holds the last pose of a clip that does not loop.
    WrapMode mode = s.clip->wrapMode;
    if (mode != WrapMode::Loop && mode != WrapMode::PingPong) {
        mode = WrapMode::ClampForever;
    }
    s.clip->sample(wrapClipTime(mode, time, s.clip->length()), out);
}

// The state machine's clips run like sampleState plays them.
void Animator::CollectEvents(const AnimatorController::State& s, float from, float to, bool includeFrom) {
    if (!s.clip || s.clip->Events().empty()) {
        return;
    }
    WrapMode mode = s.clip->wrapMode;
    if (mode != WrapMode::Loop && mode != WrapMode::PingPong) {
        mode = WrapMode::ClampForever;
    }
    s.clip->EventsCrossed(from, to, includeFrom, mode, [this](const AnimationEvent& e) { pending_.Push(e); });
}

void Animator::Awake() {
    // The lambda captures nothing, so it converts to the plain function pointer Add() takes. The
    // cast holds because the entry pairs it with this object.
    world().service<AnimationSystem>().Add(
        *this, [](Component& c) { static_cast<Animator&>(c).step(Time::deltaTime()); });
}

void Animator::OnDestroy() {
    // The system keeps a bare pointer, which must not outlive this object.
    world().service<AnimationSystem>().Remove(*this);
}

void Animator::step(float dt) {
    if (!bind()) {
        return;
    }
    const long frame = world().time().frameCount;
    Pose result;
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        const auto& def = bound_->layers[li];
        LayerRun& run = layers_[li];
        // Also keeps the clamp below valid, as its upper bound would be -1 for an empty list.
        if (def.states.empty()) {
            continue;
        }
        run.current = std::clamp(run.current, 0, static_cast<int>(def.states.size()) - 1);
        const float d = run.startFrame == frame ? 0.0f : dt * speed;
        const auto& currentState = def.states[static_cast<std::size_t>(run.current)];
        const float before = run.time;
        run.time += d * currentState.speed;
        // A step without movement, as in the frame of a Play(), keeps `fresh`, so an event at the
        // start time is not lost.
        if (run.time != before) {
            CollectEvents(currentState, before, run.time, run.fresh);
            run.fresh = false;
        }
        // During a crossfade both states advance and pass their events, the current one's queued
        // first. No transition is tried until the fade is over, so only Play() can cut it short.
        if (run.previous >= 0) {
            const auto& previousState = def.states[static_cast<std::size_t>(run.previous)];
            const float previousBefore = run.previousTime;
            run.previousTime += d * previousState.speed;
            CollectEvents(previousState, previousBefore, run.previousTime, false);
            // The share of the duration covered by this step: 0.05 s of a 0.25 s fade adds 0.2.
            run.progress += run.duration > 0.0f ? d / run.duration : 1.0f;
            if (run.progress >= 1.0f) {
                run.progress = 1.0f;
                run.previous = -1;
            }
        } else {
            TryTransition(def, run);
        }

        Pose now;
        // Looked up again, since TryTransition() may have changed the current state. In the step
        // that starts a crossfade progress is 0, so the pose is still wholly the old state's.
        SampleState(def.states[static_cast<std::size_t>(run.current)], run.time, now);
        if (run.previous >= 0) {
            Pose before;
            SampleState(def.states[static_cast<std::size_t>(run.previous)], run.previousTime, before);
            now = Pose::Blend({{&before, 1.0f - run.progress}, {&now, run.progress}});
        }
        // The first layer is the base and is taken whole, whatever its weight; later layers are
        // laid over it by theirs.
        if (li == 0) {
            result = std::move(now);
        } else {
            result.Overlay(now, run.weight);
        }
    }
    if (!result.empty()) {
        binding_.apply(gameObject(), result, "Animator");
    }
    // Sent last: a receiver may play another state or swap the controller.
    pending_.Send(gameObject());
}

} // namespace hg::engine
