#include "content/assets/Terrain.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hg::content {

namespace {

// A few waves of seeded phase: smooth, repeatable and cheap.
float waves(float x, float z, unsigned seed, float scale) {
    float h = 0.0f;
    float amplitude = 1.0f;
    float frequency = 1.0f / scale;
    float sum = 0.0f;
    for (int octave = 0; octave < 4; ++octave) {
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

float profile(const TerrainShape& s, float x, float z) {
    const float r = std::sqrt(x * x + z * z);
    // Flat field, then a rise over 50 m into the surroundings.
    const float rise = glm::smoothstep(s.flatRadius, s.flatRadius + 50.0f, r);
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
    return rise * std::min(h, 1.0f) * s.hillHeight;
}

} // namespace

float HeightGrid::heightAt(float x, float z) const {
    const float fx = (x - origin.x) / cellSize;
    const float fz = (z - origin.z) / cellSize;
    if (columns < 2 || rows < 2 || fx < 0 || fz < 0 || fx > static_cast<float>(columns - 1) ||
        fz > static_cast<float>(rows - 1)) {
        return 0.0f;
    }
    const int c = std::min(static_cast<int>(fx), columns - 2);
    const int r = std::min(static_cast<int>(fz), rows - 2);
    const float u = fx - static_cast<float>(c);
    const float v = fz - static_cast<float>(r);
    const float a = glm::mix(at(c, r), at(c + 1, r), u);
    const float b = glm::mix(at(c, r + 1), at(c + 1, r + 1), u);
    return origin.y + glm::mix(a, b, v);
}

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

engine::MeshRef makeTerrainMesh(const HeightGrid& grid, const glm::vec4& low, const glm::vec4& high) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Terrain";
    float top = 1e-3f;
    for (float h : grid.heights) {
        top = std::max(top, h);
    }
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            const float h = grid.at(c, r);
            // In the collider's space: the first sample at the object's origin.
            mesh->vertices.push_back(
                {static_cast<float>(c) * grid.cellSize, h, static_cast<float>(r) * grid.cellSize});
            mesh->colors.push_back(glm::mix(low, high, std::sqrt(h / top)));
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
    mesh->RecalculateNormals();
    return mesh;
}

} // namespace hg::content
