#pragma once

#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string_view>
#include <vector>

namespace hg::content {

// Paints the classic menus' pictures into a texture: shapes with soft edges blended over what is there, and
// text in the bold UI face. Coordinates are pixels from the top left, y down (the texture's rows run from
// the bottom up; the painter turns them round).
class ArtPainter {
public:
    ArtPainter(const char* name, int width, int height);

    engine::TextureRef texture() const { return tex_; }
    int Width() const { return tex_->width; }
    int height() const { return tex_->height; }

    // Top to bottom gradient over a rounded rectangle; `radius` 0 for square corners.
    void RoundRect(glm::vec2 at, glm::vec2 size, float radius, const glm::vec4& top, const glm::vec4& bottom);
    void RoundRect(glm::vec2 at, glm::vec2 size, float radius, const glm::vec4& colour) {
        RoundRect(at, size, radius, colour, colour);
    }
    // The outline only, `thickness` pixels wide, inside the rectangle.
    void RoundFrame(glm::vec2 at, glm::vec2 size, float radius, float thickness, const glm::vec4& colour);
    void Disc(glm::vec2 centre, float radius, const glm::vec4& colour);
    void Ring(glm::vec2 centre, float radius, float thickness, const glm::vec4& colour);
    // Part of a ring, centred on `radius`, with round ends: from `fromDegrees` counter-clockwise (on screen,
    // 0 to the right) to `toDegrees`.
    void Arc(glm::vec2 centre, float radius, float thickness, float fromDegrees, float toDegrees,
             const glm::vec4& colour);
    // A filled polygon of any shape (even-odd rule).
    void Polygon(const std::vector<glm::vec2>& points, const glm::vec4& colour);
    // A straight stroke with round ends.
    void line(glm::vec2 a, glm::vec2 b, float thickness, const glm::vec4& colour);
    // Text of `size` pixels per line, centred on `centre`, with a dark outline of `outline` pixels.
    void text(std::string_view s, glm::vec2 centre, float size, const glm::vec4& colour, float outline = 0.0f,
              const glm::vec4& outlineColour = {0.05f, 0.04f, 0.02f, 0.85f});
    // Width of the text at that size, in pixels.
    float TextWidth(std::string_view s, float size) const;
    // Text shrunk, when needed, to fit `maxWidth`.
    void TextFit(std::string_view s, glm::vec2 centre, float size, float maxWidth, const glm::vec4& colour,
                 float outline = 0.0f);

    // Blends `colour` over pixel (x, y) with the given coverage 0..1.
    void Blend(int x, int y, const glm::vec4& colour, float coverage);

private:
    template <class Coverage>
    void fill(glm::vec2 lo, glm::vec2 hi, Coverage&& cover, const glm::vec4& colour);

    engine::TextureRef tex_;
};

} // namespace hg::content
