/*
 * Turns shapes and text into soft-edged pixels in one texture, blending each new piece over what
 * is already there. A shape hands fill a rectangle and a coverage function; fill calls that at
 * pixel centres, and Blend mixes the result in, drops pixels off the canvas and turns the rows
 * round. Coverage mostly comes from a signed distance in pixels, negative inside, that edge makes
 * into a ramp one pixel wide. Text skips fill: it gathers the glyphs' coverage in a buffer, then
 * blends the outline and the letters from it. Order matters, as later calls cover earlier ones.
 */
#include "content/classic/ArtPainter.h"

#include "engine/core/Log.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

namespace hg::content {

namespace {

constexpr const char* kFacePath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The bold face, read once; without it the pictures go without their words.
struct Face {
    // The font info points into these bytes and holds no copy, so they must live as long as it
    // does and not be resized after stbtt_InitFont.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ok = false;
};

const Face& face() {
    // A failed read is kept as well: the font is tried once, the message is logged once, and later
    // calls get a Face with ok false.
    static const std::unique_ptr<Face> f = [] {
        auto made = std::make_unique<Face>();
        std::ifstream in(kFacePath, std::ios::binary);
        made->data.assign(std::istreambuf_iterator<char>(in), {});
        // The empty test comes first because stbtt_InitFont reads the header straight from the
        // pointer.
        made->ok = !made->data.empty() && stbtt_InitFont(&made->info, made->data.data(), 0) != 0;
        if (!made->ok) {
            engine::Debug::Logf("Menu art: cannot read the font {}; pictures are drawn without text",
                                kFacePath);
        }
        return made;
    }();
    return *f;
}

// Signed distance to the rounded outline. With half (10, 5), r 2 and a point 10 right of the
// centre, q is (2, -3), the length gives 2, the min gives 0, and taking off r leaves 0: on the
// edge.
float roundRectDistance(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float r) {
    const glm::vec2 q = glm::abs(p - centre) - (half - glm::vec2(r));
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float segmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping t makes points past an end measure to that end, which gives strokes their round
    // caps. When a equals b the length is 0, so t is 0 and the stroke becomes a dot.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

// Distance to coverage: -0.5 or less gives 1, 0 gives 0.5, and 0.5 or more gives 0.
float edge(float distance) {
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

} // namespace

ArtPainter::ArtPainter(const char* name, int width, int height)
    : tex_(std::make_shared<engine::Texture>(name, width, height)) {}

// Source-over blending with colour not multiplied by alpha. The bounds test lets callers draw
// partly off the canvas.
void ArtPainter::Blend(int x, int y, const glm::vec4& colour, float coverage) {
    if (x < 0 || y < 0 || x >= tex_->width || y >= tex_->height || coverage <= 0.0f) {
        return;
    }
    // y 0 is the top for callers but the last row in memory.
    const int row = tex_->height - 1 - y;
    std::uint8_t* px = &tex_->pixels[(static_cast<std::size_t>(row) * tex_->width + x) * 4];
    const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    const float dstA = px[3] / 255.0f;
    const float outA = a + dstA * (1.0f - a);
    for (int c = 0; c < 3; ++c) {
        const float dst = px[c] / 255.0f;
        // The old colour counts by its own alpha, so a clear pixel adds none of its colour, and
        // dividing by outA takes the alpha out again. Half-covered white over opaque black gives
        // 0.5, stored as 128; over a clear pixel it stays full white with alpha 128.
        const float out = outA > 0 ? (colour[c] * a + dst * dstA * (1.0f - a)) / outA : 0.0f;
        px[c] = static_cast<std::uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255.0f));
    }
    px[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
}

template <class Coverage>
void ArtPainter::fill(glm::vec2 lo, glm::vec2 hi, Coverage&& cover, const glm::vec4& colour) {
    // The box grows by a pixel each way so that the soft edge isn't cut off, and is clipped to the
    // canvas. A cover function can therefore be asked about points just outside lo..hi and must
    // answer 0 there.
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1);
    const int x1 = std::min(tex_->width - 1, static_cast<int>(std::ceil(hi.x)) + 1);
    const int y1 = std::min(tex_->height - 1, static_cast<int>(std::ceil(hi.y)) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            Blend(x, y, colour, cover(p));
        }
    }
}

void ArtPainter::RoundRect(glm::vec2 at, glm::vec2 size, float radius, const glm::vec4& top,
                           const glm::vec4& bottom) {
    const glm::vec2 half = size * 0.5f;
    const glm::vec2 centre = at + half;
    // A radius over half the shorter side would turn the inner box negative; capped, the shape
    // ends as a pill or a disc.
    const float r = std::min(radius, std::min(half.x, half.y));
    const int y0 = std::max(0, static_cast<int>(at.y) - 1);
    const int y1 = std::min(tex_->height - 1, static_cast<int>(at.y + size.y) + 1);
    // Painted row by row, because fill takes a single colour and the gradient changes with y.
    for (int y = y0; y <= y1; ++y) {
        const float t =
            size.y > 0 ? std::clamp((static_cast<float>(y) + 0.5f - at.y) / size.y, 0.0f, 1.0f) : 0;
        const glm::vec4 colour = glm::mix(top, bottom, t);
        fill(
            {at.x, static_cast<float>(y)}, {at.x + size.x, static_cast<float>(y)},
            [&](glm::vec2 p) {
                // fill widens its box by a row above and below. Without this test those rows would
                // be blended again, and a translucent colour would come out too strong.
                return p.y < static_cast<float>(y) || p.y > static_cast<float>(y) + 1
                           ? 0.0f
                           : edge(roundRectDistance(p, centre, half, r));
            },
            colour);
    }
}

void ArtPainter::RoundFrame(glm::vec2 at, glm::vec2 size, float radius, float thickness,
                            const glm::vec4& colour) {
    const glm::vec2 half = size * 0.5f;
    const glm::vec2 centre = at + half;
    const float r = std::min(radius, std::min(half.x, half.y));
    fill(
        at, at + size,
        [&](glm::vec2 p) {
            const float d = roundRectDistance(p, centre, half, r);
            // Inside the outer edge and outside the inner one. With thickness 4, d -2 gives 1 for
            // both, while d -6 gives edge(2), which is 0.
            return std::min(edge(d), edge(-d - thickness));
        },
        colour);
}

void ArtPainter::Disc(glm::vec2 centre, float radius, const glm::vec4& colour) {
    fill(
        centre - radius, centre + radius,
        [&](glm::vec2 p) { return edge(glm::distance(p, centre) - radius); }, colour);
}

void ArtPainter::Ring(glm::vec2 centre, float radius, float thickness, const glm::vec4& colour) {
    fill(
        centre - radius, centre + radius,
        [&](glm::vec2 p) {
            // The band lies inwards from `radius`: radius 44 with thickness 5 covers 39 to 44. Arc
            // differs, having `radius` at the middle of its band.
            return edge(std::abs(glm::distance(p, centre) - radius + thickness * 0.5f) - thickness * 0.5f);
        },
        colour);
}

void ArtPainter::Arc(glm::vec2 centre, float radius, float thickness, float fromDegrees, float toDegrees,
                     const glm::vec4& colour) {
    const float from = glm::radians(fromDegrees);
    // An end before the start gives span 0, which leaves a dot at the start.
    const float span = glm::radians(std::max(0.0f, toDegrees - fromDegrees));
    // Screen y runs down, so counter-clockwise on screen turns against the rows.
    auto at = [&](float a) { return centre + radius * glm::vec2(std::cos(a), -std::sin(a)); };
    const glm::vec2 a0 = at(from), a1 = at(from + span);
    const float half = thickness * 0.5f;
    fill(
        centre - (radius + half), centre + (radius + half),
        [&](glm::vec2 p) {
            const glm::vec2 d = p - centre;
            // Angle from the start, counter-clockwise, in 0 to a full turn. The two added turns
            // keep fmod's input positive for starts up to 540 degrees: a start of 90 and a point
            // at 0 give 630, so 270.
            const float turn =
                std::fmod(std::atan2(-d.y, d.x) - from + 4.0f * glm::pi<float>(), 2.0f * glm::pi<float>());
            // Beyond the span the nearer end point counts, which rounds the ends.
            const float dist = turn <= span ? std::abs(glm::length(d) - radius)
                                            : std::min(glm::distance(p, a0), glm::distance(p, a1));
            return edge(dist - half);
        },
        colour);
}

void ArtPainter::Polygon(const std::vector<glm::vec2>& points, const glm::vec4& colour) {
    if (points.size() < 3) {
        return;
    }
    glm::vec2 lo = points[0], hi = points[0];
    for (const glm::vec2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    auto inside = [&](glm::vec2 p) {
        bool in = false;
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const glm::vec2 a = points[i], b = points[j];
            // Counts edges crossed to the right of p. The uneven comparison counts a shared corner
            // once and rejects level edges, so b.y - a.y is never 0 in the division.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
                in = !in;
            }
        }
        return in;
    };
    // Four by four samples a pixel give the edge its softness.
    fill(
        lo, hi,
        [&](glm::vec2 p) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy) {
                for (int sx = 0; sx < 4; ++sx) {
                    // Offsets are -0.375, -0.125, 0.125 and 0.375 of a pixel; 8 hits of 16 give
                    // coverage 0.5.
                    hits += inside(p + glm::vec2((sx - 1.5f) * 0.25f, (sy - 1.5f) * 0.25f)) ? 1 : 0;
                }
            }
            return static_cast<float>(hits) / 16.0f;
        },
        colour);
}

void ArtPainter::line(glm::vec2 a, glm::vec2 b, float thickness, const glm::vec4& colour) {
    const float r = thickness * 0.5f;
    fill(
        glm::min(a, b) - r, glm::max(a, b) + r,
        [&](glm::vec2 p) { return edge(segmentDistance(p, a, b) - r); }, colour);
}

// Must advance exactly as the pen in text does, or centred text shifts. Bytes are taken as code
// points 0 to 255, and the unsigned cast keeps the upper half from going negative.
float ArtPainter::TextWidth(std::string_view s, float size) const {
    const Face& f = face();
    if (!f.ok) {
        return 0;
    }
    const float scale = stbtt_ScaleForPixelHeight(&f.info, size);
    float w = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&f.info, static_cast<unsigned char>(s[i]), &advance, &bearing);
        w += static_cast<float>(advance) * scale;
        if (i + 1 < s.size()) {
            w += static_cast<float>(stbtt_GetCodepointKernAdvance(&f.info, static_cast<unsigned char>(s[i]),
                                                                  static_cast<unsigned char>(s[i + 1]))) *
                 scale;
        }
    }
    return w;
}

void ArtPainter::text(std::string_view s, glm::vec2 centre, float size, const glm::vec4& colour,
                      float outline, const glm::vec4& outlineColour) {
    const Face& f = face();
    if (!f.ok || s.empty()) {
        return;
    }
    const float scale = stbtt_ScaleForPixelHeight(&f.info, size);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f.info, &ascent, &descent, &gap);
    // stb gives descent as a negative number, so half the sum, added downwards, puts the middle of
    // ascent and descent on centre.y.
    const float baseline = centre.y + (static_cast<float>(ascent + descent) * 0.5f) * scale;
    const float startX = centre.x - TextWidth(s, size) * 0.5f;

    // The glyphs' coverage first, so the outline can be laid under all of them at once; only the box the
    // glyphs touch is walked.
    const int w = Width(), h = height();
    std::vector<float> cover(static_cast<std::size_t>(w) * h, 0.0f);
    // The box starts inside out, so maxX stays -1 when no glyph pixel lands on the canvas.
    int minX = w, minY = h, maxX = -1, maxY = -1;
    float pen = startX;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const int c = static_cast<unsigned char>(s[i]);
        int gw = 0, gh = 0, ox = 0, oy = 0;
        // The fraction goes into the glyph's rendering and the whole part into its position: pen
        // 10.3 draws at 10 with shift 0.3, keeping the spacing even.
        const float shift = pen - std::floor(pen);
        unsigned char* bmp =
            stbtt_GetCodepointBitmapSubpixel(&f.info, scale, scale, shift, 0.0f, c, &gw, &gh, &ox, &oy);
        const int bx = static_cast<int>(std::floor(pen)) + ox;
        const int by = static_cast<int>(std::lround(baseline)) + oy;
        for (int y = 0; y < gh; ++y) {
            for (int x = 0; x < gw; ++x) {
                const int tx = bx + x, ty = by + y;
                if (tx >= 0 && ty >= 0 && tx < w && ty < h && bmp[y * gw + x] > 0) {
                    float& v = cover[static_cast<std::size_t>(ty) * w + tx];
                    // The larger value wins where glyphs overlap, so translucent text has no
                    // darker seams.
                    v = std::max(v, bmp[y * gw + x] / 255.0f);
                    minX = std::min(minX, tx);
                    maxX = std::max(maxX, tx);
                    minY = std::min(minY, ty);
                    maxY = std::max(maxY, ty);
                }
            }
        }
        // stb allocates a bitmap per glyph, and the caller frees it.
        stbtt_FreeBitmap(bmp, nullptr);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&f.info, c, &advance, &bearing);
        pen += static_cast<float>(advance) * scale;
        if (i + 1 < s.size()) {
            pen += static_cast<float>(
                       stbtt_GetCodepointKernAdvance(&f.info, c, static_cast<unsigned char>(s[i + 1]))) *
                   scale;
        }
    }
    if (maxX < 0) {
        return;
    }
    const int r = outline > 0 ? static_cast<int>(std::ceil(outline)) : 0;
    const int x0 = std::max(0, minX - r), x1 = std::min(w - 1, maxX + r);
    const int y0 = std::max(0, minY - r), y1 = std::min(h - 1, maxY + r);
    if (r > 0) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                float best = 0;
                // Takes the strongest coverage within r pixels, which spreads the letters
                // outwards. The search stops after a row that reaches 1; its cost grows with the
                // square of r.
                for (int dy = -r; dy <= r && best < 1.0f; ++dy) {
                    for (int dx = -r; dx <= r; ++dx) {
                        const int sx = x + dx, sy = y + dy;
                        if (sx < 0 || sy < 0 || sx >= w || sy >= h || dx * dx + dy * dy > r * r) {
                            continue;
                        }
                        best = std::max(best, cover[static_cast<std::size_t>(sy) * w + sx]);
                    }
                }
                Blend(x, y, outlineColour, best);
            }
        }
    }
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            Blend(x, y, colour, cover[static_cast<std::size_t>(y) * w + x]);
        }
    }
}

void ArtPainter::TextFit(std::string_view s, glm::vec2 centre, float size, float maxWidth,
                         const glm::vec4& colour, float outline) {
    const float wide = TextWidth(s, size);
    // Width grows in step with size, so one division is enough: 300 wide at size 40 with a limit
    // of 200 gives 26.7. The outline shrinks by the same share. Without the font the width is 0
    // and the size stays.
    const float fitted = wide > maxWidth && wide > 0 ? size * maxWidth / wide : size;
    text(s, centre, fitted, colour, outline * fitted / size);
}

} // namespace hg::content
