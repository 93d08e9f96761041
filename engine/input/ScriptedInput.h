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
    void push(InputEvent e, int afterFrames = 0);
    void pushAtFrame(long frame, InputEvent e);
    void pushAtTime(double realSeconds, InputEvent e);

    void keyDown(std::string key, int afterFrames = 0) {
        push(InputEvent::keyDown(std::move(key)), afterFrames);
    }
    void keyUp(std::string key, int afterFrames = 0) { push(InputEvent::keyUp(std::move(key)), afterFrames); }
    // Down in the next frame, up in the one after.
    void pressKey(const std::string& key);
    void pointerMove(glm::vec2 p, int afterFrames = 0) { push(InputEvent::pointerMove(p), afterFrames); }
    void pointerDown(glm::vec2 p, int button = 0, int afterFrames = 0) {
        push(InputEvent::pointerDown(p, button), afterFrames);
    }
    void pointerUp(glm::vec2 p, int button = 0, int afterFrames = 0) {
        push(InputEvent::pointerUp(p, button), afterFrames);
    }
    // Down in the next frame, up in the one after, at the same point.
    void click(glm::vec2 p, int button = 0);
    // Down at `from` in the next frame, then one move per frame over `frames` frames to `to`, up there in the
    // frame after the last move.
    void drag(glm::vec2 from, glm::vec2 to, int frames, int button = 0);
    void touchBegan(int id, glm::vec2 p, int afterFrames = 0) {
        push(InputEvent::touchBegan(id, p), afterFrames);
    }
    void touchMoved(int id, glm::vec2 p, int afterFrames = 0) {
        push(InputEvent::touchMoved(id, p), afterFrames);
    }
    void touchEnded(int id, glm::vec2 p, int afterFrames = 0) {
        push(InputEvent::touchEnded(id, p), afterFrames);
    }

    int pending() const { return static_cast<int>(queue_.size()); }
    void clear() { queue_.clear(); }

    void poll(long frame, double realTime, std::vector<InputEvent>& out) override;
    // The frame last polled; "next frame" counts from it.
    void setCurrentFrame(long frame) { frame_ = frame; }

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
