#pragma once

#include <glm/vec2.hpp>

namespace hg::engine {

// A step of the pointer (the mouse, or the first finger down) this frame, in the order it happened, for the
// UI and the immediate-mode GUI to replay.
struct PointerEvent {
    enum class Type { Move, Down, Up };
    Type type = Type::Move;
    glm::vec2 position{0.0f, 0.0f}; // screen pixels, y up
    int button = 0;
};

} // namespace hg::engine
