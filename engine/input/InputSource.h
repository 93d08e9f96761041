#pragma once

#include "engine/input/InputEvent.h"

#include <vector>

namespace hg::engine {

// Where input comes from: the window's events, a script, a replay. The input step of every frame asks each
// source for the events that are due and applies them in order.
class InputSource {
public:
    virtual ~InputSource() = default;
    // `frame` is the frame being started (Time::frameCount), `realTime` its real time since start-up.
    virtual void Poll(long frame, double realTime, std::vector<InputEvent>& out) = 0;
};

} // namespace hg::engine
