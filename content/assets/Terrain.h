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

    float At(int column, int row) const { return heights[static_cast<std::size_t>(row * columns + column)]; }
    // Bilinear between the samples; 0 outside the grid.
    float HeightAt(float x, float z) const;
};

// How the ground is painted over its height colours, so that distance and shape read: broad patches and
// long streaks across it (ripples on dunes, wind drifts on snow) that lighten it or turn it toward `shade`,
// and slopes turning toward `slope`. All of it changes over tens of metres, so the coarsest pieces of the
// flat field show it as well as the finest.
struct GroundPaint {
    float patches = 0.0f;     // -1..1 share the broad patches move the colour by
    float streaks = 0.0f;     // the same for the streaks
    float streakAngle = 0.0f; // degrees from +X the streaks run along
    glm::vec4 shade{0.0f};    // what the ground turns to where patches and streaks darken it
    glm::vec4 slope{0.0f};    // what the steepest slopes turn to
    float slopeTint = 0.0f;   // 0..1, how far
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
    GroundPaint paint;
};

HeightGrid makeHeightGrid(const TerrainShape& shape);

// The ground's mesh, coloured from `low` on the flat to `high` on the hilltops, and painted.
engine::MeshRef makeTerrainMesh(const HeightGrid& grid, const glm::vec4& low, const glm::vec4& high,
                                const GroundPaint& paint = {});

// Something standing on the ground that keeps part of the sky off it round its foot (a tree, a rock).
struct GroundOccluder {
    glm::vec2 at; // world x, z
    float radius; // of its foot
    float strength = 0.35f;
};

// Per sample of the grid, how much of the sky's light reaches the ground: 1 in the open, down to 0.55
// next to occluders, fading out over twice their foot's radius.
std::vector<float> bakeGroundLight(const HeightGrid& grid, const std::vector<GroundOccluder>& occluders);

// A square piece of the ground: `cells` cells a side from sample (`column`, `row`), every `step`th sample.
struct TerrainPiece {
    int column = 0;
    int row = 0;
    int cells = 16;
    int step = 1;
    // Depth of the curtain hung from the piece's edges, which hides the gaps where a coarser neighbour's
    // edge runs straight between the samples it skips.
    float skirt = 0.0f;
};

// The mesh of a piece, in the same space as the whole ground's mesh and coloured as it is, with the normals
// of the full grid (so that pieces of different steps light alike) and `light` from bakeGroundLight (or
// empty for none).
engine::MeshRef makeTerrainPieceMesh(const HeightGrid& grid, const glm::vec4& low, const glm::vec4& high,
                                     const std::vector<float>& light, const TerrainPiece& piece,
                                     const GroundPaint& paint = {});

// The ground's look at each sample, its normal and its lit colour as makeTerrainPieceMesh gives them, worked
// out when first asked for and kept: the pieces of one ground and their steps of detail share most samples.
// Holds on to the grid and the light, which must outlive it.
class GroundSamples {
public:
    GroundSamples(const HeightGrid& grid, const glm::vec4& low, const glm::vec4& high,
                  const std::vector<float>& light, const GroundPaint& paint);
    const HeightGrid& Grid() const { return grid_; }
    glm::vec3 Normal(int c, int r) { return sample(c, r).normal; }
    glm::vec4 Colour(int c, int r) { return sample(c, r).colour; }

private:
    struct Sample {
        glm::vec3 normal{0.0f};
        glm::vec4 colour{0.0f};
        bool made = false;
    };
    const Sample& sample(int c, int r);

    const HeightGrid& grid_;
    glm::vec4 low_, high_;
    const std::vector<float>& light_;
    GroundPaint paint_;
    float top_;
    std::vector<Sample> samples_;
};

engine::MeshRef makeTerrainPieceMesh(GroundSamples& ground, const TerrainPiece& piece);

// The samples of this very ground (the same numbers, bit for bit), kept from an earlier build when there was
// one: the menu's backdrop and a replayed stage come back with the same ground. Valid until the next call.
GroundSamples& keptGroundSamples(const HeightGrid& grid, const glm::vec4& low, const glm::vec4& high,
                                 const std::vector<float>& light, const GroundPaint& paint);

} // namespace hg::content
