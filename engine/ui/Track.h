#pragma once

#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>

namespace hg::engine {

// The line a slider or scrollbar moves along: one axis of a screen rectangle, measured from the end the
// value grows from.
struct Track {
    float start = 0;
    float length = 0;
    int axis = 0; // 0 horizontal, 1 vertical
    bool reversed = false;

    Track(const Rect& r, bool vertical, bool rev)
        : start(vertical ? r.y : r.x), length(vertical ? r.height : r.width), axis(vertical ? 1 : 0),
          reversed(rev) {}

    // Screen pixels from the growing end to the point.
    float Along(glm::vec2 screen) const {
        return reversed ? start + length - screen[axis] : screen[axis] - start;
    }
    // Anchors in the parent for a span [from, to] of 0..1 along the track.
    void Anchors(float from, float to, glm::vec2& anchorMin, glm::vec2& anchorMax) const {
        if (reversed) {
            const float f = 1 - to;
            to = 1 - from;
            from = f;
        }
        anchorMin = axis == 0 ? glm::vec2(from, 0.0f) : glm::vec2(0.0f, from);
        anchorMax = axis == 0 ? glm::vec2(to, 1.0f) : glm::vec2(1.0f, to);
    }
};

} // namespace hg::engine
