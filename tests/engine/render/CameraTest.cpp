/*
 * Checks how a camera maps screen pixels to world points, rays and back, and which cameras the
 * static camera queries report. The mapping tests share a fixture that rebuilds the same posed
 * camera and screen size for each test, so a test may change the lens, rect or screen freely.
 * Their expected values are worked out by hand from that pose, and changing the pose invalidates
 * them. The list tests build their own worlds and compare names after cameras are enabled,
 * deactivated, re-sorted or destroyed.
 */
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "support/TestWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using hg::engine::Camera;
using hg::engine::GameObject;
using hg::engine::Screen;
using hg::test::TestWorld;

void expectNear(const glm::vec3& got, const glm::vec3& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

// A 90 degree camera at (1, 2, 3) turned to look along +X, on the 1280x720 screen. Looking along +X with +Y
// up, the left-handed axes put the camera's right on -Z. At distance 10 the view is 20 high and 20 * 16/9
// wide.
struct ScreenRig : ::testing::Test {
    TestWorld w;
    Camera* cam = nullptr;
    void SetUp() override {
        Screen::SetSize(1280, 720);
        auto& g = w.CreateGameObject("Eye");
        g.transform().SetPosition({1, 2, 3});
        g.transform().SetEulerAngles({0, 90, 0});
        cam = &g.AddComponent<Camera>();
        // The angle is vertical: half the view height is distance * tan(45°), which equals the
        // distance, and the width follows from the aspect ratio.
        cam->fieldOfView = 90;
    }
    // The screen size is static state that outlives the fixture, so a test that resizes it must
    // not leave its size to later tests.
    void TearDown() override { Screen::SetSize(1280, 720); }
};

// Half the view width at distance 10, about 17.78; it scales linearly, so distance 5 uses half of
// it.
constexpr float kHalfW = 10.0f * 16.0f / 9.0f;

struct ScreenCase {
    const char* name;
    // x and y are pixels counted from the bottom left; z is the distance along the camera's
    // forward axis, not a 0 to 1 depth.
    glm::vec3 screen;
    glm::vec3 world;
};
const ScreenCase kScreenCases[] = {
    {"centre", {640, 360, 10}, {11, 2, 3}},
    {"bottom left", {0, 0, 10}, {11, -8, 3 + kHalfW}},
    {"top right", {1280, 720, 10}, {11, 12, 3 - kHalfW}},
    {"top left", {0, 720, 10}, {11, 12, 3 + kHalfW}},
    {"bottom right", {1280, 0, 10}, {11, -8, 3 - kHalfW}},
    {"centre at the camera", {640, 360, 0}, {1, 2, 3}},
    {"right edge nearer", {1280, 360, 5}, {6, 2, 3 - kHalfW / 2}},
};

TEST_F(ScreenRig, ScreenToWorldPointHitsCentreAndCornersAndMapsBack) {
    for (const auto& c : kScreenCases) {
        expectNear(cam->ScreenToWorldPoint(c.screen), c.world, c.name);
        // The case at the camera itself has depth 0, so the way back must still give the screen
        // centre instead of dividing by zero.
        expectNear(cam->WorldToScreenPoint(c.world), c.screen, std::string(c.name) + " back");
    }
}

TEST_F(ScreenRig, WorldToScreenPointOfAPointBehindTheCameraHasNegativeDepth) {
    const glm::vec3 s = cam->WorldToScreenPoint({-4, 2, 3});
    // Depth is measured along +X from the lens: -4 - 1 = -5.
    EXPECT_NEAR(s.z, -5.0f, 1e-4f);
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
    // This point is 3 above the lens at depth 0, where a plain perspective divide would give
    // infinity.
    const glm::vec3 onPlane = cam->WorldToScreenPoint({1, 5, 3});
    EXPECT_TRUE(std::isfinite(onPlane.x) && std::isfinite(onPlane.y)) << "a point level with the lens";
}

TEST_F(ScreenRig, ScreenPointToRayStartsOnTheNearPlaneAndPassesThroughThePoint) {
    cam->nearClipPlane = 0.5f;
    const auto ray = cam->ScreenPointToRay({0, 720, 0});
    expectNear(ray.origin, cam->ScreenToWorldPoint({0, 720, 0.5f}), "origin");
    const glm::vec3 far = cam->ScreenToWorldPoint({0, 720, 10});
    // Both points lie on one line through the lens, so going their separation along the ray from
    // its origin must land on the far one.
    const glm::vec3 along = ray.GetPoint(glm::length(far - ray.origin));
    expectNear(along, far, "through the corner at distance 10");
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
}

TEST_F(ScreenRig, ScreenSizeAndViewportRectChangeTheMapping) {
    Screen::SetSize(800, 800); // square: the view is as wide as it is high
    expectNear(cam->ScreenToWorldPoint({800, 400, 10}), {11, 2, -7}, "square right edge");
    cam->rect = {0.5f, 0.0f, 0.5f, 1.0f}; // the right half of the screen, 400x800
    expectNear(cam->ScreenToWorldPoint({600, 400, 10}), {11, 2, 3}, "centre of the right half");
    // The rect covers pixels 400 to 800, an aspect of 1/2. At distance 10 the half height is 10
    // and the half width 5, giving y = 2 + 10 and z = 3 - 5.
    expectNear(cam->ScreenToWorldPoint({800, 800, 10}), {11, 12, -2}, "top right of a 1:2 view");
}

TEST_F(ScreenRig, OrthographicKeepsTheSizeAtEveryDistance) {
    cam->orthographic = true;
    cam->orthographicSize = 4;
    for (float z : {1.0f, 50.0f}) {
        // The orthographic size is half the view height, so the top edge stays at y = 2 + 4 while
        // only x moves with distance.
        expectNear(cam->ScreenToWorldPoint({640, 720, z}), {1 + z, 6, 3}, "top centre");
    }
    const auto ray = cam->ScreenPointToRay({0, 0, 0});
    expectNear(ray.direction, {1, 0, 0}, "rays run parallel to forward");
}

TEST_F(ScreenRig, ProjectionOfAWorldPointAgreesWithWorldToScreenPoint) {
    const glm::vec3 p{9, 4, 0};
    const glm::vec4 clip = cam->ProjectionMatrix() * cam->WorldToCameraMatrix() * glm::vec4(p, 1);
    // The point is 8 ahead, 3 right and 2 up, so y is 2 / 8 = 0.25, which maps to pixel 1.25 * 360
    // = 450.
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    const glm::vec3 s = cam->WorldToScreenPoint(p);
    EXPECT_NEAR((ndc.x + 1) * 0.5f * 1280, s.x, 1e-2f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f * 720, s.y, 1e-2f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
}

// Cameras draw lowest depth first; disabled cameras and cameras on inactive objects are left out.
TEST(CameraList, SortedByDepthWithEnabledCamerasOnActiveObjectsOnly) {
    TestWorld w;
    auto add = [&](const char* name, float depth) -> Camera& {
        // The returned references are kept while more objects are created, so components must not
        // move in memory.
        auto& c = w.CreateGameObject(name).AddComponent<Camera>();
        c.depth = depth;
        return c;
    };
    Camera& gun = add("Gun", 5);
    Camera& main = add("Main", -1);
    Camera& ui = add("Ui", 2);
    Camera& alsoUi = add("AlsoUi", 2);
    main.gameObject().tag = "MainCamera";
    auto names = [] {
        std::vector<std::string> out;
        for (auto* c : Camera::AllCameras()) {
            out.push_back(c->gameObject().name);
        }
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names(), (V{"Main", "Ui", "AlsoUi", "Gun"})) << "equal depths keep their order";
    EXPECT_EQ(Camera::main(), &main);

    ui.SetEnabled(false);
    main.gameObject().SetActive(false);
    EXPECT_EQ(names(), (V{"AlsoUi", "Gun"}));
    EXPECT_EQ(Camera::main(), nullptr);

    gun.depth = -3; // depth is read at each query
    ui.SetEnabled(true);
    main.gameObject().SetActive(true);
    // Among equal depths, the order is that of joining the list, and enabling a camera again puts
    // it at the end.
    EXPECT_EQ(names(), (V{"Gun", "Main", "AlsoUi", "Ui"})) << "re-enabled Ui comes after AlsoUi";

    w.Destroy(alsoUi.gameObject());
    w.step(1);
    EXPECT_EQ(names(), (V{"Gun", "Main", "Ui"}));
    EXPECT_EQ(Camera::AllCamerasCount(), 3);
}

TEST(CameraList, ACameraCreatedInactiveJoinsWhenActivated) {
    TestWorld w;
    auto& g = w.CreateGameObject("Late");
    g.SetActive(false);
    g.AddComponent<Camera>();
    // The count is static, so it is 0 here only if cameras from earlier tests' worlds have left
    // the list.
    EXPECT_EQ(Camera::AllCamerasCount(), 0);
    g.SetActive(true);
    EXPECT_EQ(Camera::AllCamerasCount(), 1);
}

} // namespace
