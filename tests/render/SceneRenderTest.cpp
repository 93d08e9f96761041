#include "RenderRig.h"

#include "engine/render/LodGroup.h"

#include <glm/geometric.hpp>

namespace {

using namespace hg::engine;
using hg::test::Picture;
using hg::test::RenderRig;

bool dominant(glm::vec3 c, int channel) {
    return c[channel] > c[(channel + 1) % 3] + 0.05f && c[channel] > c[(channel + 2) % 3] + 0.05f;
}

// Ground, a red box ten metres ahead, a blue sky and the sun: what every level's view is made of.
struct SceneRender : RenderRig {
    Camera* cam = nullptr;
    GameObject* crate = nullptr;
    MaterialRef red = makeMaterial("Crate", {0.85f, 0.12f, 0.1f, 1.0f});

    void SetUp() override {
        RenderRig::SetUp();
        cam = &camera({0, 2, 0}, {8, 0, 0});
        Sun();
        sky({0.15f, 0.35f, 0.85f, 1}, {0.65f, 0.8f, 0.95f, 1});
        object("Ground", ground(600), makeMaterial("Grass", {0.25f, 0.6f, 0.2f, 1}), {0, 0, 0});
        crate = &object("Crate", box({2, 2, 2}), red, {0, 1, 10});
    }
};

TEST_F(SceneRender, SkyAboveGroundBelowAndTheBoxWhereTheCameraSeesIt) {
    const Picture p = Draw("scene");
    EXPECT_GT(p.DistinctColours(), 50u) << "a gradient sky and lit faces give many colours";
    const glm::vec3 top = p.Rows(0, 20), bottom = p.Rows(kHeight - 20, kHeight);
    EXPECT_TRUE(dominant(top, 2)) << "sky blue at the top: " << top.r << " " << top.g << " " << top.b;
    EXPECT_TRUE(dominant(bottom, 1)) << "grass green at the bottom: " << bottom.r << " " << bottom.g << " "
                                     << bottom.b;
    const glm::vec3 boxPixel = p.AtScreen(cam->WorldToScreenPoint({0, 1, 10}));
    EXPECT_TRUE(dominant(boxPixel, 0)) << "the crate is red where it projects";
    // The gradient: the zenith side is deeper blue than just above the horizon.
    const glm::vec3 horizon = cam->WorldToScreenPoint({-200, 2, 1000});
    const glm::vec3 nearHorizon = p.AtScreen(horizon + glm::vec3(0, 12, 0));
    EXPECT_GT(nearHorizon.r, top.r + 0.1f);
}

TEST_F(SceneRender, FacesTurnedFromTheSunAreDarkerThanFacesTowardIt) {
    // Sun from straight above: the box's top is lit fully, its front (facing the camera) only by ambient.
    world.service<RenderScene>().ActiveSun()->transform().SetEulerAngles({90, 0, 0});
    cam->transform().SetPosition({0, 5, 4});
    cam->transform().SetEulerAngles({40, 0, 0});
    const Picture p = Draw("lighting");
    const glm::vec3 topFace = p.AtScreen(cam->WorldToScreenPoint({0, 2, 10}));
    const glm::vec3 frontFace = p.AtScreen(cam->WorldToScreenPoint({0, 0.8f, 9}));
    EXPECT_GT(topFace.r, frontFace.r + 0.2f);
}

TEST_F(SceneRender, ChangedMeshVersionIsUploadedAgain) {
    auto mesh = crate->GetComponent<MeshFilter>()->mesh;
    Draw();
    mesh->colors.assign(mesh->vertices.size(), {0.1f, 0.1f, 1.0f, 1.0f}); // red x blue: near black
    Draw();
    const glm::vec3 stale = Draw().AtScreen(cam->WorldToScreenPoint({0, 1, 10}));
    EXPECT_TRUE(dominant(stale, 0)) << "without a new version the old buffers stay";
    ++mesh->version;
    const glm::vec3 fresh = Draw().AtScreen(cam->WorldToScreenPoint({0, 1, 10}));
    EXPECT_LT(fresh.r, 0.3f);
}

TEST_F(SceneRender, DenseFogTurnsFarSurfacesToTheFogColour) {
    auto& rs = world.service<RenderScene>();
    rs.fog = true;
    rs.fogMode = FogMode::Linear;
    rs.fogStartDistance = 1;
    rs.fogEndDistance = 6;
    rs.fogColor = {0.8f, 0.8f, 0.8f, 1};
    const glm::vec3 c = Draw("fog").AtScreen(cam->WorldToScreenPoint({0, 1, 9}));
    EXPECT_NEAR(c.r, 0.8f, 0.03f);
    EXPECT_NEAR(c.b, 0.8f, 0.03f);
}

TEST_F(SceneRender, LaterCameraDrawsOverItsOwnRectOnly) {
    auto& overlay = camera({0, 2, 0}, {8, 0, 0}, "Overlay");
    overlay.depth = 1;
    overlay.rect = {0.5f, 0.0f, 0.5f, 1.0f};
    overlay.clearFlags = Camera::ClearFlags::SolidColor;
    overlay.backgroundColor = {1, 0, 1, 1};
    overlay.cullingMask = 0; // nothing on its layers: only its clear shows
    Picture p = Draw("cameras");
    EXPECT_TRUE(dominant(p.At(100, 10), 2)) << "left half keeps the sky";
    const glm::vec3 right = p.At(kWidth - 100, 10);
    EXPECT_GT(right.r, 0.9f);
    EXPECT_GT(right.b, 0.9f);
    EXPECT_LT(right.g, 0.1f);
    overlay.gameObject().SetActive(false); // an inactive camera draws nothing
    p = Draw();
    EXPECT_TRUE(dominant(p.At(kWidth - 100, 10), 2));
}

TEST_F(SceneRender, ObjectsOutsideTheViewAreCulled) {
    Draw();
    const int sent = renderer->stats().triangles;
    object("Behind", box({2, 2, 2}), red, {0, 1, -10});
    Draw();
    EXPECT_EQ(renderer->stats().triangles, sent);
    EXPECT_GE(renderer->stats().culled, 1);
    object("Ahead", box({2, 2, 2}), red, {4, 1, 14});
    Draw();
    EXPECT_EQ(renderer->stats().triangles, sent + 12);
}

// Many still boxes of one material: drawn in a few calls once they have kept still, looking the same as
// when drawn one by one; one that moves afterwards leaves the batch and is drawn where it now is.
TEST_F(SceneRender, StillSceneryIsBatchedAndAMovedPieceLeavesItsBatch) {
    auto mat = makeMaterial("Rock", {0.55f, 0.5f, 0.45f, 1});
    std::vector<GameObject*> rocks;
    for (int x = -10; x < 10; ++x) {
        for (int z = 0; z < 10; ++z) {
            rocks.push_back(&object("Rock", box({0.6f, 0.6f, 0.6f}), mat, {x * 2.0f, 0.3f, 6.0f + z * 3.0f}));
        }
    }
    renderer->SetStaticBatching(false);
    const Picture single = Draw("rocks-single");
    const int singleCalls = renderer->stats().drawCalls;
    renderer->SetStaticBatching(true);
    for (int i = 0; i < GlStaticBatches::kStillFrames + 1; ++i) {
        Draw();
    }
    const Picture batched = Draw("rocks-batched");
    EXPECT_GT(singleCalls, 150);
    EXPECT_LT(renderer->stats().drawCalls, 12);
    int differing = 0;
    for (std::size_t i = 0; i < single.rgba.size(); ++i) {
        differing += std::abs(single.rgba[i] - batched.rgba[i]) > 8 ? 1 : 0;
    }
    EXPECT_LT(differing, static_cast<int>(single.rgba.size() / 1000));

    // Up into the empty sky at the left, where nothing else is.
    const glm::vec3 spot{-6, 5, 12};
    EXPECT_TRUE(dominant(batched.AtScreen(cam->WorldToScreenPoint(spot)), 2));
    rocks.front()->transform().SetPosition(spot);
    const glm::vec3 moved = Draw("rocks-moved").AtScreen(cam->WorldToScreenPoint(spot));
    EXPECT_FALSE(dominant(moved, 2)) << "the rock shows in the sky";
}

// A group with a red near level and a blue far level twenty metres out: the far one shows only past that
// distance, and a zoomed view brings the near one back.
TEST_F(SceneRender, DetailLevelShowsByDistanceAndZoom) {
    crate->SetActive(false);
    auto& group = world.CreateGameObject("Group");
    auto& nearLevel = object("Near", box({2, 2, 2}), red, {0, 0, 0});
    auto& farLevel =
        object("Far", box({2, 2, 2}), makeMaterial("FarCrate", {0.1f, 0.2f, 0.9f, 1}), {0, 0, 0});
    nearLevel.transform().SetParent(&group.transform(), false);
    farLevel.transform().SetParent(&group.transform(), false);
    auto& lod = group.AddComponent<LodGroup>();
    lod.levels = {{20.0f, {*nearLevel.GetComponent<MeshRenderer>()}},
                  {0.0f, {*farLevel.GetComponent<MeshRenderer>()}}};
    cam->fieldOfView = 60.0f;
    struct View {
        const char* what;
        float distance;
        float fieldOfView;
        int channel; // 0 red: near level, 2 blue: far level
    };
    const View views[] = {{"near", 10, 60, 0}, {"far", 40, 60, 2}, {"far, zoomed", 40, 15, 0}};
    for (const View& v : views) {
        group.transform().SetPosition({0, 1, v.distance});
        cam->fieldOfView = v.fieldOfView;
        const glm::vec3 c = Draw().AtScreen(cam->WorldToScreenPoint({0, 1, v.distance}));
        EXPECT_TRUE(dominant(c, v.channel)) << v.what << ": " << c.r << " " << c.g << " " << c.b;
        EXPECT_EQ(renderer->stats().triangles - 2, 12) << v.what << ": one box besides the ground";
    }
}

// A kill camera painting its sky over the whole screen: the view below it is not drawn at all, detail levels
// follow what the kill camera sees, and an overlay above it still draws.
TEST_F(SceneRender, CameraPaintingTheWholeTargetHidesTheOnesBelow) {
    crate->SetActive(false);
    auto& group = world.CreateGameObject("Group");
    group.transform().SetPosition({0, 1, 40});
    auto& nearLevel = object("Near", box({2, 2, 2}), red, {0, 0, 0});
    auto& farLevel =
        object("Far", box({2, 2, 2}), makeMaterial("FarCrate", {0.1f, 0.2f, 0.9f, 1}), {0, 0, 0});
    nearLevel.transform().SetParent(&group.transform(), false);
    farLevel.transform().SetParent(&group.transform(), false);
    group.AddComponent<LodGroup>().levels = {{20.0f, {*nearLevel.GetComponent<MeshRenderer>()}},
                                             {0.0f, {*farLevel.GetComponent<MeshRenderer>()}}};
    auto& killCam = camera({0, 2, 32}, {8, 0, 0}, "KillCam");
    killCam.depth = 3;
    auto& overlay = camera({0, 2, 32}, {8, 0, 0}, "Overlay");
    overlay.depth = 4;
    overlay.clearFlags = Camera::ClearFlags::Depth;
    overlay.cullingMask = 0;

    const glm::vec3 c = Draw("kill-camera").AtScreen(killCam.WorldToScreenPoint({0, 1, 40}));
    EXPECT_TRUE(dominant(c, 0)) << "the near level, as the kill camera is 8 m away: " << c.r << " " << c.g
                                << " " << c.b;
    EXPECT_EQ(renderer->stats().cameras, 2) << "the kill camera and the overlay above it";
    killCam.rect = {0.0f, 0.0f, 0.5f, 1.0f};
    Draw();
    EXPECT_EQ(renderer->stats().cameras, 3) << "a camera on part of the screen hides nothing";
}

// The weapon's camera: it clears depth and draws its own layer over the view, even where the scene stands
// nearer, and leaves the rest of the view as it was.
TEST_F(SceneRender, DepthClearingOverlayDrawsItsLayerOverTheScene) {
    constexpr int kWeaponLayer = 8;
    cam->cullingMask = ~(1 << kWeaponLayer);
    auto& overlay = camera({0, 2, 0}, {8, 0, 0}, "Overlay");
    overlay.depth = 1;
    overlay.clearFlags = Camera::ClearFlags::Depth;
    overlay.cullingMask = 1 << kWeaponLayer;
    // Behind the crate as seen from the camera.
    auto& gun =
        object("Gun", box({0.6f, 0.6f, 0.6f}), makeMaterial("Gun", {0.1f, 0.8f, 0.1f, 1}), {0, 1, 14});
    gun.layer = kWeaponLayer;
    const Picture p = Draw("overlay");
    EXPECT_TRUE(dominant(p.AtScreen(cam->WorldToScreenPoint({0, 1, 14})), 1)) << "the gun over the crate";
    EXPECT_TRUE(dominant(p.AtScreen(cam->WorldToScreenPoint({0.9f, 0.2f, 10})), 0)) << "the crate round it";
    EXPECT_TRUE(dominant(p.Rows(0, 20), 2)) << "the sky above";
}

// A sky told that the ground covers everything below the horizon within 500 m leaves that part out; the
// part above stays, and so does the sun's disc.
TEST_F(SceneRender, SkyLeavesOutWhatTheGroundAlwaysCoversAndShowsTheSun) {
    world.Find("Ground")->SetActive(false);
    crate->SetActive(false);
    auto skyMat = world.service<RenderScene>().skybox;
    skyMat->SetColor("bottomColor", {0.9f, 0.2f, 0.9f, 1});
    cam->transform().SetEulerAngles({60, 0, 0}); // steeply down: every ray would meet the ground
    const glm::vec3 below = Draw().Rows(kHeight / 2 - 10, kHeight / 2 + 10);
    EXPECT_GT(below.r, 0.5f) << "no ground hint: the sky's bottom colour";
    skyMat->SetFloat("groundRadius", 500.0f);
    const glm::vec3 hidden = Draw().Rows(kHeight / 2 - 10, kHeight / 2 + 10);
    EXPECT_LT(hidden.r + hidden.g + hidden.b, 0.05f) << "left to the ground: nothing drawn there";
    cam->transform().SetEulerAngles({-20, 0, 0});
    EXPECT_TRUE(dominant(Draw().Rows(0, 20), 2)) << "above the horizon the sky stays";

    // Straight at the sun, which shines along its +Z (pitched 50 down, turned 30).
    cam->transform().SetEulerAngles({-50, 210, 0});
    const glm::vec3 toSun = -world.service<RenderScene>().ActiveSun()->direction();
    const Picture p = Draw("sun");
    const glm::vec3 disc = p.AtScreen(cam->WorldToScreenPoint(cam->transform().position() + toSun * 100.0f));
    const glm::vec3 aside = p.At(40, 40);
    EXPECT_GT(disc.r + disc.g + disc.b, aside.r + aside.g + aside.b + 0.5f);
}

} // namespace
