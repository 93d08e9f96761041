#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <string>
#include <vector>

namespace hg::engine {

// Plays a timeline: a duration with callbacks at set times (a camera cut, a sound, the end of a shot). It
// steps after the frame's Update and routines on the scaled clock, or the real one when asked. `stopped` is
// told once each time it stops: by Stop() while playing, or on reaching its end with wrap None. Listeners may
// call Stop() or deactivate its object from there; that does not tell them again. Deactivating the object
// stops it without telling; activating it again plays it from the start when playOnAwake.
class TimelinePlayer final : public Component {
public:
    enum class WrapMode { None, Hold, Loop };
    enum class UpdateMode { GameTime, UnscaledGameTime };
    enum class State { Stopped, Playing, Paused };

    float duration = 1.0f;
    WrapMode wrapMode = WrapMode::None;
    UpdateMode timeUpdateMode = UpdateMode::GameTime;
    bool playOnAwake = true;

    Delegate<TimelinePlayer&> stopped;

    // A callback at `time` seconds; called once each time playback passes it.
    void AddCallback(float time, std::function<void()> fn, std::string name = {});

    void OnEnable() override;
    void OnDisable() override;
    // Steps at the animation place of the frame, from its Awake on.
    void Awake() override;
    void OnDestroy() override;

    // From the start when stopped; goes on when paused or playing.
    void Play();
    void Pause();
    void Stop();

    State state() const { return state_; }
    // Seconds into the timeline.
    double time() const { return time_; }

    // What it does each frame, with that frame's time step.
    void step(double dt);

    HG_METHODS()

private:
    struct Callback {
        float time;
        std::function<void()> fn;
        std::string name;
    };
    // Calls the callbacks in (from, to], or [from, to] when `fromStart`.
    void fire(double from, double to, bool fromStart);
    void StopAndTell();

    std::vector<Callback> callbacks_;
    State state_ = State::Stopped;
    double time_ = 0;
    long playFrame_ = -1;
};

} // namespace hg::engine
