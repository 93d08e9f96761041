#pragma once

#include <glm/vec2.hpp>

namespace hg::engine {

// An axis-aligned rectangle: x, y of its minimum corner, width, height. The immediate-mode GUI measures from
// the top left of the screen (y down); canvases and screen points measure from the bottom left (y up).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    glm::vec2 position() const { return {x, y}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included on the minimum side only, so two rectangles that touch never both hold a point.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace hg::engine
