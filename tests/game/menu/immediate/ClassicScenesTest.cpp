/*
 * Checks the scenes of the "classic" build as they are really put together: their order, the
 * pictures their menus draw and where the buttons lead. A small fixture sets the build list, loads
 * one scene by name and steps some frames. The tests then read the commands of the last GUI pass,
 * so frames have to run after a press before its result can be seen.
 */
#include "game/menu/immediate/ImmediateMenuScene.h"

#include "content/BuildList.h"
#include "content/classic/ClassicScenes.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/menu/immediate/MainMenuScript.h"
#include "game/menu/immediate/MainMenuScript2.h"

#include <gtest/gtest.h>

namespace hg::test {
namespace {

std::vector<std::string> namesOf(const std::vector<engine::SceneEntry>& list) {
    std::vector<std::string> out;
    for (const auto& e : list) {
        out.push_back(e.name);
    }
    return out;
}

// Comparing vectors checks the order as well as the names. The menus' own tests expect play to
// land on build indices 1 to 3, which are the levels while one menu stands before them.
TEST(ClassicScenes, TheClassicBuildHoldsTheMenuTheThreeLevelsThenTheBrowserAndTheTitle) {
    EXPECT_EQ(
        namesOf(content::buildList("classic")),
        (std::vector<std::string>{"ClassicMenu", "Level1", "Level2", "Level3", "StageBrowser", "Title"}));
}

// Each menu scene of the build, loaded as the game loads it, drawn for a few frames.
struct LoadedMenu {
    TestWorld world;
    // The list has to be set before the load, which finds the scene by its name in it. The frames
    // after it leave a GUI pass to read.
    explicit LoadedMenu(const char* scene) {
        world.MakeCurrent();
        world.scenes().SetBuildList(content::buildList("classic"));
        world.scenes().LoadScene(scene);
        world.step(3);
    }
};

TEST(ClassicScenes, EveryButtonOfEachMenuHasAPictureFromTheSkin) {
    for (const char* scene : {"ClassicMenu", "StageBrowser", "Title"}) {
        SCOPED_TRACE(scene);
        LoadedMenu m(scene);
        EXPECT_EQ(m.world.scenes().ActiveSceneName(), scene);
        const auto& cmds = m.world.service<engine::GuiSystem>().Commands();
        ASSERT_FALSE(cmds.empty());
        for (const auto& c : cmds) {
            EXPECT_NE(c.texture, nullptr) << c.styleName;
            EXPECT_NE(c.styleName, "none");
        }
        EXPECT_EQ(m.world.log().Count("has no style"), 0);
        EXPECT_NE(engine::Camera::main(), nullptr);
    }
}

TEST(ClassicScenes, TheClassicMenusScreensAllHavePicturesAndItsPlayButtonOpensTheFirstLevel) {
    LoadedMenu m(content::ClassicScenes::kMenu);
    auto* menu = m.world.FindObjectOfType<game::MainMenuScript>();
    ASSERT_NE(menu, nullptr);
    // Looks at the last pass alone, so it is called again after each change of screen.
    const auto allPictured = [&] {
        for (const auto& c : m.world.service<engine::GuiSystem>().Commands()) {
            EXPECT_NE(c.texture, nullptr) << c.styleName;
        }
    };
    pressButton(m.world, "storeBtn");
    allPictured();
    // Three steps from gun 1 go to 2, 3 and round to 1, so each gun's page is looked at once.
    for (int gun = 0; gun < 3; ++gun) {
        pressButton(m.world, "btnNextLevel");
        allPictured();
    }
    pressButton(m.world, "btnBack");
    pressButton(m.world, "btnPlay");
    allPictured();
    EXPECT_TRUE(menu->StagesOpen());
    pressButton(m.world, "btnPlayStage");
    m.world.step(2);
    EXPECT_EQ(m.world.scenes().ActiveSceneName(), "Level1");
}

TEST(ClassicScenes, TheTitleTourVisitsRealAnimalsAndLeavesTheCameraAtItsHeight) {
    LoadedMenu m(content::ClassicScenes::kTitle);
    auto* menu = m.world.FindObjectOfType<game::MainMenuScript2>();
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->animals.size(), 3u);
    for (const auto& stop : menu->animals) {
        ASSERT_TRUE(stop.Alive());
        EXPECT_GT(stop->transform().ChildCount(), 0) << stop->name << " has no animal model";
    }
    const float height = menu->mainCamera->transform().position().y;
    // One second more than a full stay moves the tour on once, from stop 0 to stop 1.
    m.world.RunFor(menu->camduration + 1.0);
    EXPECT_EQ(menu->stop(), 1);
    EXPECT_FLOAT_EQ(menu->mainCamera->transform().position().y, height);
}

} // namespace
} // namespace hg::test
