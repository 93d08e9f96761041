/*
 * Drives the title menu with scripted clicks and keys and compares the drawn buttons and pictures
 * with fixed layouts, then follows the camera on its tour of the animals. Each test builds its own
 * world with a menu, a camera and as many stops as it names. The layouts are fractions of a 1280
 * by 720 screen and list the buttons in drawing order, so a changed order fails just as a moved
 * button does. Time runs in steps of 0.1 s, which sets how finely the tour can be timed.
 */
#include "game/menu/immediate/ImmediateMenuScene.h"

#include "engine/app/ApplicationService.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "game/core/SavedKeys.h"
#include "game/menu/immediate/MainMenuScript2.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace hg::test {
namespace {

using engine::GameObject;
using engine::Rect;
using game::MainMenuScript2;
using game::SavedKeys;

constexpr float W = 1280, H = 720;

// The title menu over a tour of `stops` (x, y, z each), with the camera at `camAt`.
struct TitleScene {
    // At 0.1 s a frame the default speed of 20 moves the camera up to 2 units a frame, and the
    // tour test's 40 up to 4. The pointers below lead to objects of this world.
    TestWorld world{0.1};
    MainMenuScript2* menu = nullptr;
    GameObject* cam = nullptr;
    std::vector<GameObject*> animals;

    explicit TitleScene(std::vector<glm::vec3> stops, glm::vec3 camAt = {0, 5, 0}, float duration = 5,
                        float speed = 20, engine::Platform platform = engine::Platform::Android) {
        world.MakeCurrent();
        world.service<engine::ApplicationService>().platform = platform;
        // The order gives the build indices: Title is 0 and Level is 1, the one the level buttons
        // load. The scenes are empty, since the menu itself is built by hand below.
        for (const char* name : {"Title", "Level"}) {
            world.scenes().AddScene(name, [](engine::World&) {});
        }
        engine::World::BuildScope scope(world);
        cam = &world.CreateGameObject("MenuCamera");
        cam->transform().SetPosition(camAt);
        menu = &world.CreateGameObject("Menu").AddComponent<MainMenuScript2>();
        menu->mainCamera = *cam;
        menu->camduration = duration;
        menu->camSpeed = speed;
        for (const glm::vec3& at : stops) {
            GameObject& a = world.CreateGameObject("Animal");
            a.transform().SetPosition(at);
            animals.push_back(&a);
            menu->animals.emplace_back(a);
        }
        menu->texTitle = std::make_shared<engine::Texture>("title", 2, 2);
        menu->texLevelsBox = std::make_shared<engine::Texture>("levels box", 2, 2);
        menu->texHelp = std::make_shared<engine::Texture>("help", 2, 2);
        menu->guiSkin = skinWith({"btnPlay", "btnSoundOn", "btnSoundOff", "btnHelp", "btnBack", "btnLevel1",
                                  "btnLevel2", "btnLevel3"});
    }
    glm::vec3 CamPos() const { return cam->transform().position(); }
    // The straight distance, height included. With the camera at height 5 and a stop at height 0,
    // being within 10 units means at most about 8.7 along the ground, as 5² + 8.7² is about 10².
    float ToStop(int i) const {
        return glm::distance(CamPos(), animals[static_cast<std::size_t>(i)]->transform().position());
    }
};

// The heights are taken from the width, which makes the buttons square: play is 320 by 320 pixels
// with its corner at (128, 288).
const std::vector<DrawnButton> kTitleButtons = {
    {"btnPlay", {0.1f * W, 0.4f * H, 0.25f * W, 0.25f * W}},
    {"btnSoundOn", {0.8f * W, 0.1f * H, 0.15f * W, 0.15f * W}},
    {"btnHelp", {0.8f * W, 0.4f * H, 0.15f * W, 0.15f * W}},
};
// Unlike the level buttons, back takes its height from the screen height here, so it is 128 by 72
// pixels.
const std::vector<DrawnButton> kChooser = {
    {"btnBack", {0.13f * W, 0.35f * H, 0.1f * W, 0.1f * H}},
    {"btnLevel1", {0.2f * W, 0.53f * H, 0.15f * W, 0.15f * W}},
    {"btnLevel2", {0.4f * W, 0.53f * H, 0.15f * W, 0.15f * W}},
    {"btnLevel3", {0.6f * W, 0.53f * H, 0.15f * W, 0.15f * W}},
};
const std::vector<DrawnButton> kHelp = {{"btnBack", {0, 0, 0.08f * W, 0.08f * W}}};

TEST(MainMenuScript2, ScreensDrawTheirButtonsAndPicturesAndBackReturnsToTheTitle) {
    TitleScene s({{0, 0, 50}});
    s.world.step(2);
    EXPECT_EQ(drawnButtons(s.world), kTitleButtons);
    EXPECT_EQ(drawnTextures(s.world), (std::vector<std::string>{"title"}));
    // The pictures are drawn before the buttons, so command 0 is the title and, in the chooser,
    // command 1 is the levels box.
    EXPECT_EQ(s.world.service<engine::GuiSystem>().Commands()[0].rect, (Rect{0, 0, 0.6f * W, 0.35f * H}));

    pressButton(s.world, "btnPlay");
    EXPECT_EQ(drawnButtons(s.world), kChooser);
    EXPECT_EQ(drawnTextures(s.world), (std::vector<std::string>{"title", "levels box"}));
    EXPECT_EQ(s.world.service<engine::GuiSystem>().Commands()[1].rect, (Rect{0, 0.3f * H, W, 0.6f * H}));
    pressButton(s.world, "btnBack");
    EXPECT_EQ(drawnButtons(s.world), kTitleButtons);

    pressButton(s.world, "btnHelp");
    EXPECT_EQ(drawnButtons(s.world), kHelp);
    EXPECT_EQ(drawnTextures(s.world), (std::vector<std::string>{"title", "help"}));
    pressButton(s.world, "btnBack");
    EXPECT_EQ(drawnButtons(s.world), kTitleButtons);
}

// The three buttons load the same scene, so the saved number is what tells the levels apart.
// Reading it with -1 as the fallback makes a key that was not written fail the comparison.
TEST(MainMenuScript2, EveryLevelButtonSavesItsNumberAndLoadsBuildIndexOne) {
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        TitleScene s({{0, 0, 50}});
        s.world.step(2);
        pressButton(s.world, "btnPlay");
        pressButton(s.world, "btnLevel" + std::to_string(level));
        EXPECT_EQ(SavedKeys::CurrentLevel.Get(-1), level);
        EXPECT_EQ(s.world.scenes().ActiveSceneIndex(), 1);
    }
}

// The style names the present state, not what a press will do: "btnSoundOn" is drawn while sound
// is on, and pressing it mutes. The saved volume key must stay unwritten throughout.
TEST(MainMenuScript2, SoundButtonsChangeTheVolumeForThisSceneOnly) {
    TitleScene s({{0, 0, 50}});
    s.world.step(2);
    pressButton(s.world, "btnSoundOn");
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(drawnButtons(s.world)[1].style, "btnSoundOff");
    pressButton(s.world, "btnSoundOff");
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_FALSE(SavedKeys::AppVolume.Has());
}

TEST(MainMenuScript2, HoldingBackQuitsOnlyFromTheTitleButtonsOnAndroid) {
    struct Case {
        engine::Platform platform;
        bool inChooser;
        bool quits;
    };
    // The second and third cases each change one condition of the first, the screen or the
    // platform, and either change alone must keep the game running.
    const Case cases[] = {
        {engine::Platform::Android, false, true},
        {engine::Platform::Android, true, false},
        {engine::Platform::Desktop, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << engine::platformName(c.platform) << (c.inChooser ? " chooser" : ""));
        TitleScene s({{0, 0, 50}}, {0, 5, 0}, 5, 20, c.platform);
        s.world.step(2);
        if (c.inChooser) {
            pressButton(s.world, "btnPlay");
        }
        s.world.service<engine::InputSystem>().script().KeyDown("escape");
        s.world.step(3);
        EXPECT_EQ(s.world.QuitRequested(), c.quits);
    }
}

TEST(MainMenuScript2, TourGlidesToEachAnimalStopsNearItAndMovesOnEveryDurationAtItsOwnHeight) {
    // Two stops 60 units either side of the camera, one below and one above its height of 5.
    TitleScene s({{0, 0, 60}, {0, 8, -60}}, {0, 5, 0}, 5, 40);
    struct Mark {
        // At 1.0 s the camera has covered about 40 of the 60 units and is still some 20 short. At
        // 5.5 s it is half a second, about 20 units, into the way to stop 1. The later marks
        // repeat this for the way back and the next round.
        double at; // seconds
        int stop;
        bool stopped; // within 10 units of the stop
    };
    // 40 units a second: the camera is at stop 0 after about 1.3 s; stop 1 then lies 110 units off.
    const Mark marks[] = {{1.0, 0, false},  {4.0, 0, true},  {5.5, 1, false}, {9.5, 1, true},
                          {10.5, 0, false}, {14.5, 0, true}, {15.5, 1, false}};
    s.world.step(1);
    for (const Mark& m : marks) {
        // The marks are times since the start while RunFor takes a length, so they have to be
        // listed in rising order.
        s.world.RunFor(m.at - s.world.time().time);
        SCOPED_TRACE(m.at);
        EXPECT_EQ(s.menu->stop(), m.stop);
        EXPECT_FLOAT_EQ(s.CamPos().y, 5.0f);
        EXPECT_EQ(s.ToStop(m.stop) <= 10.0f, m.stopped) << s.ToStop(m.stop);
        const glm::vec3 stop = s.animals[static_cast<std::size_t>(m.stop)]->transform().position();
        // A dot product above 0.99 allows about 8 degrees between the view and the line to the
        // stop. That line includes the height, so the camera looks up or down while its own height
        // stays the same.
        EXPECT_GT(glm::dot(s.cam->transform().Forward(), glm::normalize(stop - s.CamPos())), 0.99f);
        if (m.stopped) {
            // Being within 10 units would also hold for a camera still gliding past, so three more
            // frames must leave it on exactly the same spot.
            const glm::vec3 at = s.CamPos();
            s.world.step(3);
            EXPECT_EQ(s.CamPos(), at);
        }
    }
}

// Twelve seconds are more than two stays of 5, so a tour that counted on without any stops would
// show an index other than 0.
TEST(MainMenuScript2, EmptyTourLeavesTheCameraWhereItIs) {
    TitleScene s({}, {3, 5, 7});
    s.world.RunFor(12.0);
    EXPECT_EQ(s.CamPos(), glm::vec3(3, 5, 7));
    EXPECT_EQ(s.menu->stop(), 0);
    EXPECT_EQ(s.world.ErrorCount(), 0);
    EXPECT_EQ(drawnButtons(s.world), kTitleButtons);
}

} // namespace
} // namespace hg::test
