#pragma once

#include <glm/vec2.hpp>

namespace hg::engine {

// A step of a pointer this frame, in the order it happened, for the UI and the immediate-mode GUI to replay.
// Each finger is a pointer of its own (its finger id); the mouse is kMousePointer. The primary pointer is
// the mouse, or the finger that also acts as the mouse (the first one down).
struct PointerEvent {
    static constexpr int kMousePointer = -1;

    enum class Type { Move, Down, Up };
    Type type = Type::Move;
    glm::vec2 position{0.0f, 0.0f}; // screen pixels, y up
    int button = 0;
    int pointerId = kMousePointer;
    bool primary = true;
};

} // namespace hg::engine
