/*
 * Drives the stage browser through its drawn buttons and checks what the player would see and
 * which scene gets loaded. Each test builds a BrowserScene, steps the world so the browser starts
 * and draws, then presses buttons by style name and reads back the browsed stage, the stage text,
 * the active preview and the orbit camera's target. The saved "MaxLevel" is the one input that
 * changes how the arrows wrap, so it is set, or left missing, while the scene is built.
 */
#include "game/menu/immediate/ImmediateMenuScene.h"

#include "engine/app/ApplicationService.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/SavedKeys.h"
#include "game/level/LevelManager.h"
#include "game/shooting/CameraRotate.h"

#include <gtest/gtest.h>

#include <optional>

namespace hg::test {
namespace {

using engine::GameObject;
using game::LevelManager;

// The expected rectangles are fractions of this size and are compared exactly, so it must equal
// the screen size the world draws at.
constexpr float W = 1280, H = 720;

struct BrowserScene {
    TestWorld world;
    LevelManager* browser = nullptr;
    GameObject *wolf, *bear, *lion;
    game::CameraRotate* orbit = nullptr;
    engine::Text* stageText = nullptr;

    // An empty `maxLevel` leaves the key unwritten, which is a different case from saving a
    // number: the browser then reads 0.
    explicit BrowserScene(std::optional<int> maxLevel = std::nullopt,
                          engine::Platform platform = engine::Platform::Android) {
        world.MakeCurrent();
        world.service<engine::ApplicationService>().platform = platform;
        // The order gives the build indices the tests check: "Menu" is 0 and "Level2" is 2.
        for (const char* name : {"Menu", "Level1", "Level2"}) {
            world.scenes().AddScene(name, [](engine::World&) {});
        }
        if (maxLevel) {
            game::SavedKeys::MaxLevel.Set(*maxLevel);
        }
        // Start-up waits for the end of this scope, here the end of the constructor, so the
        // browser finds its references already set.
        engine::World::BuildScope scope(world);
        wolf = &world.CreateGameObject("Wolf");
        bear = &world.CreateGameObject("Bear");
        lion = &world.CreateGameObject("Lion");
        GameObject& cam = world.CreateGameObject("MainCamera");
        orbit = &cam.AddComponent<game::CameraRotate>();
        // The camera starts on the lion although stage 1 shows the wolf, so a later wolf target
        // can only come from the browser.
        orbit->camTarget = *lion;
        stageText = &world.CreateGameObject("StageText").AddComponent<engine::Text>();
        browser = &world.CreateGameObject("Browser").AddComponent<LevelManager>();
        browser->wolf = *wolf;
        browser->bear = *bear;
        browser->lion = *lion;
        browser->mainCam = cam;
        browser->txtStage = *stageText;
        browser->guiSkin =
            skinWith({"btnBack", "btnPreLevel", "btnPlayStage", "btnPlayLocked", "btnNextLevel"});
    }
};

TEST(LevelManager, DrawsBackPreviousPlayAndNextWithPlayOnlyOnStageOne) {
    BrowserScene s;
    s.world.step(2);
    // Listed in drawing order, which is compared too. The play button, for example, starts at
    // 0.375 * 1280 = 480 and is 320 wide, which centres it on the screen.
    const std::vector<DrawnButton> stageOne = {
        {"btnBack", {0, 0, 0.1f * W, 0.1f * W}},
        {"btnPreLevel", {0, 0.7f * H, 0.25f * W, 0.2f * H}},
        {"btnPlayStage", {0.375f * W, 0.7f * H, 0.25f * W, 0.2f * H}},
        {"btnNextLevel", {0.75f * W, 0.7f * H, 0.25f * W, 0.2f * H}},
    };
    EXPECT_EQ(drawnButtons(s.world), stageOne);
    EXPECT_EQ(s.stageText->text, "Stage 1");
    pressButton(s.world, "btnNextLevel");
    // Index 2 is the play slot: the locked style takes the place of the normal one, and the number
    // of buttons before it stays the same.
    EXPECT_EQ(drawnButtons(s.world)[2].style, "btnPlayLocked");
    pressButton(s.world, "btnPlayLocked");
    EXPECT_FALSE(s.world.scenes().LoadPending());
    // No scene was ever loaded in this world, so the index is still -1.
    EXPECT_EQ(s.world.scenes().ActiveSceneIndex(), -1);
}

TEST(LevelManager, WithMaxLevelMissingBrowsingGoesBelowOneAndOnPastThree) {
    BrowserScene s;
    s.world.step(2);
    struct Step {
        const char* arrow;
        int stage;
        GameObject* shown; // the preview in view afterwards
    };
    // The rows build on each other: each press starts from the stage the row before it left.
    const Step steps[] = {
        {"btnPreLevel", 0, s.wolf},  // "MaxLevel" reads 0; no preview change
        {"btnNextLevel", 1, s.wolf}, // 0 equals "MaxLevel": back to 1
        {"btnNextLevel", 2, s.bear}, {"btnNextLevel", 3, s.lion},
        {"btnNextLevel", 4, s.lion}, // never meets "MaxLevel" again
        {"btnNextLevel", 5, s.lion}, {"btnPreLevel", 4, s.lion},
    };
    for (const Step& st : steps) {
        pressButton(s.world, st.arrow);
        SCOPED_TRACE(st.stage);
        EXPECT_EQ(s.browser->BrowsedStage(), st.stage);
        EXPECT_EQ(s.stageText->text, "Stage " + std::to_string(st.stage));
        EXPECT_EQ(s.orbit->camTarget.get(), st.shown);
        for (GameObject* p : {s.wolf, s.bear, s.lion}) {
            // Exactly one preview may be active, and it must be the one the camera orbits.
            EXPECT_EQ(p->activeSelf(), p == st.shown) << p->name;
        }
        EXPECT_EQ(drawnButtons(s.world)[2].style, st.stage == 1 ? "btnPlayStage" : "btnPlayLocked");
    }
}

// With 3 saved, previous from stage 1 goes to 3, and next from 3 equals the saved number and goes
// back to 1.
TEST(LevelManager, WithMaxLevelSavedTheArrowsWrapAroundIt) {
    BrowserScene s(3);
    s.world.step(2);
    pressButton(s.world, "btnPreLevel");
    EXPECT_EQ(s.browser->BrowsedStage(), 3);
    pressButton(s.world, "btnNextLevel");
    EXPECT_EQ(s.browser->BrowsedStage(), 1);
}

TEST(LevelManager, PlayLoadsSceneTwoAndBackOrTheBackKeyLoadsSceneZero) {
    struct Case {
        const char* how;
        int scene;
        engine::Platform platform = engine::Platform::Android;
    };
    // The escape key counts as a back key on Android only; on the desktop nothing loads and the
    // index stays -1.
    const Case cases[] = {
        {"btnPlayStage", 2}, {"btnBack", 0}, {"escape", 0}, {"escape", -1, engine::Platform::Desktop}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.how << " on " << engine::platformName(c.platform));
        // A fresh scene for each case, because a finished load would leave its index behind for
        // the next one.
        BrowserScene s(std::nullopt, c.platform);
        s.world.step(2);
        if (std::string(c.how) == "escape") {
            // The back key is no drawn button, so it goes in through the scripted input; the
            // frames after it let the press be read and the load finish.
            s.world.service<engine::InputSystem>().script().PressKey("escape");
            s.world.step(3);
        } else {
            pressButton(s.world, c.how);
        }
        EXPECT_EQ(s.world.scenes().ActiveSceneIndex(), c.scene);
    }
}

} // namespace
} // namespace hg::test
