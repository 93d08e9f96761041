#pragma once

#include <glm/vec2.hpp>

namespace hg::engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// A finger on the screen this frame. An ended touch is reported in the frame it lifts, then dropped.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f, 0.0f};      // screen pixels, y up
    glm::vec2 deltaPosition{0.0f, 0.0f}; // moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

} // namespace hg::engine
