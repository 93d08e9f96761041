#include "content/levels/Landform.h"

#include "content/assets/Meshes.h"
#include "content/assets/Terrain.h"
#include "content/levels/Landscape.h"
#include "content/levels/LevelNames.h"
#include "content/levels/LevelTuning.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/render/Light.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace hg::content {

using engine::GameObject;
using engine::World;

namespace {

// The ground in square pieces, each with three steps of detail; a piece shows its finest step while it is
// this near (from its nearest side, at the normal field of view).
constexpr int kPieceCells = 16;
constexpr int kPieceSteps[] = {1, 2, 4};
constexpr float kPieceNear[] = {60.0f, 150.0f};
constexpr float kSkirt = 3.0f;
// Trees farther than this show their plain far shape.
constexpr float kTreeNear = 90.0f;

// Scatter of its own, so placing trees never moves the run's random sequence.
class Scatter {
public:
    explicit Scatter(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }
    float range(float a, float b) { return a + (b - a) * Next(); }

private:
    unsigned state_;
};

// A place on a ring between `inner` and `outer` from the centre, on the ground there.
glm::vec3 beyondTheField(Scatter& r, const HeightGrid& grid, float inner, float outer) {
    const float a = r.range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float d = r.range(inner, outer);
    const float x = LevelTuning::kCentre.x + d * std::sin(a);
    const float z = LevelTuning::kCentre.z + d * std::cos(a);
    return {x, grid.HeightAt(x, z), z};
}

engine::MeshRenderer& renderer(GameObject& g) {
    return *g.GetComponent<engine::MeshRenderer>();
}

// The far shape of a tree: its trunk and crown in one mesh of few sides, coloured per vertex.
engine::MeshRef farTree(const std::string& name, const engine::MeshRef& trunk, const glm::vec4& bark,
                        const engine::MeshRef& crown, const glm::vec3& crownAt, const glm::vec4& leaves) {
    return makeMergedMesh(name, {{trunk, {}, bark}, {crown, crownAt, leaves}});
}

void tree(World& w, GameObject& parent, Flora flora, const glm::vec3& at, float scale) {
    GameObject& t = w.CreateGameObject(flora == Flora::Cacti ? "Cactus" : "Tree", &parent.transform());
    t.transform().SetPosition(at);
    t.transform().localScale = glm::vec3(scale);
    auto& trunk = t.AddComponent<engine::CapsuleCollider>();
    GameObject& crown = w.CreateGameObject("Crown", &t.transform());
    GameObject& far = w.CreateGameObject("Far", &t.transform());
    const auto white = makeColorMaterial("FarFlora", {1, 1, 1, 1});
    switch (flora) {
    case Flora::LeafyTrees: {
        trunk.radius = 0.4f;
        trunk.height = 4.0f;
        trunk.center = {0, 2.0f, 0};
        const glm::vec4 bark{0.38f, 0.26f, 0.15f, 1}, leaves{0.2f, 0.45f, 0.15f, 1};
        addMesh(t, makeCylinderMesh("Trunk", 0.35f, 4.0f), makeColorMaterial("Bark", bark));
        crown.transform().localPosition = {0, 5.0f, 0};
        const auto box = makeBoxMesh("LeafyCrown", {3.6f, 3.2f, 3.6f});
        addMesh(crown, box, makeColorMaterial("Leaves", leaves));
        addMesh(far,
                farTree("LeafyTreeFar", makeCylinderMesh("TrunkFar", 0.35f, 4.0f, 4), bark, box, {0, 5.0f, 0},
                        leaves),
                white);
        break;
    }
    case Flora::Pines: {
        trunk.radius = 0.3f;
        trunk.height = 2.5f;
        trunk.center = {0, 1.25f, 0};
        const glm::vec4 bark{0.3f, 0.2f, 0.12f, 1}, needles{0.12f, 0.3f, 0.2f, 1};
        addMesh(t, makeCylinderMesh("PineTrunk", 0.25f, 2.0f), makeColorMaterial("PineBark", bark));
        crown.transform().localPosition = {0, 1.5f, 0};
        addMesh(crown, makeConeMesh("PineCrown", 1.8f, 6.5f), makeColorMaterial("Needles", needles));
        addMesh(far,
                farTree("PineFar", makeCylinderMesh("PineTrunkFar", 0.25f, 2.0f, 4), bark,
                        makeConeMesh("PineCrownFar", 1.8f, 6.5f, 5), {0, 1.5f, 0}, needles),
                white);
        break;
    }
    case Flora::Cacti: {
        trunk.radius = 0.35f;
        trunk.height = 3.5f;
        trunk.center = {0, 1.75f, 0};
        const glm::vec4 green{0.3f, 0.5f, 0.25f, 1};
        addMesh(t, makeCylinderMesh("CactusStem", 0.32f, 3.5f), makeColorMaterial("Cactus", green));
        crown.transform().localPosition = {0.5f, 1.6f, 0};
        const auto arm = makeBoxMesh("CactusArm", {0.9f, 0.3f, 0.3f});
        addMesh(crown, arm, makeColorMaterial("Cactus", green));
        addMesh(far,
                farTree("CactusFar", makeCylinderMesh("CactusStemFar", 0.32f, 3.5f, 4), green, arm,
                        {0.5f, 1.6f, 0}, green),
                white);
        break;
    }
    }
    auto& lod = t.AddComponent<engine::LodGroup>();
    lod.radius = 4.0f * scale;
    lod.levels = {{kTreeNear, {renderer(t), renderer(crown)}}, {0.0f, {renderer(far)}}};
}

void rock(World& w, GameObject& parent, const glm::vec3& at, float size, float turn) {
    GameObject& r = w.CreateGameObject("Rock", &parent.transform());
    r.transform().SetPosition(at);
    r.transform().SetEulerAngles({0, turn, 0});
    r.transform().localScale = glm::vec3(size);
    const glm::vec3 box{1.0f, 0.6f, 0.8f};
    const glm::vec3 centre{0, 0.24f, 0};
    auto& collider = r.AddComponent<engine::BoxCollider>();
    collider.size = box;
    collider.center = centre;
    addMesh(r, makeBoxMesh("Rock", box, centre), makeColorMaterial("Stone", {0.5f, 0.48f, 0.45f, 1}));
}

// Stones lying half sunk in the hunting field, too low to hide an animal or catch a bullet, so the flat
// ground shows its distance. All of them in one mesh, drawn in one call.
constexpr int kFieldStones = 48;
// Fewer on grass, where the colour of the ground already shows the distance.
constexpr int kFieldStonesOnGrass = 16;
constexpr glm::vec4 kFieldStone{0.42f, 0.4f, 0.37f, 1};

void fieldStones(World& w, GameObject& parent, const Landscape& l, const HeightGrid& grid) {
    Scatter scatter(l.terrain.seed * 31u + 7u);
    std::vector<MeshPart> stones;
    const int count = l.flora == Flora::LeafyTrees ? kFieldStonesOnGrass : kFieldStones;
    for (int i = 0; i < count; ++i) {
        const float a = scatter.range(0.0f, 2.0f * std::numbers::pi_v<float>);
        const float d = scatter.range(20.0f, LevelTuning::kFieldRadius - 5.0f);
        const glm::vec3 size{scatter.range(0.4f, 1.3f), scatter.range(0.2f, 0.4f), scatter.range(0.3f, 1.0f)};
        const float turn = scatter.range(0.0f, 360.0f);
        const float tilt = scatter.range(-8.0f, 8.0f);
        const float shade = scatter.range(0.8f, 1.15f);
        const float x = LevelTuning::kCentre.x + d * std::sin(a);
        const float z = LevelTuning::kCentre.z + d * std::cos(a);
        stones.push_back({makeBoxMesh(fmt::format("FieldStone{}", i), size),
                          {x, grid.HeightAt(x, z) + size.y * 0.2f, z},
                          glm::vec4(glm::vec3(kFieldStone) * shade, 1.0f),
                          glm::quat(glm::radians(glm::vec3(tilt, turn, 0.0f)))});
    }
    GameObject& g = w.CreateGameObject("FieldStones", &parent.transform());
    addMesh(g, makeMergedMesh(std::string(l.name) + "FieldStones", stones),
            makeColorMaterial("FarFlora", {1, 1, 1, 1}));
}

// Whether the piece's samples, edges included, are all of one height and one light.
bool flatPiece(const HeightGrid& grid, const std::vector<float>& light, int column, int row) {
    const int c1 = std::min(column + kPieceCells, grid.columns - 1);
    const int r1 = std::min(row + kPieceCells, grid.rows - 1);
    const float h0 = grid.At(column, row);
    for (int r = row; r <= r1; ++r) {
        for (int c = column; c <= c1; ++c) {
            const auto i = static_cast<std::size_t>(r * grid.columns + c);
            if (std::abs(grid.heights[i] - h0) > 1e-3f || (!light.empty() && light[i] < 0.999f)) {
                return false;
            }
        }
    }
    return true;
}

// The ground as pieces under `terrain`, each a LodGroup of its steps of detail.
void groundPieces(World& w, GameObject& terrain, const HeightGrid& grid, const Landscape& l,
                  const std::vector<float>& light) {
    const auto material = makeColorMaterial("Ground", {1, 1, 1, 1});
    const int cells = std::max(grid.columns - 1, 1);
    const float half = static_cast<float>(kPieceCells) * grid.cellSize * 0.5f;
    GroundSamples& ground = keptGroundSamples(grid, l.groundLow, l.groundHigh, light, l.terrain.paint);
    for (int row = 0; row < cells; row += kPieceCells) {
        for (int column = 0; column < cells; column += kPieceCells) {
            GameObject& piece = w.CreateGameObject("Ground", &terrain.transform());
            // Placed at its centre, so that its distance from the camera counts from there.
            const glm::vec3 centre{static_cast<float>(column) * grid.cellSize + half, 0.0f,
                                   static_cast<float>(row) * grid.cellSize + half};
            piece.transform().localPosition = centre;
            auto& lod = piece.AddComponent<engine::LodGroup>();
            lod.radius = half * std::numbers::sqrt2_v<float>;
            // A flat, evenly lit piece (the hunting field) looks the same at every step: it only ever
            // needs the coarsest one.
            const bool plain = flatPiece(grid, light, column, row);
            for (std::size_t k = plain ? std::size(kPieceSteps) - 1 : 0; k < std::size(kPieceSteps); ++k) {
                GameObject& level = w.CreateGameObject("Detail" + std::to_string(k), &piece.transform());
                level.transform().localPosition = -centre;
                const TerrainPiece shape{column, row, kPieceCells, kPieceSteps[k], k == 0 ? 0.0f : kSkirt};
                addMesh(level, makeTerrainPieceMesh(ground, shape), material);
                lod.levels.push_back({k < std::size(kPieceNear) ? kPieceNear[k] : 0.0f, {renderer(level)}});
            }
        }
    }
}

struct Placed {
    glm::vec3 at;
    float size;
    float turn;
};

} // namespace

void buildSky(World& w, const Sky& s) {
    auto skybox = engine::makeMaterial("Sky", s.top, "Skybox");
    skybox->SetColor("topColor", s.top);
    skybox->SetColor("horizonColor", s.horizon);
    skybox->SetColor("bottomColor", s.bottom);
    engine::RenderSettings::SetSkybox(skybox);
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::ExponentialSquared);
    engine::RenderSettings::SetFogColor(s.fog);
    engine::RenderSettings::SetFogDensity(s.fogDensity);
    engine::RenderSettings::SetAmbientLight(s.ambient);
    GameObject& sun = w.CreateGameObject("Sun");
    sun.transform().SetEulerAngles(s.sunAngles);
    auto& light = sun.AddComponent<engine::Light>();
    light.color = s.sun;
    light.shadows = true;
    engine::RenderSettings::SetSun(&light);
}

void buildLandform(World& w, const Landscape& l) {
    buildSky(w, l.sky);

    const HeightGrid grid = makeHeightGrid(l.terrain);
    // The ground covers the circle inside its square at height 0 or above: the renderer leaves out the
    // part of the sky it always hides.
    if (auto skybox = engine::RenderSettings::Skybox()) {
        skybox->SetFloat("groundRadius", static_cast<float>(grid.columns - 2) * grid.cellSize * 0.5f);
        skybox->SetFloat("groundHeight", 0.0f);
    }
    // Beyond the field, so no tree or rock ever stands between the helicopter and an animal. Placed first,
    // so that the ground can be darkened round their feet.
    Scatter scatter(l.terrain.seed);
    const float inner = LevelTuning::kFieldRadius + 15.0f;
    std::vector<Placed> trees, rocks;
    std::vector<GroundOccluder> feet;
    // The draws in the order the scenes have always used, so the trees and rocks keep their places.
    for (int i = 0; i < l.trees; ++i) {
        const float size = scatter.range(0.8f, 1.4f);
        const glm::vec3 at = beyondTheField(scatter, grid, inner, inner + 60.0f);
        trees.push_back({at, size, 0.0f});
        const float crown = l.flora == Flora::LeafyTrees ? 2.2f : l.flora == Flora::Pines ? 1.6f : 0.7f;
        feet.push_back({{at.x, at.z}, crown * size});
    }
    for (int i = 0; i < l.rocks; ++i) {
        const float turn = scatter.range(0.0f, 360.0f);
        const float size = scatter.range(1.0f, 3.0f);
        const glm::vec3 at = beyondTheField(scatter, grid, inner - 5.0f, inner + 50.0f);
        rocks.push_back({at, size, turn});
        feet.push_back({{at.x, at.z}, 0.55f * size, 0.3f});
    }

    GameObject& terrain = w.CreateGameObject(LevelNames::kTerrain);
    terrain.transform().SetPosition(grid.origin);
    auto& ground = terrain.AddComponent<engine::HeightFieldCollider>();
    ground.cellSize = grid.cellSize;
    ground.SetHeights(grid.columns, grid.rows, grid.heights);
    groundPieces(w, terrain, grid, l, bakeGroundLight(grid, feet));

    GameObject& flora = w.CreateGameObject("Flora");
    for (const Placed& t : trees) {
        tree(w, flora, l.flora, t.at, t.size);
    }
    for (const Placed& r : rocks) {
        rock(w, flora, r.at, r.size, r.turn);
    }
    fieldStones(w, flora, l, grid);
}

} // namespace hg::content
