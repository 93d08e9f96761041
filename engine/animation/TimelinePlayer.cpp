/*
 * Moves a clock through callbacks sorted by time and calls those the clock has just passed. Awake
 * registers a per-frame step with the AnimationSystem, while Play, Pause, Stop and the enable
 * hooks change the state that step() acts on. Each step hands fire() a window of time; windows
 * normally leave out their start, so a callback on the border of two steps runs once. Callbacks
 * may change the state themselves, so the end handling reads it again after firing.
 */
#include "engine/animation/TimelinePlayer.h"

#include "engine/animation/AnimationSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace hg::engine {

const MethodTable& TimelinePlayer::methods() {
    static const MethodTable table = MethodTable::of<TimelinePlayer>()
                                         .Add("Play", &TimelinePlayer::Play)
                                         .Add("Pause", &TimelinePlayer::Pause)
                                         .Add("Stop", &TimelinePlayer::Stop);
    return table;
}

void TimelinePlayer::AddCallback(float time, std::function<void()> fn, std::string name) {
    if (!std::isfinite(time) || time < 0.0f) {
        Debug::Logf("TimelinePlayer: callback '{}' at {} s is outside the timeline, ignored", name, time);
        return;
    }
    Callback c{time, std::move(fn), std::move(name)};
    // upper_bound places a new callback after those of equal time, so callbacks at the same moment
    // run in the order they were added.
    auto at = std::upper_bound(callbacks_.begin(), callbacks_.end(), c.time,
                               [](float t, const Callback& x) { return t < x.time; });
    callbacks_.insert(at, std::move(c));
}

void TimelinePlayer::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void TimelinePlayer::OnDisable() {
    state_ = State::Stopped;
    time_ = 0;
}

void TimelinePlayer::Awake() {
    world().service<AnimationSystem>().Add(*this, [](Component& c) {
        auto& t = static_cast<TimelinePlayer&>(c);
        // The mode is read on each step, so changing it takes effect while playing.
        t.step(t.timeUpdateMode == UpdateMode::GameTime ? Time::deltaTime() : Time::unscaledDeltaTime());
    });
}

void TimelinePlayer::OnDestroy() {
    world().service<AnimationSystem>().Remove(*this);
}

void TimelinePlayer::Play() {
    if (state_ == State::Playing) {
        return;
    }
    if (state_ == State::Stopped) {
        time_ = 0;
        // step() skips this frame, so the time step of the frame that started playback is not
        // counted. Resuming from a pause leaves the mark alone.
        playFrame_ = world().time().frameCount;
        // Set before firing, so that a Pause() or Stop() from a callback at time 0 takes effect
        // and is not overwritten.
        state_ = State::Playing;
        // What stands at the very start happens on Play.
        fire(0.0, 0.0, true);
        return;
    }
    state_ = State::Playing;
}

void TimelinePlayer::Pause() {
    if (state_ == State::Playing) {
        state_ = State::Paused;
    }
}

void TimelinePlayer::Stop() {
    // A paused timeline is told about as well; only one that is already stopped stays silent.
    if (state_ != State::Stopped) {
        StopAndTell();
    }
}

void TimelinePlayer::StopAndTell() {
    // Stopped before telling, so that a listener's own Stop() is a no-op.
    state_ = State::Stopped;
    time_ = 0;
    stopped(*this);
}

void TimelinePlayer::fire(double from, double to, bool fromStart) {
    // A snapshot: a callback may add others or stop the timeline.
    auto list = callbacks_;
    for (auto& c : list) {
        // With a callback at 1.0, the steps (0.9, 1.0] and (1.0, 1.1] run it once, in the first. A
        // window that opens at the start includes its lower end, or a callback at 0 would never
        // run.
        const bool inside = fromStart ? c.time >= from && c.time <= to : c.time > from && c.time <= to;
        if (inside && c.fn) {
            c.fn();
        }
    }
}

void TimelinePlayer::step(double dt) {
    if (state_ != State::Playing || playFrame_ == world().time().frameCount) {
        return;
    }
    const double len = std::max(0.0f, duration);
    const double from = time_;
    double to = time_ + dt;
    if (to < len) {
        fire(from, to, false);
        time_ = to;
        return;
    }
    switch (wrapMode) {
    case WrapMode::Hold:
        // Holding leaves the state at Playing with the clock at the end, so later steps come here
        // again with nothing left to fire.
        if (from < len) {
            fire(from, len, false);
        }
        time_ = len;
        break;
    case WrapMode::Loop:
        // Subtracting a zero length would never bring `to` down, and the loop below would not end.
        if (len <= 0.0) {
            time_ = 0;
            break;
        }
        // With duration 2, time 1.5 and a step of 3, `to` is 4.5: (1.5, 2] fires, then the full
        // pass [0, 2], then [0, 0.5], and the clock ends at 0.5.
        fire(from, len, false);
        to -= len;
        while (to >= len && state_ == State::Playing) {
            fire(0.0, len, true);
            to -= len;
        }
        // A callback that paused or stopped the timeline ends the looping, and the clock is not
        // moved on from here.
        if (state_ == State::Playing) {
            fire(0.0, to, true);
            time_ = to;
        }
        break;
    case WrapMode::None:
        fire(from, len, false);
        // A callback that called Stop() has already told the listeners; this check keeps them from
        // being told twice.
        if (state_ == State::Playing) {
            StopAndTell();
        }
        break;
    }
}

} // namespace hg::engine
