// The scope in a real level: the rifle, its zoom controller, the slider and the overlay all running together.
#include "game/content/LevelRun.h"

#include "content/levels/LevelNames.h"
#include "content/levels/PlayerRig.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/core/SavedKeys.h"
#include "game/level/LevelManager2.h"
#include "game/shooting/GunZoomController.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <string>

namespace hg::test {
namespace {

using content::LevelNames;

class ScopeLevel : public ::testing::Test {
protected:
    // Loads Level1 with the rifle `weapon` chosen and plays until it is in the player's hands.
    kit::Gun& RifleInHand(int weapon) {
        game::SavedKeys::gun_Selected.Set(weapon);
        level.start("Level1", 0);
        for (int i = 0; i < 60 * 20 && !level.GunInHand(); ++i) {
            world.step(1);
        }
        kit::Gun* gun = level.GunInHand();
        if (!gun) {
            throw std::runtime_error("the rifle never came into hand");
        }
        return *gun;
    }
    engine::Scrollbar& slider() const {
        return *level.object(LevelNames::kZoomSlider).GetComponent<engine::Scrollbar>();
    }
    engine::GameObject& Overlay() const { return level.object(LevelNames::kScopeHud); }

    TestWorld world{LevelRun::kStep};
    LevelRun level{world};
};

class ScopeInLevel : public ScopeLevel, public ::testing::WithParamInterface<int> {};

// Each stop of the slider, opened from the unzoomed view: within half a second at 60 frames a second the view
// stands within a degree of the list entry the stop selects, and the look turns as slowly as that view is
// narrow.
TEST_P(ScopeInLevel, EachSliderStopSettlesOnItsEntryWithinHalfASecond) {
    kit::Gun& gun = RifleInHand(GetParam());
    engine::Scrollbar& bar = slider();
    engine::Camera& view = level.view();
    const int stops = bar.NumberOfSteps();
    ASSERT_GE(stops, 2);
    for (int k = 0; k < stops; ++k) {
        const float value = static_cast<float>(k) / static_cast<float>(stops - 1);
        bar.SetValue(value);
        const int index = game::GunZoomController::ZoomIndex(bar.value(), stops);
        ASSERT_LT(index, static_cast<int>(gun.zoomFOVLists.size())) << "every stop has its entry";
        const float entry = gun.zoomFOVLists[static_cast<size_t>(index)];
        gun.ToggleZoom();
        ASSERT_TRUE(gun.zooming);
        world.step(30);
        EXPECT_NEAR(view.fieldOfView, entry, 1.0f) << "stop " << k << " selects entry " << index;
        EXPECT_NEAR(gun.LookSensitivity(), view.fieldOfView * gun.sensitivity * 0.016f, 1e-4f)
            << "stop " << k << ": the sensitivity is that of the view on screen";
        EXPECT_TRUE(Overlay().activeSelf());
        // Closing the scope brings the whole view back.
        gun.ToggleZoom();
        world.step(60);
        EXPECT_NEAR(view.fieldOfView, gun.restFieldOfView, 0.5f);
        EXPECT_FALSE(Overlay().activeSelf());
        EXPECT_FLOAT_EQ(gun.LookSensitivity(), gun.sensitivity);
    }
}

// The lens is a circle as high as the screen on any screen shape, the blinds close the rest to the edges, and
// the magnification stands beside the lens on the screen.
TEST_F(ScopeLevel, TheLensIsRoundOnEveryScreenWithItsMagnificationBesideIt) {
    kit::Gun& gun = RifleInHand(0);
    slider().SetValue(1.0f);
    gun.ToggleZoom();
    world.step(60);
    const auto& power = *level.object("Magnification").GetComponent<engine::Text>();
    EXPECT_EQ(power.text, "9.4\xc3\x97") << "60 degrees narrowed to 7";
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1280, 720}, Size{960, 720}, Size{2400, 1080}, Size{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        engine::Screen::SetSize(size.width, size.height);
        world.step(1);
        const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
        const engine::Rect lens = level.object("Lens").GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_NEAR(lens.width, lens.height, 0.5f);
        EXPECT_NEAR(lens.height, h, 0.5f);
        EXPECT_NEAR(lens.Center().x, w * 0.5f, 0.5f);
        const engine::Rect left =
            level.object("BlindLeft").GetComponent<engine::RectTransform>()->ScreenRect();
        const engine::Rect right =
            level.object("BlindRight").GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_LE(left.x, 0.0f);
        EXPECT_GE(left.XMax(), lens.x);
        EXPECT_GE(right.XMax(), w);
        EXPECT_LE(right.x, lens.XMax());
        // On the screen, and on the black: every corner of it outside the circle.
        const engine::Rect label = power.gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
        EXPECT_GE(label.x, 0.0f);
        EXPECT_GE(label.y, 0.0f);
        for (const glm::vec2 corner :
             {glm::vec2(label.x, label.y), glm::vec2(label.XMax(), label.y), glm::vec2(label.x, label.YMax()),
              glm::vec2(label.XMax(), label.YMax())}) {
            EXPECT_GT(glm::distance(corner, lens.Center()), lens.height * 0.5f);
        }
    }
    engine::Screen::SetSize(1280, 720);
}

INSTANTIATE_TEST_SUITE_P(Rifles, ScopeInLevel, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::string(content::kWeaponNames[info.param]); });

} // namespace
} // namespace hg::test
