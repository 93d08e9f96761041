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
#include "engine/render/RenderSettings.h"

#include <cmath>
#include <numbers>
#include <string>

namespace hg::content {

using engine::GameObject;
using engine::World;

namespace {

// Scatter of its own, so placing trees never moves the run's random sequence.
class Scatter {
public:
    explicit Scatter(unsigned seed) : state_(seed * 2654435761u + 1u) {}
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }
    float range(float a, float b) { return a + (b - a) * next(); }

private:
    unsigned state_;
};

void sky(World& w, const Sky& s) {
    auto skybox = engine::makeMaterial("Sky", s.top, "Skybox");
    skybox->SetColor("topColor", s.top);
    skybox->SetColor("horizonColor", s.horizon);
    skybox->SetColor("bottomColor", s.bottom);
    engine::RenderSettings::setSkybox(skybox);
    engine::RenderSettings::setFog(true);
    engine::RenderSettings::setFogMode(engine::FogMode::ExponentialSquared);
    engine::RenderSettings::setFogColor(s.fog);
    engine::RenderSettings::setFogDensity(s.fogDensity);
    engine::RenderSettings::setAmbientLight(s.ambient);
    GameObject& sun = w.CreateGameObject("Sun");
    sun.transform().setEulerAngles(s.sunAngles);
    auto& light = sun.AddComponent<engine::Light>();
    light.color = s.sun;
    light.shadows = true;
    engine::RenderSettings::setSun(&light);
}

// A place on a ring between `inner` and `outer` from the centre, on the ground there.
glm::vec3 beyondTheField(Scatter& r, const HeightGrid& grid, float inner, float outer) {
    const float a = r.range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float d = r.range(inner, outer);
    const float x = LevelTuning::kCentre.x + d * std::sin(a);
    const float z = LevelTuning::kCentre.z + d * std::cos(a);
    return {x, grid.heightAt(x, z), z};
}

void tree(World& w, GameObject& parent, Flora flora, const glm::vec3& at, float scale) {
    GameObject& t = w.CreateGameObject(flora == Flora::Cacti ? "Cactus" : "Tree", &parent.transform());
    t.transform().setPosition(at);
    t.transform().localScale = glm::vec3(scale);
    auto& trunk = t.AddComponent<engine::CapsuleCollider>();
    GameObject& crown = w.CreateGameObject("Crown", &t.transform());
    switch (flora) {
    case Flora::LeafyTrees:
        trunk.radius = 0.4f;
        trunk.height = 4.0f;
        trunk.center = {0, 2.0f, 0};
        addMesh(t, makeCylinderMesh("Trunk", 0.35f, 4.0f),
                makeColorMaterial("Bark", {0.38f, 0.26f, 0.15f, 1}));
        crown.transform().localPosition = {0, 5.0f, 0};
        addMesh(crown, makeBoxMesh("LeafyCrown", {3.6f, 3.2f, 3.6f}),
                makeColorMaterial("Leaves", {0.2f, 0.45f, 0.15f, 1}));
        break;
    case Flora::Pines:
        trunk.radius = 0.3f;
        trunk.height = 2.5f;
        trunk.center = {0, 1.25f, 0};
        addMesh(t, makeCylinderMesh("PineTrunk", 0.25f, 2.0f),
                makeColorMaterial("PineBark", {0.3f, 0.2f, 0.12f, 1}));
        crown.transform().localPosition = {0, 1.5f, 0};
        addMesh(crown, makeConeMesh("PineCrown", 1.8f, 6.5f),
                makeColorMaterial("Needles", {0.12f, 0.3f, 0.2f, 1}));
        break;
    case Flora::Cacti:
        trunk.radius = 0.35f;
        trunk.height = 3.5f;
        trunk.center = {0, 1.75f, 0};
        addMesh(t, makeCylinderMesh("CactusStem", 0.32f, 3.5f),
                makeColorMaterial("Cactus", {0.3f, 0.5f, 0.25f, 1}));
        crown.transform().localPosition = {0.5f, 1.6f, 0};
        addMesh(crown, makeBoxMesh("CactusArm", {0.9f, 0.3f, 0.3f}),
                makeColorMaterial("Cactus", {0.3f, 0.5f, 0.25f, 1}));
        break;
    }
}

void rock(World& w, GameObject& parent, const glm::vec3& at, float size, float turn) {
    GameObject& r = w.CreateGameObject("Rock", &parent.transform());
    r.transform().setPosition(at);
    r.transform().setEulerAngles({0, turn, 0});
    r.transform().localScale = glm::vec3(size);
    const glm::vec3 box{1.0f, 0.6f, 0.8f};
    const glm::vec3 centre{0, 0.24f, 0};
    auto& collider = r.AddComponent<engine::BoxCollider>();
    collider.size = box;
    collider.center = centre;
    addMesh(r, makeBoxMesh("Rock", box, centre), makeColorMaterial("Stone", {0.5f, 0.48f, 0.45f, 1}));
}

} // namespace

void buildLandform(World& w, const Landscape& l) {
    sky(w, l.sky);

    const HeightGrid grid = makeHeightGrid(l.terrain);
    GameObject& terrain = w.CreateGameObject(LevelNames::kTerrain);
    terrain.transform().setPosition(grid.origin);
    auto& ground = terrain.AddComponent<engine::HeightFieldCollider>();
    ground.cellSize = grid.cellSize;
    ground.setHeights(grid.columns, grid.rows, grid.heights);
    addMesh(terrain, makeTerrainMesh(grid, l.groundLow, l.groundHigh),
            makeColorMaterial("Ground", {1, 1, 1, 1}));

    // Beyond the field, so no tree or rock ever stands between the helicopter and an animal.
    GameObject& flora = w.CreateGameObject("Flora");
    Scatter scatter(l.terrain.seed);
    const float inner = LevelTuning::kFieldRadius + 15.0f;
    for (int i = 0; i < l.trees; ++i) {
        tree(w, flora, l.flora, beyondTheField(scatter, grid, inner, inner + 60.0f),
             scatter.range(0.8f, 1.4f));
    }
    for (int i = 0; i < l.rocks; ++i) {
        rock(w, flora, beyondTheField(scatter, grid, inner - 5.0f, inner + 50.0f), scatter.range(1.0f, 3.0f),
             scatter.range(0.0f, 360.0f));
    }
}

} // namespace hg::content
