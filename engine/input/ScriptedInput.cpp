/*
 * Keeps a queue of events stamped with a frame or a real time and hands over those due at each
 * Poll, in queue order.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace hg::engine {

void ScriptedInput::Push(InputEvent e, int afterFrames) {
    // With frame_ at 10, a delay of 0 gives frame 11 and a delay of 1 gives 12; negative delays
    // count as 0.
    queue_.push_back({std::move(e), frame_ + 1 + std::max(0, afterFrames)});
}

void ScriptedInput::PushAtFrame(long frame, InputEvent e) {
    queue_.push_back({std::move(e), frame});
}

void ScriptedInput::PushAtTime(double realSeconds, InputEvent e) {
    // Clamped because a negative time marks an entry as due by frame.
    queue_.push_back({std::move(e), 0, std::max(0.0, realSeconds)});
}

void ScriptedInput::PressKey(const std::string& key) {
    KeyDown(key, 0);
    KeyUp(key, 1);
}

void ScriptedInput::click(glm::vec2 p, int button) {
    PointerDown(p, button, 0);
    PointerUp(p, button, 1);
}

void ScriptedInput::Drag(glm::vec2 from, glm::vec2 to, int frames, int button) {
    frames = std::max(1, frames);
    PointerDown(from, button, 0);
    for (int i = 1; i <= frames; ++i) {
        // Four frames from x 0 to 100 give moves at 25, 50, 75 and 100, with the release one frame
        // later.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        PointerMove(from + (to - from) * t, i);
    }
    PointerUp(to, button, frames + 1);
}

void ScriptedInput::Poll(long frame, double realTime, std::vector<InputEvent>& out) {
    frame_ = frame;
    auto due = [&](const Entry& e) { return e.time >= 0 ? e.time <= realTime + 1e-9 : e.frame <= frame; };
    for (auto& e : queue_) {
        if (due(e)) {
            out.push_back(std::move(e.event));
        }
    }
    // due reads only the stamps, so it still works on entries whose event was moved out above.
    std::erase_if(queue_, due);
}

} // namespace hg::engine
