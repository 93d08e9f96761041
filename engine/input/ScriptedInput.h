#pragma once

#include "engine/input/InputSource.h"

#include <string>
#include <vector>

namespace hg::engine {

// Input that a test, the autoplay bot or a replay queues up ahead. An event is stamped with the frame or the
// real time at which it is applied; the plain forms apply it at the next frame's input step, or that many
// frames later. Events due in the same frame apply in the order they were queued.
class ScriptedInput final : public InputSource {
public:
    void Push(InputEvent e, int afterFrames = 0);
    void PushAtFrame(long frame, InputEvent e);
    void PushAtTime(double realSeconds, InputEvent e);

    void KeyDown(std::string key, int afterFrames = 0) {
        Push(InputEvent::KeyDown(std::move(key)), afterFrames);
    }
    void KeyUp(std::string key, int afterFrames = 0) { Push(InputEvent::KeyUp(std::move(key)), afterFrames); }
    // Down in the next frame, up in the one after.
    void PressKey(const std::string& key);
    void PointerMove(glm::vec2 p, int afterFrames = 0) { Push(InputEvent::PointerMove(p), afterFrames); }
    void PointerDown(glm::vec2 p, int button = 0, int afterFrames = 0) {
        Push(InputEvent::PointerDown(p, button), afterFrames);
    }
    void PointerUp(glm::vec2 p, int button = 0, int afterFrames = 0) {
        Push(InputEvent::PointerUp(p, button), afterFrames);
    }
    // Down in the next frame, up in the one after, at the same point.
    void click(glm::vec2 p, int button = 0);
    // Down at `from` in the next frame, then one move per frame over `frames` frames to `to`, up there in the
    // frame after the last move.
    void Drag(glm::vec2 from, glm::vec2 to, int frames, int button = 0);
    void TouchBegan(int id, glm::vec2 p, int afterFrames = 0) {
        Push(InputEvent::TouchBegan(id, p), afterFrames);
    }
    void TouchMoved(int id, glm::vec2 p, int afterFrames = 0) {
        Push(InputEvent::TouchMoved(id, p), afterFrames);
    }
    void TouchEnded(int id, glm::vec2 p, int afterFrames = 0) {
        Push(InputEvent::TouchEnded(id, p), afterFrames);
    }

    int pending() const { return static_cast<int>(queue_.size()); }
    void Clear() { queue_.clear(); }

    void Poll(long frame, double realTime, std::vector<InputEvent>& out) override;
    // The frame last polled; "next frame" counts from it.
    void SetCurrentFrame(long frame) { frame_ = frame; }

private:
    struct Entry {
        InputEvent event;
        long frame = 0;   // due at this frame or later...
        double time = -1; // ...or, when >= 0, once real time reaches this
    };
    std::vector<Entry> queue_;
    long frame_ = 0;
};

} // namespace hg::engine
