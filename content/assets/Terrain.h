#pragma once

#include "engine/render/Mesh.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace hg::content {

// The shape of a landscape's ground beyond the hunting field.
enum class TerrainStyle { RollingHills, SnowPeaks, Dunes };

// Ground heights on a square grid centred on the hunting ground: flat (height 0) within `flatRadius` of the
// centre, where the animals walk, rising into the landscape's hills beyond.
struct HeightGrid {
    int columns = 0;
    int rows = 0;
    float cellSize = 1.0f;
    // World position of sample (0, 0).
    glm::vec3 origin{0.0f};
    std::vector<float> heights; // row * columns + column

    float at(int column, int row) const { return heights[static_cast<std::size_t>(row * columns + column)]; }
    // Bilinear between the samples; 0 outside the grid.
    float heightAt(float x, float z) const;
};

struct TerrainShape {
    TerrainStyle style = TerrainStyle::RollingHills;
    float flatRadius = 120.0f;
    // Height of the tallest hills.
    float hillHeight = 25.0f;
    // Cells per side and their size.
    int cells = 128;
    float cellSize = 3.0f;
    unsigned seed = 1;
};

HeightGrid makeHeightGrid(const TerrainShape& shape);

// The ground's mesh, coloured from `low` on the flat to `high` on the hilltops.
engine::MeshRef makeTerrainMesh(const HeightGrid& grid, const glm::vec4& low, const glm::vec4& high);

} // namespace hg::content
