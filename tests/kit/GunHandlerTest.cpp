/*
 * Checks which gun a handler brings out for a saved selection, and how a look component on the
 * view camera turns pointer movement into yaw and pitch. HandlerScene builds the camera, the guns
 * and the handler in one build scope; the tests then read the state left once it closes, or drive
 * it with scripted input. Input goes through the world's InputSystem, so a step follows each
 * gesture before its effect is read. Preferences are written before the component that reads them
 * first runs.
 */
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PrefsService.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "kit/AnimatedGun.h"
#include "kit/FPSLook.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>

namespace hg::test {
namespace {

using kit::Gun;
using kit::GunHandler;

// A handler with a view camera and three guns below it (the last the animated kind), built the way a scene
// builder does, so the fields are in place before the handler wakes.
struct HandlerScene {
    TestWorld world;
    engine::Camera* cam = nullptr;
    GunHandler* handler = nullptr;
    // In creation order, which the handler's own list is expected to match index for index.
    std::array<Gun*, 3> guns{};

    explicit HandlerScene(std::optional<int> saved, bool cameraEnabled = true) {
        world.MakeCurrent();
        // With no value the key stays unwritten, so the handler's own default is exercised instead
        // of a stored 0.
        if (saved) {
            engine::PlayerPrefs::SetInt("gun_Selected", *saved);
        }
        // The scope lasts to the end of the constructor, which holds back waking until the camera
        // is assigned and all three guns hang below it.
        engine::World::BuildScope scope(world);
        auto& root = world.CreateGameObject("Player");
        handler = &root.AddComponent<GunHandler>();
        auto& camObj = world.CreateGameObject("View", &root.transform());
        cam = &camObj.AddComponent<engine::Camera>();
        cam->fieldOfView = 45;
        cam->SetEnabled(cameraEnabled);
        handler->viewCamera = *cam;
        for (int i = 0; i < 3; ++i) {
            auto& g = world.CreateGameObject("Gun" + std::to_string(i), &camObj.transform());
            // Both arms meet as a Gun pointer because AnimatedGun derives from Gun; index 2 alone
            // gets the animated kind.
            guns[i] = i == 2 ? &g.AddComponent<kit::AnimatedGun>() : &g.AddComponent<Gun>();
        }
    }
};

struct SelectCase {
    const char* what;
    std::optional<int> saved;
    int expected; // -1: none in hand
};

// Three guns make 0 to 2 the valid indices, so 3 and -1 are the nearest values outside on either
// side, and both fall back to 0.
const SelectCase kSelectCases[] = {
    {"nothing saved takes the first", std::nullopt, 0},
    {"the saved one", 2, 2},
    {"past the list takes the first", 3, 0},
    {"negative takes the first", -1, 0},
};

TEST(GunHandler, TakesTheGunsBelowItAndBringsOutTheSavedOne) {
    for (const auto& c : kSelectCases) {
        SCOPED_TRACE(c.what);
        HandlerScene s(c.saved);
        // Fatal on a mismatch, since the loop below indexes the handler's list up to 2.
        ASSERT_EQ(s.handler->guns.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            Gun& g = *s.guns[i];
            EXPECT_EQ(s.handler->guns[i].get(), &g);
            EXPECT_EQ(g.normalCamera.get(), s.cam);
            EXPECT_FLOAT_EQ(g.restFieldOfView, 45);
            // The gun's own flag and its object's active state have to agree, and both hold for
            // the chosen index alone.
            EXPECT_EQ(g.active, i == c.expected);
            EXPECT_EQ(g.gameObject().activeSelf(), i == c.expected);
        }
        EXPECT_EQ(s.handler->currentGun.get(), c.expected < 0 ? nullptr : s.guns[c.expected]);
    }
}

TEST(GunHandler, WithTheViewCameraDisabledNoGunIsTouched) {
    // 1 is a valid selection, so the disabled camera is the one reason left for an empty hand.
    HandlerScene s(1, false);
    EXPECT_EQ(s.handler->currentGun.get(), nullptr);
    for (Gun* g : s.guns) {
        // The objects stay active as they were built: the handler has not even hidden the guns
        // that are not in hand.
        EXPECT_TRUE(g->gameObject().activeSelf());
        EXPECT_FALSE(g->active);
    }
}

TEST(GunHandler, ArmedSoldiersFindTheAnimatedGunInHand) {
    // Index 2 is the animated gun, so the lookup starts from the object in hand as other code
    // would.
    HandlerScene s(2);
    auto& inHand = s.handler->currentGun->gameObject();
    EXPECT_NE(inHand.GetComponent<kit::AnimatedGun>(), nullptr);
}

// The factor is the setting, after limiting, times the gun's sensitivity. A saved 4 unzoomed gives
// 4 × 1.5 = 6; a saved -50 is raised to 0.5 and gives 0.75; not-a-number counts as nothing saved,
// so 2 × 1.5 = 3.
struct LookCase {
    const char* what;
    std::optional<float> saved;
    bool zooming;
    float expectedFactor; // × the pointer axis
};

// Gun sensitivities below: 1.5 unzoomed, 0.25 zoomed.
const LookCase kLookCases[] = {
    {"default setting, unzoomed", std::nullopt, false, 2 * 1.5f},
    {"saved setting, unzoomed", 4.0f, false, 4 * 1.5f},
    {"saved setting, zoomed", 4.0f, true, 4 * 0.25f},
    // Outside the settings slider's 0.5..5: the nearest end, so the view still turns the right way.
    {"negative setting", -50.0f, false, 0.5f * 1.5f},
    {"huge setting", 3.4e38f, false, 5 * 1.5f},
    {"infinite setting", std::numeric_limits<float>::infinity(), false, 5 * 1.5f},
    {"not a number", std::numeric_limits<float>::quiet_NaN(), false, 2 * 1.5f},
};

TEST(FPSLook, TurnsByPointerDeltaTimesSettingTimesGunSensitivityOnBothAxes) {
    for (const auto& c : kLookCases) {
        SCOPED_TRACE(c.what);
        HandlerScene s(0);
        if (c.saved) {
            engine::PlayerPrefs::SetFloat("Sensitivity", *c.saved);
        }
        // The scene was built with 0 saved, so this is the gun in hand and the one whose
        // sensitivity the look uses.
        Gun& gun = *s.guns[0];
        gun.sensitivity = 1.5f;
        gun.sensitivityZoom = 0.25f;
        auto& look = s.cam->gameObject().AddComponent<kit::FPSLook>();
        auto& input = s.world.service<engine::InputSystem>();
        // Lets the look read its setting before the preference is overwritten below; swapping the
        // two would make it read 9.
        s.world.step(1);
        // Changing the setting later changes nothing: it is read once.
        engine::PlayerPrefs::SetFloat("Sensitivity", 9.0f);
        gun.zooming = c.zooming;
        // The gun writes its zoomed sensitivity from its list while zooming; with none it keeps ours.
        input.script().PointerDown({100, 100});
        // The press gets a frame of its own, so the move that follows is measured from (100, 100).
        s.world.step(1);
        input.script().PointerMove({150, 120});
        s.world.step(1);
        // From (100, 100) to (150, 120) is 50 pixels across and 20 up, brought to axis units by
        // the input system's own scale.
        const float ax = 50 * engine::InputSystem::kMouseAxisScale;
        const float ay = 20 * engine::InputSystem::kMouseAxisScale;
        EXPECT_NEAR(look.yaw(), ax * c.expectedFactor, 1e-4f);
        // Moving the pointer up lowers the pitch, hence the minus sign.
        EXPECT_NEAR(look.Pitch(), -ay * c.expectedFactor, 1e-4f);
        const glm::vec3 e = s.cam->transform().LocalEulerAngles();
        EXPECT_NEAR(e.y, ax * c.expectedFactor, 1e-3f);
        // Euler angles read back in the 0 to 360 range, so a small negative pitch shows just below
        // 360.
        EXPECT_NEAR(e.x, 360 - ay * c.expectedFactor, 1e-3f);
    }
}

TEST(FPSLook, ClampsThePitchAndIgnoresAnUnpressedPointer) {
    HandlerScene s(0);
    auto& look = s.cam->gameObject().AddComponent<kit::FPSLook>();
    look.maxPitch = 10;
    auto& input = s.world.service<engine::InputSystem>();
    s.world.step(1);
    input.script().PointerMove({300, 300});
    s.world.step(1);
    // The first move gives the pointer a known place; this one is a plain 100 pixel movement with
    // no button down.
    input.script().PointerMove({400, 400});
    s.world.step(1);
    EXPECT_FLOAT_EQ(look.yaw(), 0.0f) << "hovering does not look around";
    input.script().PointerDown({400, 400});
    s.world.step(1);
    // A long drag straight down raises the pitch, which must stop exactly at maxPitch.
    input.script().PointerMove({400, 0});
    s.world.step(1);
    EXPECT_FLOAT_EQ(look.Pitch(), 10.0f);
}

// A press belongs to what it went down on: one on a control (the zoom slider) never turns the view, with the
// mouse or with a finger, and on a touch screen the fingers on the view turn it while another holds a
// control.
TEST(FPSLook, OnlyPressesThatBeganOnTheViewTurnIt) {
    struct Case {
        const char* what;
        bool touch;
        bool secondFingerOnView;
        float yaw; // in pixels of drag on the view
    };
    const Case cases[] = {
        {"mouse dragging the slider", false, false, 0},
        {"a finger dragging the slider", true, false, 0},
        {"a finger on the slider, another dragging the view", true, true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandlerScene s(0);
        // Set so that the factor does not depend on the gun's default sensitivity.
        s.guns[0]->sensitivity = 1.0f;
        auto& look = s.cam->gameObject().AddComponent<kit::FPSLook>();
        auto& canvas = s.world.CreateGameObject("Controls");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        auto& track = s.world.CreateGameObject("ZoomSlider", &canvas.transform());
        track.AddComponent<engine::RectTransform>().place({0, 0}, {1000, 300}, {60, 320});
        track.AddComponent<engine::Image>();
        auto& bar = track.AddComponent<engine::Scrollbar>();
        bar.direction = engine::Scrollbar::Direction::BottomToTop;
        auto& script = s.world.service<engine::InputSystem>().script();
        s.world.step(1);
        // Taken after the first step, once the slider has settled, so a later rise can come from
        // the drag alone.
        const float before = bar.value();
        // Up the slider, 30 pixels sideways on the way.
        const glm::vec2 on{1000, 200};
        if (c.touch) {
            script.TouchBegan(0, on);
            if (c.secondFingerOnView) {
                script.TouchBegan(1, {400, 400});
            }
        } else {
            script.PointerDown(on);
        }
        s.world.step(1);
        for (int i = 1; i <= 4; ++i) {
            // Four moves of (7.5, 50) end at (1030, 400). The 30 pixels sideways matter: if the
            // slider's press leaked to the view, the yaw would show it.
            const glm::vec2 to = on + glm::vec2(7.5f, 50.0f) * static_cast<float>(i);
            c.touch ? script.TouchMoved(0, to) : script.PointerMove(to);
            if (c.secondFingerOnView) {
                // Ten pixels a step and level, 40 in all, which is the yaw the last case expects.
                script.TouchMoved(1, glm::vec2(400 + 10 * i, 400));
            }
            s.world.step(1);
        }
        // Released where the last move ended, so letting go adds no movement.
        c.touch ? script.TouchEnded(0, on + glm::vec2(30, 200)) : script.PointerUp(on + glm::vec2(30, 200));
        s.world.step(1);
        EXPECT_GT(bar.value(), before) << "the slider took the drag";
        // Asks the look for its current factor, so this test checks which pixels count and leaves
        // the factor's value to the test above.
        const float factor = look.LookFactor() * engine::InputSystem::kMouseAxisScale;
        EXPECT_NEAR(look.yaw(), c.yaw * factor, 1e-4f);
        // The slider's finger or mouse went 200 pixels up, so a pitch of zero shows that none of
        // it reached the view.
        EXPECT_FLOAT_EQ(look.Pitch(), 0.0f);
    }
}

} // namespace
} // namespace hg::test
