/*
 * Builds the landscape's ground: a grid of heights from seeded waves, then meshes coloured by
 * height, pattern and slope. makeHeightGrid comes first, since the meshes, the baked light and the
 * colour samples all read its grid. The ground can be meshed whole, or in pieces that draw their
 * normals and lit colours from a GroundSamples, which fills itself in as samples are asked for.
 * keptGroundSamples holds a few of these between builds, so an identical ground skips that work.
 * Heights, light and samples share one index, row * columns + column, with rows running along z.
 */
#include "content/assets/Terrain.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

namespace hg::content {

namespace {

// A few waves of seeded phase: smooth, repeatable and cheap.
float waves(float x, float z, unsigned seed, float scale) {
    // Each octave's term lies in 0..1 and the total is divided by the sum of amplitudes (1 + 0.5 +
    // 0.25 + 0.125 = 1.875), so the result stays in 0..1 whatever the seed. Callers rely on that
    // range.
    float h = 0.0f;
    float amplitude = 1.0f;
    float frequency = 1.0f / scale;
    float sum = 0.0f;
    for (int octave = 0; octave < 4; ++octave) {
        // The seed only shifts the phases, by 0 to 6.282 radians, about one full turn. The
        // arithmetic is unsigned, so a large seed wraps in a defined way and gives the same ground
        // each time.
        const float p =
            static_cast<float>((seed * 7919u + static_cast<unsigned>(octave) * 104729u) % 6283u) / 1000.0f;
        const float q =
            static_cast<float>((seed * 6271u + static_cast<unsigned>(octave) * 15485863u) % 6283u) / 1000.0f;
        h += amplitude * (std::sin(x * frequency + p) * std::cos(z * frequency * 1.3f + q) + 1.0f) * 0.5f;
        sum += amplitude;
        amplitude *= 0.5f;
        frequency *= 2.1f;
    }
    return h / sum;
}

// Height at a world position, from 0 to hillHeight. The distance is taken from the world origin,
// so the flat field is a circle round it.
float profile(const TerrainShape& s, float x, float z) {
    const float r = std::sqrt(x * x + z * z);
    // Flat field, then a rise over 50 m into the surroundings.
    const float rise = glm::smoothstep(s.flatRadius, s.flatRadius + 50.0f, r);
    // Inside the flat radius the height is exactly 0, not merely small, and the waves are not
    // worked out at all.
    if (rise <= 0.0f) {
        return 0.0f;
    }
    float h = 0.0f;
    switch (s.style) {
    case TerrainStyle::RollingHills:
        h = waves(x, z, s.seed, 40.0f);
        break;
    case TerrainStyle::SnowPeaks:
        // Sharper ridges: the waves squared and raised.
        h = std::pow(waves(x, z, s.seed, 35.0f), 1.8f) * 1.4f;
        break;
    case TerrainStyle::Dunes:
        // Long parallel crests with a little wander.
        h = 0.5f + 0.5f * std::sin(x / 18.0f + 2.0f * waves(x, z, s.seed, 60.0f));
        break;
    }
    // The cap matters for the snow peaks, whose factor of 1.4 carries them past 1 once the waves
    // exceed about 0.83; those summits are cut level at hillHeight.
    return rise * std::min(h, 1.0f) * s.hillHeight;
}

} // namespace

// Turns the world position into grid units, finds the cell holding it, then blends along x on the
// cell's two rows and along z between them.
float HeightGrid::HeightAt(float x, float z) const {
    const float fx = (x - origin.x) / cellSize;
    const float fz = (z - origin.z) / cellSize;
    if (columns < 2 || rows < 2 || fx < 0 || fz < 0 || fx > static_cast<float>(columns - 1) ||
        fz > static_cast<float>(rows - 1)) {
        return 0.0f;
    }
    // A point exactly on the far edge belongs to the last cell. With 129 columns, fx = 128 gives c
    // = 127 and u = 1, so c + 1 stays inside the grid.
    const int c = std::min(static_cast<int>(fx), columns - 2);
    const int r = std::min(static_cast<int>(fz), rows - 2);
    const float u = fx - static_cast<float>(c);
    const float v = fz - static_cast<float>(r);
    const float a = glm::mix(At(c, r), At(c + 1, r), u);
    const float b = glm::mix(At(c, r + 1), At(c + 1, r + 1), u);
    return origin.y + glm::mix(a, b, v);
}

// One more sample than cells each way, centred on the world origin. With 128 cells of 3 m there
// are 129 samples a side, running from -192 to 192, and sample 64 falls on 0.
HeightGrid makeHeightGrid(const TerrainShape& shape) {
    HeightGrid g;
    g.columns = shape.cells + 1;
    g.rows = shape.cells + 1;
    g.cellSize = shape.cellSize;
    const float half = static_cast<float>(shape.cells) * shape.cellSize * 0.5f;
    g.origin = {-half, 0.0f, -half};
    g.heights.resize(static_cast<std::size_t>(g.columns * g.rows));
    for (int r = 0; r < g.rows; ++r) {
        for (int c = 0; c < g.columns; ++c) {
            const float x = g.origin.x + static_cast<float>(c) * g.cellSize;
            const float z = g.origin.z + static_cast<float>(r) * g.cellSize;
            g.heights[static_cast<std::size_t>(r * g.columns + c)] = profile(shape, x, z);
        }
    }
    return g;
}

namespace {

// Starts just above zero because groundColour divides by the result; a wholly flat grid then gives
// 0 / 0.001 = 0, the low colour.
float topOf(const HeightGrid& grid) {
    float top = 1e-3f;
    for (float h : grid.heights) {
        top = std::max(top, h);
    }
    return top;
}

// The ground's normal at a sample, from its neighbours.
glm::vec3 gridNormal(const HeightGrid& g, int c, int r) {
    // At the border the missing neighbour is replaced by the sample itself, and the divisor
    // shrinks from two cells to one to match, so edge slopes keep their true size. The grid needs
    // at least two samples each way, or the divisor is zero.
    const int c0 = std::max(c - 1, 0), c1 = std::min(c + 1, g.columns - 1);
    const int r0 = std::max(r - 1, 0), r1 = std::min(r + 1, g.rows - 1);
    const float dx = (g.At(c1, r) - g.At(c0, r)) / (static_cast<float>(c1 - c0) * g.cellSize);
    const float dz = (g.At(c, r1) - g.At(c, r0)) / (static_cast<float>(r1 - r0) * g.cellSize);
    return glm::normalize(glm::vec3(-dx, 1.0f, -dz));
}

// The colour of the ground at sample (c, r): from low to high with its height, then painted.
glm::vec4 groundColour(const HeightGrid& g, int c, int r, const glm::vec4& low, const glm::vec4& high,
                       float top, const GroundPaint& paint) {
    const float h = g.At(c, r);
    // The square root brings the high colour in early: a sample at a quarter of the top height is
    // already halfway between low and high.
    glm::vec4 colour = glm::mix(low, high, std::sqrt(std::max(h, 0.0f) / top));
    const float x = g.origin.x + static_cast<float>(c) * g.cellSize;
    const float z = g.origin.z + static_cast<float>(r) * g.cellSize;
    float k = 0.0f;
    if (paint.patches != 0.0f) {
        // Stretches the waves from 0..1 to -1..1, so patches both lighten and darken. The pattern
        // seeds here and below are fixed, so the paint does not change with the terrain's own
        // seed.
        k += paint.patches * (2.0f * waves(x, z, 101u, 45.0f) - 1.0f);
    }
    if (paint.streaks != 0.0f) {
        // Long crests across the ground, wandering a little and fading in and out.
        const float a = glm::radians(paint.streakAngle);
        // Distance measured at right angles to the streaks. At an angle of 0 this is just z, so
        // the crests run along x; they repeat about every 57 m, before the waves bend them.
        const float across = -x * std::sin(a) + z * std::cos(a);
        const float crest = std::sin(across / 9.0f + 3.0f * waves(x, z, 211u, 70.0f));
        k += paint.streaks * crest * waves(x, z, 307u, 60.0f);
    }
    glm::vec3 rgb(colour);
    // Lightening scales the colour while darkening blends toward the shade: k = 0.2 multiplies by
    // 1.2, and k = -0.2 goes a fifth of the way to shade. The blend stops at the shade itself,
    // however far below -1 k falls.
    rgb = k >= 0.0f ? rgb * (1.0f + k) : glm::mix(rgb, glm::vec3(paint.shade), std::min(-k, 1.0f));
    if (paint.slopeTint > 0.0f) {
        // Reaches 1 once the normal's y drops to 0.8, a slope of about 37 degrees. A 20 degree
        // slope gives roughly 0.3, which slopeTint then scales.
        const float steep = std::clamp((1.0f - gridNormal(g, c, r).y) * 5.0f, 0.0f, 1.0f);
        rgb = glm::mix(rgb, glm::vec3(paint.slope), steep * paint.slopeTint);
    }
    return {glm::clamp(rgb, 0.0f, 1.0f), colour.a};
}

} // namespace

engine::MeshRef makeTerrainMesh(const HeightGrid& grid, const glm::vec4& low, const glm::vec4& high,
                                const GroundPaint& paint) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Terrain";
    const float top = topOf(grid);
    // Vertices go in row by row, the same order as the heights, because the triangles below find
    // them by r * columns + c.
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            const float h = grid.At(c, r);
            // In the collider's space: the first sample at the object's origin.
            mesh->vertices.push_back(
                {static_cast<float>(c) * grid.cellSize, h, static_cast<float>(r) * grid.cellSize});
            mesh->colors.push_back(groundColour(grid, c, r, low, high, top, paint));
        }
    }
    for (int r = 0; r + 1 < grid.rows; ++r) {
        for (int c = 0; c + 1 < grid.columns; ++c) {
            const auto i = static_cast<std::uint32_t>(r * grid.columns + c);
            const auto right = i + 1;
            const auto up = i + static_cast<std::uint32_t>(grid.columns);
            // Clockwise seen from above in the game's left-handed axes (+X right, +Z forward).
            mesh->triangles.insert(mesh->triangles.end(), {i, up, right, right, up, up + 1});
        }
    }
    // Has to follow the triangles, since the normals are worked out from the finished faces.
    mesh->RecalculateNormals();
    return mesh;
}

// Starts from full light and lets each occluder take some away, so overlapping ones add up until
// the floor is reached.
std::vector<float> bakeGroundLight(const HeightGrid& grid, const std::vector<GroundOccluder>& occluders) {
    std::vector<float> light(grid.heights.size(), 1.0f);
    for (const GroundOccluder& o : occluders) {
        // The small minimum keeps the fade's outer edge above its inner one when the radius is 0.
        const float reach = std::max(o.radius, 0.01f) * 2.0f;
        // Only the samples within reach.
        const int c0 =
            std::max(0, static_cast<int>(std::floor((o.at.x - reach - grid.origin.x) / grid.cellSize)));
        const int c1 = std::min(
            grid.columns - 1, static_cast<int>(std::ceil((o.at.x + reach - grid.origin.x) / grid.cellSize)));
        const int r0 =
            std::max(0, static_cast<int>(std::floor((o.at.y - reach - grid.origin.z) / grid.cellSize)));
        const int r1 = std::min(
            grid.rows - 1, static_cast<int>(std::ceil((o.at.y + reach - grid.origin.z) / grid.cellSize)));
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                const glm::vec2 p{grid.origin.x + static_cast<float>(c) * grid.cellSize,
                                  grid.origin.z + static_cast<float>(r) * grid.cellSize};
                const float d = glm::distance(p, o.at);
                // Full strength within half the radius, fading to nothing at twice the radius.
                // With radius 2 and strength 0.35, a sample 1 m away loses 0.35, one at 2.5 m
                // loses 0.175 and one at 4 m loses nothing.
                const float k = o.strength * (1.0f - glm::smoothstep(o.radius * 0.5f, reach, d));
                float& l = light[static_cast<std::size_t>(r * grid.columns + c)];
                // Two occluders of 0.35 on one sample would leave 0.3, which is held at 0.55. A
                // negative strength counts as 0, so nothing brightens the ground past 1.
                l = std::max(0.55f, l - std::max(k, 0.0f));
            }
        }
    }
    return light;
}

// The top height is taken once over the whole grid, so pieces cut from it agree on colour wherever
// they meet.
GroundSamples::GroundSamples(const HeightGrid& grid, const glm::vec4& low, const glm::vec4& high,
                             const std::vector<float>& light, const GroundPaint& paint)
    : grid_(grid), low_(low), high_(high), light_(light), paint_(paint), top_(topOf(grid)),
      samples_(static_cast<std::size_t>(std::max(grid.columns, 0) * std::max(grid.rows, 0))) {}

// Fills the slot on first use and returns it as it stands afterwards, so later changes to the grid
// or the light do not reach samples already made. A light that is not empty must have one value
// per grid sample.
const GroundSamples::Sample& GroundSamples::sample(int c, int r) {
    Sample& s = samples_[static_cast<std::size_t>(r * grid_.columns + c)];
    if (!s.made) {
        s.normal = gridNormal(grid_, c, r);
        s.colour = groundColour(grid_, c, r, low_, high_, top_, paint_);
        if (!light_.empty()) {
            const float l = light_[static_cast<std::size_t>(r * grid_.columns + c)];
            s.colour = glm::vec4(glm::vec3(s.colour) * l, s.colour.a);
        }
        s.made = true;
    }
    return s;
}

GroundSamples& keptGroundSamples(const HeightGrid& grid, const glm::vec4& low, const glm::vec4& high,
                                 const std::vector<float>& light, const GroundPaint& paint) {
    // Owns copies of the grid and the light, because GroundSamples only refers to them and the
    // caller's may be gone by the next call.
    struct Kept {
        HeightGrid grid;
        glm::vec4 low, high;
        std::vector<float> light;
        GroundPaint paint;
        std::unique_ptr<GroundSamples> samples;
    };
    // A few grounds: the menu's and the stages' in between.
    constexpr std::size_t kKept = 4;
    static std::vector<std::unique_ptr<Kept>> kept;
    // Compares bytes rather than values, so 0.0 and -0.0 count as different; that costs a rebuild
    // but never returns the wrong ground.
    auto bits = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    auto floats = [](const std::vector<float>& a, const std::vector<float>& b) {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
    };
    // The paint compared whole, so that a field added to it counts too; it must stay floats without gaps.
    static_assert(sizeof(GroundPaint) % sizeof(float) == 0 && alignof(GroundPaint) == alignof(float));
    auto same = [&](const Kept& k) {
        return k.grid.columns == grid.columns && k.grid.rows == grid.rows &&
               bits(k.grid.cellSize, grid.cellSize) && bits(k.grid.origin, grid.origin) &&
               floats(k.grid.heights, grid.heights) && bits(k.low, low) && bits(k.high, high) &&
               floats(k.light, light) && bits(k.paint, paint);
    };
    for (auto& k : kept) {
        if (same(*k)) {
            return *k->samples;
        }
    }
    // Drops the ground that was built first, not the one least recently used, since a match does
    // not change the order. This frees its samples, and references to them end here.
    if (kept.size() == kKept) {
        kept.erase(kept.begin());
    }
    // The samples are made in a second step so that they refer to the copies inside the entry, not
    // to the arguments. The entry lives on the heap, so its address holds when the vector grows or
    // shifts.
    auto k = std::make_unique<Kept>(Kept{grid, low, high, light, paint, nullptr});
    k->samples = std::make_unique<GroundSamples>(k->grid, k->low, k->high, k->light, k->paint);
    kept.push_back(std::move(k));
    return *kept.back()->samples;
}

// Works the samples out afresh and discards them on return. For many pieces of one ground, the
// overload taking GroundSamples shares that work.
engine::MeshRef makeTerrainPieceMesh(const HeightGrid& grid, const glm::vec4& low, const glm::vec4& high,
                                     const std::vector<float>& light, const TerrainPiece& piece,
                                     const GroundPaint& paint) {
    GroundSamples ground(grid, low, high, light, paint);
    return makeTerrainPieceMesh(ground, piece);
}

engine::MeshRef makeTerrainPieceMesh(GroundSamples& ground, const TerrainPiece& piece) {
    const HeightGrid& grid = ground.Grid();
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "TerrainPiece";
    const int step = std::max(piece.step, 1);
    // Samples along a side, clamped to the grid.
    const int c0 = std::clamp(piece.column, 0, grid.columns - 1);
    const int r0 = std::clamp(piece.row, 0, grid.rows - 1);
    const int c1 = std::min(c0 + piece.cells, grid.columns - 1);
    const int r1 = std::min(r0 + piece.cells, grid.rows - 1);
    std::vector<int> cols, rows;
    for (int c = c0; c < c1; c += step) {
        cols.push_back(c);
    }
    // The end sample is added whatever the step, so the piece reaches its full edge: 16 cells at
    // step 3 give 0, 3, 6, 9, 12, 15, 16. A piece starting on the grid's last column gets one
    // entry and yields an empty mesh.
    cols.push_back(c1);
    for (int r = r0; r < r1; r += step) {
        rows.push_back(r);
    }
    rows.push_back(r1);
    const int nc = static_cast<int>(cols.size()), nr = static_cast<int>(rows.size());
    if (nc < 2 || nr < 2) {
        return mesh;
    }
    // Adds position, normal and colour together, keeping the three arrays in step. A lowered
    // sample keeps the normal and colour of the ground above it, so the curtain matches the edge
    // it hangs from.
    auto addSample = [&](int c, int r, float drop) {
        const float h = grid.At(c, r);
        mesh->vertices.push_back(
            {static_cast<float>(c) * grid.cellSize, h - drop, static_cast<float>(r) * grid.cellSize});
        mesh->normals.push_back(ground.Normal(c, r));
        mesh->colors.push_back(ground.Colour(c, r));
        return static_cast<std::uint32_t>(mesh->vertices.size() - 1);
    };
    for (int j = 0; j < nr; ++j) {
        for (int i = 0; i < nc; ++i) {
            addSample(cols[static_cast<std::size_t>(i)], rows[static_cast<std::size_t>(j)], 0.0f);
        }
    }
    // Holds only for the surface samples, which must therefore be added before the curtain's.
    auto index = [&](int i, int j) { return static_cast<std::uint32_t>(j * nc + i); };
    for (int j = 0; j + 1 < nr; ++j) {
        for (int i = 0; i + 1 < nc; ++i) {
            const auto a = index(i, j), right = index(i + 1, j), up = index(i, j + 1),
                       ur = index(i + 1, j + 1);
            // Clockwise seen from above, as the whole ground's mesh.
            mesh->triangles.insert(mesh->triangles.end(), {a, up, right, right, up, ur});
        }
    }
    if (piece.skirt > 0.0f) {
        // The edge samples in order round the piece; each pair of neighbours hangs one curtain quad.
        std::vector<std::pair<int, int>> loop;
        // Each side stops short of its last corner, where the next side begins, so a corner
        // appears once. A piece of 5 by 5 samples gives a loop of 16.
        for (int i = 0; i < nc - 1; ++i) {
            loop.push_back({i, 0});
        }
        for (int j = 0; j < nr - 1; ++j) {
            loop.push_back({nc - 1, j});
        }
        for (int i = nc - 1; i > 0; --i) {
            loop.push_back({i, nr - 1});
        }
        for (int j = nr - 1; j > 0; --j) {
            loop.push_back({0, j});
        }
        std::vector<std::uint32_t> hung;
        for (const auto& [i, j] : loop) {
            hung.push_back(
                addSample(cols[static_cast<std::size_t>(i)], rows[static_cast<std::size_t>(j)], piece.skirt));
        }
        const glm::vec3 centre = (mesh->vertices[index(0, 0)] + mesh->vertices[index(nc - 1, nr - 1)]) * 0.5f;
        for (std::size_t k = 0; k < loop.size(); ++k) {
            const std::size_t n = (k + 1) % loop.size();
            const auto a = index(loop[k].first, loop[k].second);
            const auto b = index(loop[n].first, loop[n].second);
            const auto a2 = hung[k], b2 = hung[n];
            // Wound so the face points away from the piece's centre.
            const glm::vec3 out = mesh->vertices[a] - centre;
            const glm::vec3 face =
                glm::cross(mesh->vertices[b] - mesh->vertices[a], mesh->vertices[a2] - mesh->vertices[a]);
            // The test compares horizontal directions only, as the curtain hangs straight down. A
            // cross product pointing outward means the order a, b, a2 already faces out; otherwise
            // both triangles are reversed.
            if (glm::dot(glm::vec2(face.x, face.z), glm::vec2(out.x, out.z)) >= 0.0f) {
                mesh->triangles.insert(mesh->triangles.end(), {a, b, a2, b, b2, a2});
            } else {
                mesh->triangles.insert(mesh->triangles.end(), {a, a2, b, b, a2, b2});
            }
        }
    }
    return mesh;
}

} // namespace hg::content
