/*
 * Builds small height grids and checks the ground meshes, baked light and paint made from them. A
 * grid is cut into square pieces at several steps, and the pieces are compared with the heights
 * they sample, with the mesh of the whole grid and with each other, so that different levels of
 * detail agree wherever they share a sample. The last tests cover the store of worked-out samples,
 * which must give the same numbers as a separate build and must not carry one ground's samples
 * over to another.
 */
#include "content/assets/Terrain.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace hg::content;

// Hills all over a 32-cell grid (no flat field), so that every step leaves samples out.
HeightGrid hills() {
    TerrainShape s;
    s.style = TerrainStyle::RollingHills;
    s.flatRadius = 0.0f;
    s.hillHeight = 20.0f;
    s.cells = 32;
    s.cellSize = 3.0f;
    s.seed = 5;
    return makeHeightGrid(s);
}

// `t` is an offset into the index list, not a triangle number, so callers go up in threes. The
// result is not normalised: its sign comes from the winding, which is what the facing checks need,
// and its length is twice the triangle's area.
glm::vec3 faceNormal(const hg::engine::Mesh& m, std::size_t t) {
    const glm::vec3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
                    c = m.vertices[m.triangles[t + 2]];
    return glm::cross(b - a, c - a);
}

// One level of detail: take each `step`-th sample and hang a wall `skirt` metres down round the
// edge. A skirt of 0 means no wall at all.
struct Step {
    int step;
    float skirt;
};

class TerrainPieceStep : public ::testing::TestWithParam<Step> {};

TEST_P(TerrainPieceStep, SamplesTheGridFacesOutAndHangsItsSkirt) {
    const HeightGrid g = hills();
    const Step s = GetParam();
    // Starts at column 16 rather than 0, so that a mesh which ignored its column would fail the x
    // range below. It covers columns 16 to 32, up to the grid's far edge.
    const TerrainPiece piece{16, 0, 16, s.step, s.skirt};
    const auto mesh = makeTerrainPieceMesh(g, {0, 0.5f, 0, 1}, {1, 1, 1, 1}, {}, piece);
    ASSERT_TRUE(mesh->Valid());
    // The step has to divide 16. With step 4 a side has 4 squares, so the top has 4 * 4 * 2 = 32
    // triangles and the skirt 4 sides * 4 squares * 2 = 32 more, 64 in all.
    const int side = 16 / s.step;
    const int top = side * side * 2;
    EXPECT_EQ(mesh->TriangleCount(), top + (s.skirt > 0 ? 4 * side * 2 : 0));
    // Middle of the piece in the mesh's own coordinates, (16 + 8) * 3 = 72 and 8 * 3 = 24. Height
    // plays no part in the outward check, so y stays 0.
    const glm::vec3 centre{(16 + 8) * g.cellSize, 0.0f, 8 * g.cellSize};
    const float column0 = 16 * g.cellSize;
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        const glm::vec3 v = mesh->vertices[i];
        ASSERT_GE(v.x, column0 - 1e-3f);
        ASSERT_LE(v.x, column0 + 16 * g.cellSize + 1e-3f);
        // Vertices are measured from the grid's corner while HeightAt takes world positions, so
        // the origin is added back first.
        const float ground = g.HeightAt(v.x + g.origin.x, v.z + g.origin.z);
        // On the grid's samples, or hung straight below an edge one.
        if (std::abs(v.y - ground) > 1e-3f) {
            // With a skirt of 0 this asks for the ground height itself, so any vertex that got
            // here fails.
            EXPECT_NEAR(v.y, ground - s.skirt, 1e-3f) << "vertex " << i;
        }
    }
    // Relies on the index order: the top's triangles come first and the skirt's follow.
    for (std::size_t t = 0; t < mesh->triangles.size(); t += 3) {
        const glm::vec3 n = faceNormal(*mesh, t);
        if (static_cast<int>(t / 3) < top) {
            EXPECT_GT(n.y, 0.0f) << "top triangle " << t / 3 << " faces up";
        } else {
            const glm::vec3 a = mesh->vertices[mesh->triangles[t]];
            // Horizontal dot product of the normal with the way from the centre to a corner; above
            // zero means outward. On the wall at x = 96 the offset is 96 - 72 = 24, so the
            // normal's x must be positive.
            EXPECT_GT(n.x * (a.x - centre.x) + n.z * (a.z - centre.z), 0.0f)
                << "skirt triangle " << t / 3 << " faces away from the piece";
        }
    }
}

// The step alone names each case (Step1, Step2, Step4). GoogleTest needs unique names, so a second
// entry with the same step would need its skirt in the name too.
INSTANTIATE_TEST_SUITE_P(Steps, TerrainPieceStep,
                         ::testing::Values(Step{1, 0.0f}, Step{2, 3.0f}, Step{4, 3.0f}),
                         [](const auto& info) { return "Step" + std::to_string(info.param.step); });

TEST(TerrainPiece, CoarseAndFineStepsLightAndColourASharedSampleAlike) {
    const HeightGrid g = hills();
    // One foot at column 24, row 8, the middle of the piece, so the light varies inside it. Both
    // steps take that sample, as it lies 8 cells in and 8 is a multiple of 4.
    const std::vector<float> light =
        bakeGroundLight(g, {{{g.origin.x + 24 * 3.0f, g.origin.z + 8 * 3.0f}, 6.0f}});
    const auto fine = makeTerrainPieceMesh(g, {0, 0.5f, 0, 1}, {1, 1, 1, 1}, light, {16, 0, 16, 1, 0.0f});
    const auto coarse = makeTerrainPieceMesh(g, {0, 0.5f, 0, 1}, {1, 1, 1, 1}, light, {16, 0, 16, 4, 3.0f});
    int shared = 0;
    // Matches vertices by position, so neither mesh's vertex order matters. The coarse skirt hangs
    // 3 m below the ground and finds no partner among the fine vertices.
    for (std::size_t i = 0; i < coarse->vertices.size(); ++i) {
        for (std::size_t j = 0; j < fine->vertices.size(); ++j) {
            if (glm::distance(coarse->vertices[i], fine->vertices[j]) < 1e-4f) {
                ++shared;
                EXPECT_LT(glm::distance(coarse->normals[i], fine->normals[j]), 1e-5f);
                EXPECT_LT(glm::distance(coarse->colors[i], fine->colors[j]), 1e-5f);
            }
        }
    }
    // Step 4 over 16 cells leaves 5 samples a side. The exact count also keeps the loop from
    // passing because nothing matched.
    EXPECT_EQ(shared, 5 * 5);
}

TEST(TerrainMesh, GroundBelowZeroTakesTheLowColourInTheWholeMeshAndInItsPieces) {
    // A dug-out yard: heights under zero must not turn into NaN colours (they drew as white patches).
    HeightGrid g = hills();
    // Any sample that was lower than 5 is now below zero.
    for (float& h : g.heights) {
        h -= 5.0f;
    }
    const glm::vec4 low{0.2f, 0.5f, 0.2f, 1.0f}, high{0.9f, 0.9f, 0.9f, 1.0f};
    const auto whole = makeTerrainMesh(g, low, high);
    const auto piece = makeTerrainPieceMesh(g, low, high, {}, TerrainPiece{0, 0, 16, 1, 0.0f});
    for (const auto* m : {whole.get(), piece.get()}) {
        ASSERT_FALSE(m->colors.empty());
        for (const glm::vec4& c : m->colors) {
            ASSERT_TRUE(std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b)) << m->name;
        }
    }
}

// The paint shows on the flat field too, where a piece is only ever built at its coarsest step: the
// colours vary across it, stay between the shade and a little above the base, and the whole mesh and its
// pieces agree sample for sample. Steep ground turns toward the slope colour.
TEST(GroundPaint, VariesTheFlatFieldAtItsCoarsestStepAndTintsTheSlopes) {
    TerrainShape s;
    s.flatRadius = 40.0f; // the middle of the 192 m grid flat, hills toward its edges
    s.cells = 64;
    s.cellSize = 3.0f;
    s.hillHeight = 30.0f;
    const HeightGrid g = makeHeightGrid(s);
    // The same colour is passed for low and high ground, so height cannot change it and any
    // variation must come from the paint.
    const glm::vec4 base{0.6f, 0.5f, 0.3f, 1.0f};
    const GroundPaint paint{0.15f, 0.3f, 40.0f, {0.3f, 0.2f, 0.1f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, 1.0f};
    // Columns and rows 24 to 40 of 64, centred on the grid: 24 m each way, about 34 m to a corner,
    // which is inside the flat radius of 40.
    const TerrainPiece flat{24, 24, 16, 4, 3.0f};
    const auto plain = makeTerrainPieceMesh(g, base, base, {}, flat);
    const auto painted = makeTerrainPieceMesh(g, base, base, {}, flat, paint);
    EXPECT_EQ(painted->TriangleCount(), plain->TriangleCount());
    float darkest = 1.0f, lightest = 0.0f;
    for (std::size_t i = 0; i < painted->colors.size(); ++i) {
        ASSERT_EQ(plain->colors[i], base) << "no paint, no change";
        darkest = std::min(darkest, painted->colors[i].r);
        lightest = std::max(lightest, painted->colors[i].r);
    }
    EXPECT_GT(lightest - darkest, 0.05f) << "the field is not one flat colour";
    // The red channel stands for brightness here, as base and shade differ in it. The small
    // margins only absorb rounding.
    EXPECT_GE(darkest, paint.shade.r - 1e-4f);
    EXPECT_LE(lightest, base.r * (1.0f + paint.patches + paint.streaks) + 1e-4f);

    const auto whole = makeTerrainMesh(g, base, base, paint);
    // The corner piece at step 1, far outside the flat radius, so its samples lie on hills.
    const auto fine = makeTerrainPieceMesh(g, base, base, {}, TerrainPiece{0, 0, 16, 1, 0.0f}, paint);
    float bluest = 0.0f;
    for (int r = 0; r <= 16; ++r) {
        for (int c = 0; c <= 16; ++c) {
            // Both meshes keep their vertices row by row but with different row lengths: g.columns
            // in the whole mesh, 17 in the piece. Row 2, column 3 is vertex 2 * 17 + 3 = 37 of the
            // piece.
            const glm::vec4 a = whole->colors[static_cast<std::size_t>(r * g.columns + c)];
            const glm::vec4 b = fine->colors[static_cast<std::size_t>(r * 17 + c)];
            ASSERT_LT(glm::length(a - b), 1e-5f) << c << ", " << r;
            // The base has less blue than red (0.3 - 0.6 = -0.3) and the slope colour is pure
            // blue, so a positive difference can only come from the slope tint.
            bluest = std::max(bluest, a.b - a.r);
        }
    }
    EXPECT_GT(bluest, 0.2f) << "the corner's slopes lean toward the slope colour";
}

TEST(GroundLight, DarkensRoundAFootFadingOutAndNeverBelowItsFloor) {
    TerrainShape s;
    s.cells = 40;
    s.cellSize = 1.0f;
    const HeightGrid g = makeHeightGrid(s);
    // Light at a world position. There is no division by the cell size, so this holds only for 1 m
    // cells and for positions that fall on a sample inside the grid.
    auto at = [&](const std::vector<float>& l, float x, float z) {
        return l[static_cast<std::size_t>((z - g.origin.z) * g.columns + (x - g.origin.x))];
    };
    // Radius 4 and strength 0.35: 1 - 0.35 = 0.65 out to 2 m, then rising, and back to 1 from 8 m
    // on. The probes at 0, 2, 5 and 9 m take one point from each stretch.
    const std::vector<float> one = bakeGroundLight(g, {{{0, 0}, 4.0f, 0.35f}});
    EXPECT_NEAR(at(one, 0, 0), 0.65f, 1e-4f) << "full strength at the foot";
    EXPECT_NEAR(at(one, 2, 0), 0.65f, 1e-4f) << "and over the inner half of its radius";
    EXPECT_GT(at(one, 5, 0), 0.65f);
    EXPECT_LT(at(one, 5, 0), 1.0f);
    EXPECT_FLOAT_EQ(at(one, 9, 0), 1.0f) << "past twice the radius: open sky";
    // All three feet are within 2 m of the origin, so each acts there at full strength. Multiplied
    // they would give 0.65 * 0.65 * 0.65, about 0.27, well under the floor of 0.55.
    const std::vector<float> many =
        bakeGroundLight(g, {{{0, 0}, 4.0f, 0.35f}, {{0, 1}, 4.0f, 0.35f}, {{1, 0}, 4.0f, 0.35f}});
    EXPECT_FLOAT_EQ(at(many, 0, 0), 0.55f) << "crowded feet stop at the floor";
}

} // namespace

namespace {

// The piece's numbers, for comparing two builds of it.
bool samePiece(const hg::engine::Mesh& a, const hg::engine::Mesh& b) {
    // Exact comparison with no tolerance: vertices and triangles must also come in the same order.
    return a.vertices == b.vertices && a.normals == b.normals && a.colors == b.colors &&
           a.triangles == b.triangles;
}

TEST(GroundSamples, SharedAcrossPiecesAndStepsGiveWhatEachPieceWorksOutAlone) {
    const HeightGrid g = hills();
    const std::vector<float> light(g.heights.size(), 0.8f);
    GroundPaint paint;
    paint.patches = 0.3f;
    paint.slopeTint = 0.5f;
    paint.slope = {0.4f, 0.3f, 0.2f, 1.0f};
    GroundSamples shared(g, {0, 0.5f, 0, 1}, {1, 1, 1, 1}, light, paint);
    // Overlapping pieces and steps, so that later ones read samples the earlier ones made.
    for (const TerrainPiece piece : {TerrainPiece{0, 0, 16, 1, 0.0f}, TerrainPiece{0, 0, 16, 4, 2.0f},
                                     TerrainPiece{16, 16, 16, 2, 2.0f}, TerrainPiece{8, 8, 16, 1, 0.0f}}) {
        // The second piece finds its samples already made by the first. The last one, columns and
        // rows 8 to 24, overlaps the first and third and has to work out the rest itself.
        const auto alone = makeTerrainPieceMesh(g, {0, 0.5f, 0, 1}, {1, 1, 1, 1}, light, piece, paint);
        EXPECT_TRUE(samePiece(*makeTerrainPieceMesh(shared, piece), *alone))
            << "piece at " << piece.column << "," << piece.row << " step " << piece.step;
    }
}

TEST(GroundSamples, KeptOnlyForTheVerySameGround) {
    const HeightGrid g = hills();
    const std::vector<float> light(g.heights.size(), 1.0f);
    const glm::vec4 low{0, 0.5f, 0, 1}, high{1, 1, 1, 1};
    GroundSamples& first = keptGroundSamples(g, low, high, light, {});
    // hills() makes a new grid with equal numbers, so getting the same object back shows that
    // grounds are matched by content and not by address.
    EXPECT_EQ(&keptGroundSamples(hills(), low, high, light, {}), &first);

    // Grounds that differ in one number each, all inside the piece: each must come out as a fresh build of
    // it would, not as the ground kept before it.
    HeightGrid raised = g;
    // With 33 samples to a row, height 40 is row 1, column 7, inside the piece built below.
    raised.heights[40] += 0.5f;
    GroundPaint streaked;
    streaked.streaks = 0.2f;
    std::vector<float> shaded = light;
    shaded[7] = 0.6f;
    const glm::vec4 paler{1, 1, 0.9f, 1};
    // Grid and light are held by reference, so each row must name a local that outlives the loop,
    // not a temporary.
    struct Ground {
        const char* what;
        const HeightGrid& grid;
        glm::vec4 high;
        const std::vector<float>& light;
        GroundPaint paint;
    };
    const TerrainPiece piece{0, 0, 16, 1, 0.0f};
    for (const Ground& v : {Ground{"height", raised, high, light, {}}, Ground{"colour", g, paler, light, {}},
                            Ground{"light", g, high, shaded, {}}, Ground{"paint", g, high, light, streaked},
                            Ground{"the first again", g, high, light, {}}}) {
        // The order matters: each ground differs from the one before it, and the last goes back to
        // the first, so leftover samples would show up in the comparison.
        GroundSamples& kept = keptGroundSamples(v.grid, low, v.high, v.light, v.paint);
        EXPECT_TRUE(samePiece(*makeTerrainPieceMesh(kept, piece),
                              *makeTerrainPieceMesh(v.grid, low, v.high, v.light, piece, v.paint)))
            << v.what;
    }
}

} // namespace
