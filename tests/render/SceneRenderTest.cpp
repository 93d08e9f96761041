#include "RenderRig.h"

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
        sun();
        sky({0.15f, 0.35f, 0.85f, 1}, {0.65f, 0.8f, 0.95f, 1});
        object("Ground", ground(600), makeMaterial("Grass", {0.25f, 0.6f, 0.2f, 1}), {0, 0, 0});
        crate = &object("Crate", box({2, 2, 2}), red, {0, 1, 10});
    }
};

TEST_F(SceneRender, SkyAboveGroundBelowAndTheBoxWhereTheCameraSeesIt) {
    const Picture p = draw("scene");
    EXPECT_GT(p.distinctColours(), 50u) << "a gradient sky and lit faces give many colours";
    const glm::vec3 top = p.rows(0, 20), bottom = p.rows(kHeight - 20, kHeight);
    EXPECT_TRUE(dominant(top, 2)) << "sky blue at the top: " << top.r << " " << top.g << " " << top.b;
    EXPECT_TRUE(dominant(bottom, 1)) << "grass green at the bottom: " << bottom.r << " " << bottom.g << " "
                                     << bottom.b;
    const glm::vec3 boxPixel = p.atScreen(cam->WorldToScreenPoint({0, 1, 10}));
    EXPECT_TRUE(dominant(boxPixel, 0)) << "the crate is red where it projects";
    // The gradient: the zenith side is deeper blue than just above the horizon.
    const glm::vec3 horizon = cam->WorldToScreenPoint({-200, 2, 1000});
    const glm::vec3 nearHorizon = p.atScreen(horizon + glm::vec3(0, 12, 0));
    EXPECT_GT(nearHorizon.r, top.r + 0.1f);
}

TEST_F(SceneRender, FacesTurnedFromTheSunAreDarkerThanFacesTowardIt) {
    // Sun from straight above: the box's top is lit fully, its front (facing the camera) only by ambient.
    world.service<RenderScene>().activeSun()->transform().setEulerAngles({90, 0, 0});
    cam->transform().setPosition({0, 5, 4});
    cam->transform().setEulerAngles({40, 0, 0});
    const Picture p = draw("lighting");
    const glm::vec3 topFace = p.atScreen(cam->WorldToScreenPoint({0, 2, 10}));
    const glm::vec3 frontFace = p.atScreen(cam->WorldToScreenPoint({0, 0.8f, 9}));
    EXPECT_GT(topFace.r, frontFace.r + 0.2f);
}

TEST_F(SceneRender, ChangedMeshVersionIsUploadedAgain) {
    auto mesh = crate->GetComponent<MeshFilter>()->mesh;
    draw();
    mesh->colors.assign(mesh->vertices.size(), {0.1f, 0.1f, 1.0f, 1.0f}); // red x blue: near black
    draw();
    const glm::vec3 stale = draw().atScreen(cam->WorldToScreenPoint({0, 1, 10}));
    EXPECT_TRUE(dominant(stale, 0)) << "without a new version the old buffers stay";
    ++mesh->version;
    const glm::vec3 fresh = draw().atScreen(cam->WorldToScreenPoint({0, 1, 10}));
    EXPECT_LT(fresh.r, 0.3f);
}

TEST_F(SceneRender, DenseFogTurnsFarSurfacesToTheFogColour) {
    auto& rs = world.service<RenderScene>();
    rs.fog = true;
    rs.fogMode = FogMode::Linear;
    rs.fogStartDistance = 1;
    rs.fogEndDistance = 6;
    rs.fogColor = {0.8f, 0.8f, 0.8f, 1};
    const glm::vec3 c = draw("fog").atScreen(cam->WorldToScreenPoint({0, 1, 9}));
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
    Picture p = draw("cameras");
    EXPECT_TRUE(dominant(p.at(100, 10), 2)) << "left half keeps the sky";
    const glm::vec3 right = p.at(kWidth - 100, 10);
    EXPECT_GT(right.r, 0.9f);
    EXPECT_GT(right.b, 0.9f);
    EXPECT_LT(right.g, 0.1f);
    overlay.gameObject().SetActive(false); // an inactive camera draws nothing
    p = draw();
    EXPECT_TRUE(dominant(p.at(kWidth - 100, 10), 2));
}

TEST_F(SceneRender, ObjectsOutsideTheViewAreCulled) {
    draw();
    const int sent = renderer->stats().triangles;
    object("Behind", box({2, 2, 2}), red, {0, 1, -10});
    draw();
    EXPECT_EQ(renderer->stats().triangles, sent);
    EXPECT_GE(renderer->stats().culled, 1);
    object("Ahead", box({2, 2, 2}), red, {4, 1, 14});
    draw();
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
    renderer->setStaticBatching(false);
    const Picture single = draw("rocks-single");
    const int singleCalls = renderer->stats().drawCalls;
    renderer->setStaticBatching(true);
    for (int i = 0; i < GlStaticBatches::kStillFrames + 1; ++i) {
        draw();
    }
    const Picture batched = draw("rocks-batched");
    EXPECT_GT(singleCalls, 150);
    EXPECT_LT(renderer->stats().drawCalls, 12);
    int differing = 0;
    for (std::size_t i = 0; i < single.rgba.size(); ++i) {
        differing += std::abs(single.rgba[i] - batched.rgba[i]) > 8 ? 1 : 0;
    }
    EXPECT_LT(differing, static_cast<int>(single.rgba.size() / 1000));

    // Up into the empty sky at the left, where nothing else is.
    const glm::vec3 spot{-6, 5, 12};
    EXPECT_TRUE(dominant(batched.atScreen(cam->WorldToScreenPoint(spot)), 2));
    rocks.front()->transform().setPosition(spot);
    const glm::vec3 moved = draw("rocks-moved").atScreen(cam->WorldToScreenPoint(spot));
    EXPECT_FALSE(dominant(moved, 2)) << "the rock shows in the sky";
}

} // namespace
