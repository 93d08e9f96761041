/*
 * Checks how render state is shared and when it is reset. Materials are held by shared pointers,
 * so a change through one holder reaches the others until a renderer asks for a copy of its own.
 * RenderSettings is reached through static calls but follows the world's scenes and lights, so
 * those tests build a TestWorld first and step it after a scene load or a Destroy before looking
 * at the result.
 */
#include "engine/render/Font.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using hg::engine::Font;
using hg::engine::Light;
using hg::engine::makeMaterial;
using hg::engine::Material;
using hg::engine::Mesh;
using hg::engine::MeshFilter;
using hg::engine::MeshRenderer;
using hg::engine::RenderSettings;
using hg::engine::World;
using hg::test::TestWorld;

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kGreen{0, 1, 0, 1};

TEST(Material, ChangingASharedMaterialRecoloursEveryHolder) {
    TestWorld w;
    auto font = std::make_shared<Font>("Score");
    // Two texts in the font hold its material; the renderer shares another one with a second renderer.
    auto textA = font->material;
    auto textB = font->material;
    font->material->color = kRed;
    EXPECT_EQ(textA->color, kRed);
    EXPECT_EQ(textB->color, kRed);

    auto grass = makeMaterial("Grass", kGreen);
    auto& a = w.CreateGameObject("A").AddComponent<MeshRenderer>();
    auto& b = w.CreateGameObject("B").AddComponent<MeshRenderer>();
    a.sharedMaterial = grass;
    b.sharedMaterial = grass;
    a.sharedMaterial->color = kRed;
    EXPECT_EQ(b.sharedMaterial->color, kRed);

    // Its own material is a copy: it changes that renderer only, and stays the same copy afterwards.
    a.material().color = kGreen;
    EXPECT_EQ(b.sharedMaterial->color, kRed);
    EXPECT_EQ(grass->color, kRed);
    // The first call of material() has put the copy into this renderer's sharedMaterial, so from
    // here that field holds the instance and no longer the grass that the other renderer still
    // shares.
    EXPECT_EQ(a.sharedMaterial->name, "Grass (Instance)");
    Material* own = &a.material();
    own->color = glm::vec4(0, 0, 1, 1);
    EXPECT_EQ(&a.material(), own);
    EXPECT_EQ(a.sharedMaterial->color, glm::vec4(0, 0, 1, 1));
}

TEST(Material, NamedColoursFallBackAndMainColourIsUnderItsName) {
    auto sky = makeMaterial("Sky", kRed, "Skybox");
    sky->SetColor("_Horizon", kGreen);
    sky->SetColor("_Color", kGreen);
    EXPECT_EQ(sky->color, kGreen);
    EXPECT_EQ(sky->GetColor("_Horizon"), kGreen);
    // The second argument is handed back for a name that was not set. Reading with a fallback
    // stores nothing, as HasProperty still says no afterwards.
    EXPECT_EQ(sky->GetColor("_Ground", kRed), kRed);
    EXPECT_FALSE(sky->HasProperty("_Ground"));
    sky->SetFloat("_Exposure", 1.5f);
    EXPECT_EQ(sky->GetFloat("_Exposure"), 1.5f);
}

TEST(RenderSettings, SkyAndFogChangeAtRunTimeAndResetWithTheScene) {
    TestWorld w;
    auto dusk = makeMaterial("Dusk", kRed, "Skybox");
    w.scenes().AddScene("Hills", [&](World&) {
        RenderSettings::SetSkybox(makeMaterial("Day", kGreen, "Skybox"));
        RenderSettings::SetFog(true);
    });
    // Menu sets neither sky nor fog, so finding both gone after its load shows a reset on the
    // scene change. The sky set at run time must go too, though the test still holds that
    // material.
    w.scenes().AddScene("Menu", [](World&) {});
    ASSERT_TRUE(w.scenes().LoadScene("Hills"));
    w.step(1);
    ASSERT_TRUE(RenderSettings::Skybox());
    EXPECT_EQ(RenderSettings::Skybox()->name, "Day");
    EXPECT_TRUE(RenderSettings::Fog());

    RenderSettings::SetSkybox(dusk);
    RenderSettings::SetFogDensity(-2);
    EXPECT_EQ(RenderSettings::Skybox(), dusk);
    EXPECT_EQ(RenderSettings::FogDensity(), 0.0f) << "negative density is clamped";

    ASSERT_TRUE(w.scenes().LoadScene("Menu"));
    w.step(1);
    EXPECT_EQ(RenderSettings::Skybox(), nullptr);
    EXPECT_FALSE(RenderSettings::Fog());
}

TEST(RenderSettings, SunIsTheChosenLightOrElseTheFirstEnabledOne) {
    TestWorld w;
    EXPECT_EQ(RenderSettings::Sun(), nullptr);
    auto& first = w.CreateGameObject("First").AddComponent<Light>();
    auto& second = w.CreateGameObject("Second").AddComponent<Light>();
    EXPECT_EQ(RenderSettings::Sun(), &first);
    RenderSettings::SetSun(&second);
    EXPECT_EQ(RenderSettings::Sun(), &second);
    // Switching off the chosen light makes the search fall back to the first enabled one. Once
    // that one is destroyed the chosen light is still disabled, so no sun is left.
    second.SetEnabled(false);
    EXPECT_EQ(RenderSettings::Sun(), &first);
    w.Destroy(first.gameObject());
    w.step(1);
    EXPECT_EQ(RenderSettings::Sun(), nullptr);
}

TEST(Mesh, ValidityAndNormalsFollowTheLeftHandedWinding) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.triangles = {0, 1, 2}; // clockwise seen from -Z
    m.RecalculateNormals();
    EXPECT_TRUE(m.Valid());
    // The edges from the first corner are (0, 1, 0) and (1, 0, 0), and their cross product in that
    // order is (0, 0, -1). Swapping two indices would turn the normal round.
    EXPECT_EQ(m.normals[1], glm::vec3(0, 0, -1)) << "faces a camera looking down +Z";
    m.colors = {kRed};
    EXPECT_FALSE(m.Valid()) << "one colour for three vertices";
    m.colors.clear();
    m.triangles = {0, 1, 3};
    EXPECT_FALSE(m.Valid()) << "index past the vertices";
    m.RecalculateNormals(); // must not read past the vertices
    EXPECT_EQ(m.BoundsMax(), glm::vec3(1, 1, 0));
}

TEST(MeshRenderer, VisibleOnlyWithMeshMaterialAndEnabled) {
    TestWorld w;
    auto& g = w.CreateGameObject("Rock");
    auto& r = g.AddComponent<MeshRenderer>();
    r.sharedMaterial = makeMaterial("Stone");
    EXPECT_FALSE(r.Visible()) << "no mesh filter";
    // An empty mesh is enough: Visible asks for a mesh to be there, not for triangles in it.
    g.AddComponent<MeshFilter>().mesh = std::make_shared<Mesh>();
    EXPECT_TRUE(r.Visible());
    r.SetEnabled(false);
    EXPECT_FALSE(r.Visible());
}

} // namespace
