/*
 * Describes each icon as a yes-or-no test on a point in a square from -1 to 1 with y upwards, and
 * turns that test into pixels by counting sample hits. shapeOf picks the test, drawCoverage
 * samples it and textureOf puts the result into the alpha of a white texture. makeIcon draws
 * single icons while no cache folder is set; with one, it cuts them out of the block loadIcons
 * reads or draws, under the name iconsKey gives. Set the folder before the first makeIcon call,
 * because finished textures are kept and the block is loaded once.
 */
#include "content/ui/Icons.h"

#include "content/ui/IconCache.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <numbers>
#include <span>
#include <vector>

namespace hg::content {

namespace {

using glm::vec2;
using Shape = std::function<bool(vec2)>;

// Pixels per side, and samples per pixel each way for smooth edges.
constexpr int kSize = 96;
// Four each way makes 16 samples a pixel, so an edge has 17 possible levels of coverage.
constexpr int kSamples = 4;

bool disc(vec2 p, vec2 c, float r) {
    return glm::length(p - c) <= r;
}

// The width is centred on the radius: r 0.33 with width 0.14 covers distances from 0.26 to 0.40.
bool ring(vec2 p, vec2 c, float r, float width) {
    const float d = glm::length(p - c);
    return d <= r + width * 0.5f && d >= r - width * 0.5f;
}

// `half` is measured from the centre, so {0.17, 0.22} is a box 0.34 wide and 0.44 high.
bool box(vec2 p, vec2 c, vec2 half) {
    const vec2 d = glm::abs(p - c);
    return d.x <= half.x && d.y <= half.y;
}

// A thick line with round ends.
bool capsule(vec2 p, vec2 a, vec2 b, float r) {
    // Most samples lie well clear of any one stroke; the margin keeps the cut-off from deciding a pixel.
    const float reach = r * 1.01f + 1e-3f;
    if (p.x < std::min(a.x, b.x) - reach || p.x > std::max(a.x, b.x) + reach ||
        p.y < std::min(a.y, b.y) - reach || p.y > std::max(a.y, b.y) + reach) {
        return false;
    }
    const vec2 ab = b - a;
    // The nearest point of the segment: t is p projected onto it, and the clamp to its ends is
    // what makes them round. a and b must differ, since the squared length is the divisor.
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab)) <= r;
}

// Neighbouring points are joined by capsules, whose round ends close the corners; fewer than two
// points draw nothing.
bool polyline(vec2 p, std::initializer_list<vec2> points, float r) {
    const vec2* prev = nullptr;
    for (const vec2& q : points) {
        if (prev && capsule(p, *prev, q, r)) {
            return true;
        }
        prev = &q;
    }
    return false;
}

// Even-odd rule, so concave outlines (the star) work too. A span, so that the outlines written in place
// at each of the many samples cost no allocation.
bool polygon(vec2 p, std::span<const vec2> v) {
    bool inside = false;
    // j trails i and starts at the last point, so the edge that closes the outline is tested
    // without repeating the first point.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        // An edge counts when its ends lie on different sides of p.y and it crosses to the right
        // of p. The first test also skips level edges, which would divide by zero, and its strict
        // comparison keeps a corner at exactly p.y from being counted wrongly for the two edges
        // that share it.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
            inside = !inside;
        }
    }
    return inside;
}

// Views the braced list's own array, which lives until the call is over, so nothing is copied.
bool polygon(vec2 p, std::initializer_list<vec2> v) {
    return polygon(p, std::span<const vec2>(v.begin(), v.size()));
}

// Degrees of p around c, 0 to the right, counter-clockwise.
float angleOf(vec2 p, vec2 c) {
    return std::atan2(p.y - c.y, p.x - c.x) * 180.0f / std::numbers::pi_v<float>;
}

bool speaker(vec2 p) {
    return box(p, {-0.55f, 0.0f}, {0.17f, 0.22f}) ||
           polygon(p, {{-0.4f, 0.22f}, {-0.05f, 0.58f}, {-0.05f, -0.58f}, {-0.4f, -0.22f}});
}

bool note(vec2 p) {
    return disc(p, {-0.32f, -0.5f}, 0.22f) || disc(p, {0.43f, -0.35f}, 0.22f) ||
           capsule(p, {-0.13f, -0.5f}, {-0.13f, 0.55f}, 0.07f) ||
           capsule(p, {0.62f, -0.35f}, {0.62f, 0.7f}, 0.07f) ||
           capsule(p, {-0.13f, 0.55f}, {0.62f, 0.7f}, 0.11f);
}

// The order of the tests matters: the hole is refused before the larger disc around it would
// accept it.
bool gear(vec2 p) {
    if (disc(p, {0, 0}, 0.22f)) {
        return false;
    }
    if (disc(p, {0, 0}, 0.56f)) {
        return true;
    }
    // Eight teeth: the point turned back onto the nearest tooth's axis.
    const float a = std::atan2(p.y, p.x);
    // Eight teeth stand 45 degrees apart. A point at 50 degrees is nearest the tooth at 45, so it
    // is turned to 5 degrees and tested against one tooth lying along the x axis. That tooth runs
    // from 0.46 to 0.86 and so overlaps the disc of 0.56 without a gap.
    const float step = std::numbers::pi_v<float> / 4.0f;
    const float nearest = std::round(a / step) * step;
    const float r = glm::length(p);
    const vec2 local{r * std::cos(a - nearest), r * std::sin(a - nearest)};
    return box(local, {0.66f, 0.0f}, {0.2f, 0.13f});
}

// The outline once, not at every sample.
const std::array<vec2, 10>& starOutline() {
    static const std::array<vec2, 10> v = [] {
        std::array<vec2, 10> out{};
        for (int i = 0; i < 10; ++i) {
            // Points go round from the top in steps of 36 degrees, tips and notches in turn: i = 0
            // is a tip at 90 degrees with radius 0.85, i = 1 a notch at 126 degrees with radius
            // 0.36. The whole star sits 0.05 lower than the centre.
            const float a = std::numbers::pi_v<float> * (0.5f + 0.2f * static_cast<float>(i));
            const float r = i % 2 == 0 ? 0.85f : 0.36f;
            out[static_cast<std::size_t>(i)] = {r * std::cos(a), r * std::sin(a) - 0.05f};
        }
        return out;
    }();
    return v;
}

bool star(vec2 p) {
    return polygon(p, starOutline());
}

// The test for one icon, in the -1 to 1 square. A new enumerator needs a case here, or it is drawn
// as an empty picture.
Shape shapeOf(Icon icon) {
    switch (icon) {
    case Icon::Gear:
        return gear;
    case Icon::Back:
        return [](vec2 p) {
            return polyline(p, {{-0.05f, 0.5f}, {-0.6f, 0.0f}, {-0.05f, -0.5f}}, 0.12f) ||
                   capsule(p, {-0.6f, 0.0f}, {0.6f, 0.0f}, 0.12f);
        };
    case Icon::ArrowLeft:
        return [](vec2 p) { return polyline(p, {{0.25f, 0.62f}, {-0.32f, 0.0f}, {0.25f, -0.62f}}, 0.16f); };
    case Icon::ArrowRight:
        return [](vec2 p) { return polyline(p, {{-0.25f, 0.62f}, {0.32f, 0.0f}, {-0.25f, -0.62f}}, 0.16f); };
    case Icon::Lock:
        return [](vec2 p) {
            // The upper half of a ring carried on by two straight legs of the same 0.14 width. The
            // legs reach down to y 0 and the body up to y 0.12, so they overlap.
            const bool shackle = (ring(p, {0, 0.18f}, 0.33f, 0.14f) && p.y >= 0.18f) ||
                                 box(p, {-0.33f, 0.1f}, {0.07f, 0.1f}) ||
                                 box(p, {0.33f, 0.1f}, {0.07f, 0.1f});
            const bool body = box(p, {0, -0.3f}, {0.55f, 0.42f});
            const bool keyhole = disc(p, {0, -0.2f}, 0.11f) || box(p, {0, -0.38f}, {0.045f, 0.16f});
            return shackle || (body && !keyhole);
        };
    case Icon::Play:
        return [](vec2 p) { return polygon(p, {{-0.4f, 0.62f}, {0.68f, 0.0f}, {-0.4f, -0.62f}}); };
    case Icon::SoundOn:
        return [](vec2 p) {
            const float a = angleOf(p, {-0.05f, 0.0f});
            // The arcs are centred on the speaker's mouth and kept to 50 degrees either side of
            // straight right.
            const bool waves = std::abs(a) < 50.0f &&
                               (ring(p, {-0.05f, 0}, 0.36f, 0.11f) || ring(p, {-0.05f, 0}, 0.64f, 0.11f));
            return speaker(p) || waves;
        };
    case Icon::SoundOff:
        return [](vec2 p) {
            return speaker(p) || capsule(p, {0.2f, 0.3f}, {0.75f, -0.3f}, 0.09f) ||
                   capsule(p, {0.2f, -0.3f}, {0.75f, 0.3f}, 0.09f);
        };
    case Icon::MusicOn:
        return note;
    case Icon::MusicOff:
        return [](vec2 p) {
            // Both strokes follow one line; the wider one clears the note for 0.11 on each side of
            // the slash, so the slash stays readable where it crosses the note.
            const bool slash = capsule(p, {-0.75f, 0.75f}, {0.75f, -0.75f}, 0.09f);
            const bool gap = capsule(p, {-0.75f, 0.75f}, {0.75f, -0.75f}, 0.2f);
            return slash || (note(p) && !gap);
        };
    case Icon::Video:
        return [](vec2 p) {
            return box(p, {-0.18f, 0.0f}, {0.5f, 0.36f}) ||
                   polygon(p, {{0.3f, 0.0f}, {0.82f, 0.38f}, {0.82f, -0.38f}});
        };
    case Icon::Star:
        return star;
    case Icon::Shield:
        return [](vec2 p) {
            const bool shield = polygon(
                p, {{0, 0.82f}, {0.66f, 0.56f}, {0.6f, -0.1f}, {0, -0.82f}, {-0.6f, -0.1f}, {-0.66f, 0.56f}});
            // The tick is cut out of the shield and shows as transparent.
            return shield && !polyline(p, {{-0.3f, 0.02f}, {-0.06f, -0.24f}, {0.34f, 0.3f}}, 0.09f);
        };
    case Icon::More:
        return [](vec2 p) {
            // Four squares, each 0.48 wide with its centre 0.35 from the axes, which leaves a gap
            // of 0.22 between them.
            for (float x : {-0.35f, 0.35f}) {
                for (float y : {-0.35f, 0.35f}) {
                    if (box(p, {x, y}, {0.24f, 0.24f})) {
                        return true;
                    }
                }
            }
            return false;
        };
    case Icon::Power:
        return [](vec2 p) {
            // Leaves the ring open for 35 degrees on each side of straight up, where the stroke
            // goes. The jump of the angle from 180 to -180 does no harm, as both are far from 90.
            const bool arc =
                ring(p, {0, -0.05f}, 0.55f, 0.15f) && std::abs(angleOf(p, {0, -0.05f}) - 90.0f) > 35.0f;
            return arc || capsule(p, {0, 0.05f}, {0, 0.75f}, 0.09f);
        };
    case Icon::Check:
        return [](vec2 p) { return polyline(p, {{-0.6f, 0.02f}, {-0.18f, -0.42f}, {0.62f, 0.45f}}, 0.14f); };
    case Icon::Crosshair:
        return [](vec2 p) {
            return ring(p, {0, 0}, 0.52f, 0.1f) || disc(p, {0, 0}, 0.07f) ||
                   capsule(p, {0.28f, 0}, {0.85f, 0}, 0.05f) || capsule(p, {-0.28f, 0}, {-0.85f, 0}, 0.05f) ||
                   capsule(p, {0, 0.28f}, {0, 0.85f}, 0.05f) || capsule(p, {0, -0.28f}, {0, -0.85f}, 0.05f);
        };
    case Icon::Close:
        return [](vec2 p) {
            return capsule(p, {-0.5f, 0.5f}, {0.5f, -0.5f}, 0.14f) ||
                   capsule(p, {-0.5f, -0.5f}, {0.5f, 0.5f}, 0.14f);
        };
    case Icon::Bullet:
        return [](vec2 p) {
            const bool casing = box(p, {0, -0.35f}, {0.24f, 0.42f});
            const bool rim = box(p, {0, -0.78f}, {0.28f, 0.06f});
            const bool head = (disc(p, {0, 0.2f}, 0.24f) && p.y >= 0.2f) ||
                              box(p, {0, 0.13f}, {0.24f, 0.07f}) ||
                              polygon(p, {{-0.24f, 0.2f}, {0.24f, 0.2f}, {0, 0.85f}});
            // The thin box cuts a groove across the casing from y -0.01 to 0.05, just under the
            // head.
            return rim || head || (casing && !box(p, {0, 0.02f}, {0.3f, 0.03f}));
        };
    case Icon::Tip:
        return [](vec2 p) {
            // A light bulb: the glass, the neck and the base.
            return disc(p, {0, 0.2f}, 0.5f) ||
                   polygon(p, {{-0.28f, -0.2f}, {0.28f, -0.2f}, {0.2f, -0.45f}, {-0.2f, -0.45f}}) ||
                   box(p, {0, -0.58f}, {0.2f, 0.06f}) || box(p, {0, -0.74f}, {0.14f, 0.06f});
        };
    case Icon::Restart:
        return [](vec2 p) {
            // Three quarters of a circle, the arrow head at its open end.
            const float a = angleOf(p, {0, 0});
            // Angles from 20 to 80 degrees are left out of the ring, and the triangle fills that
            // opening.
            const bool arc = ring(p, {0, 0}, 0.52f, 0.15f) && !(a > 20.0f && a < 80.0f);
            return arc || polygon(p, {{0.2f, 0.62f}, {0.72f, 0.78f}, {0.6f, 0.22f}});
        };
    case Icon::Home:
        return [](vec2 p) {
            const bool roof = polygon(p, {{-0.78f, 0.05f}, {0.0f, 0.75f}, {0.78f, 0.05f}});
            // The walls end at y 0.05, where the roof begins, and the door shares their lower edge
            // at -0.71, so it is open at the bottom.
            const bool walls = box(p, {0, -0.33f}, {0.5f, 0.38f});
            const bool door = box(p, {0, -0.46f}, {0.14f, 0.25f});
            return roof || (walls && !door);
        };
    case Icon::Pause:
        return [](vec2 p) {
            return box(p, {-0.25f, 0}, {0.13f, 0.55f}) || box(p, {0.25f, 0}, {0.13f, 0.55f});
        };
    }
    // Reached for a value that matches no case: a shape without any points, which gives a fully
    // transparent icon.
    return [](vec2) { return false; };
}

// Counts on Pause being the last enumerator and on the values running from 0 without gaps; an icon
// added after Pause would be left out of the planes and the key.
constexpr int kIconCount = static_cast<int>(Icon::Pause) + 1;
// 96 x 96 = 9216 bytes an icon, one byte for each pixel.
constexpr std::size_t kPlaneBytes = static_cast<std::size_t>(kSize) * kSize;
// Bumped whenever a shape or the way the icons are drawn changes; the key's samples of each shape catch most
// changes even without it.
constexpr std::uint32_t kDrawVersion = 1;

// The share of each pixel inside the icon, bottom row first.
void drawCoverage(Icon icon, std::uint8_t* out) {
    // Fetched once for the icon, so the switch is not run again for all of its samples.
    const Shape inside = shapeOf(icon);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit in the middle of their sub-cells, at 0.125, 0.375, 0.625 and
                    // 0.875 of the pixel. Dividing by kSize gives 0 to 1, which the test below
                    // stretches to -1 to 1.
                    const vec2 p{(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / kSize,
                                 (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) /
                                     kSize};
                    hits += inside(p * 2.0f - 1.0f) ? 1 : 0;
                }
            }
            // Whole-number scaling: 16 hits give 255, 8 hits give 127 and none gives 0.
            out[y * kSize + x] = static_cast<std::uint8_t>(255 * hits / (kSamples * kSamples));
        }
    }
}

// `coverage` must hold kPlaneBytes bytes. The colour is white even where alpha is 0, so tinting
// gives one even colour and the shape lives in alpha alone.
engine::TextureRef textureOf(const std::uint8_t* coverage) {
    auto t = std::make_shared<engine::Texture>("Icon", kSize, kSize);
    for (std::size_t i = 0; i < kPlaneBytes; ++i) {
        t->pixels[i * 4] = t->pixels[i * 4 + 1] = t->pixels[i * 4 + 2] = 255;
        t->pixels[i * 4 + 3] = coverage[i];
    }
    return t;
}

// A static inside a function is made on first use, so the folder can be set from other start-up
// code whatever the order of initialisation.
std::filesystem::path& cacheFolder() {
    static std::filesystem::path folder;
    return folder;
}

} // namespace

void setIconCacheFolder(std::filesystem::path folder) {
    cacheFolder() = std::move(folder);
}

// Hashes the drawing constants first and then what each shape looks like, so an edited shape
// usually gets a new key, and with it a new cache file, by itself.
std::uint64_t iconsKey() {
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::uint32_t v) {
        // Bytes are taken by shifting, lowest first, so the key does not depend on the machine's
        // byte order.
        for (int i = 0; i < 4; ++i) {
            h = (h ^ ((v >> (8 * i)) & 0xff)) * 1099511628211ull;
        }
    };
    for (const int v : {static_cast<int>(kDrawVersion), kSize, kSamples, kIconCount}) {
        mix(static_cast<std::uint32_t>(v));
    }
    // A coarse grid of each shape, off the pixels' sample points.
    constexpr int kGrid = 16;
    for (int i = 0; i < kIconCount; ++i) {
        const Shape inside = shapeOf(static_cast<Icon>(i));
        std::uint32_t bits = 0;
        for (int k = 0; k < kGrid * kGrid; ++k) {
            // k runs along the rows: k = 17 is column 1 of row 1.
            const vec2 p{(static_cast<float>(k % kGrid) + 0.37f) / kGrid,
                         (static_cast<float>(k / kGrid) + 0.61f) / kGrid};
            bits = (bits << 1) | (inside(p * 2.0f - 1.0f) ? 1u : 0u);
            // 32 answers fill one word, so the 256 points of a shape are mixed in as 8 words.
            // `bits` needs no reset, because 32 further shifts push the old answers out.
            if (k % 32 == 31) {
                mix(bits);
            }
        }
    }
    return h;
}

std::vector<std::uint8_t> drawIcons() {
    std::vector<std::uint8_t> planes(kPlaneBytes * kIconCount);
    for (int i = 0; i < kIconCount; ++i) {
        // Plane i starts at i * kPlaneBytes; makeIcon finds an icon by the same sum, so the two
        // must change together.
        drawCoverage(static_cast<Icon>(i), planes.data() + kPlaneBytes * static_cast<std::size_t>(i));
    }
    return planes;
}

std::vector<std::uint8_t> loadIcons(const std::filesystem::path& folder) {
    const IconCache cache(folder, iconsKey(), kPlaneBytes * kIconCount);
    if (auto kept = cache.Read()) {
        return std::move(*kept);
    }
    auto planes = drawIcons();
    // The result is not used: if the file could not be kept, the icons are still returned and the
    // next run draws them again.
    cache.Write(planes);
    return planes;
}

engine::TextureRef makeIcon(Icon icon) {
    static std::map<Icon, engine::TextureRef> made;
    // Looking up a new icon inserts an empty entry, and t refers to that entry, so assigning to t
    // below is what stores the texture.
    auto& t = made[icon];
    if (t) {
        return t;
    }
    // Without a folder just the requested icon is drawn, which spares the work for the other 22.
    if (cacheFolder().empty()) {
        std::vector<std::uint8_t> coverage(kPlaneBytes);
        drawCoverage(icon, coverage.data());
        t = textureOf(coverage.data());
    } else {
        // The first icon asked for brings them all, from the cache or drawn once and kept there.
        static const std::vector<std::uint8_t> planes = loadIcons(cacheFolder());
        t = textureOf(planes.data() + kPlaneBytes * static_cast<std::size_t>(icon));
    }
    return t;
}

} // namespace hg::content
