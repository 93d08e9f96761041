// The menu drawn as a player first sees it: the saved landscape under its sky behind the panels, and the
// main screen's buttons in their colours on top.
#include "RenderRig.h"

#include "content/BuildList.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PrefsService.h"

#include <fmt/format.h>

namespace hg::test {
namespace {

struct MenuLandscapeCase {
    int saved;
    // What the sky over the title and the ground in the lower left corner must look like.
    bool (*sky)(glm::vec3);
    bool (*ground)(glm::vec3);
};

const MenuLandscapeCase kMenuLandscapes[] = {
    {0, [](glm::vec3 c) { return c.b > c.r; },
     [](glm::vec3 c) { return c.g > c.r + 0.1f && c.g > c.b + 0.1f; }},
    {1, [](glm::vec3 c) { return c.b >= c.r; },
     [](glm::vec3 c) { return c.r > 0.75f && c.g > 0.75f && c.b > 0.75f; }},
    {2, [](glm::vec3 c) { return c.r - c.b < 0.25f; },
     [](glm::vec3 c) { return c.r > c.b + 0.2f && c.g > c.b + 0.1f; }},
};

glm::vec3 meanOf(const Picture& p, int x0, int x1, int y0, int y1) {
    glm::vec3 sum(0.0f);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            sum += p.At(x, y);
        }
    }
    return sum / static_cast<float>((x1 - x0) * (y1 - y0));
}

class MenuRender : public RenderRig, public testing::WithParamInterface<MenuLandscapeCase> {};

TEST_P(MenuRender, TheSavedLandscapeLiesBehindTheMainScreensButtons) {
    const auto& c = GetParam();
    world.service<engine::PrefsService>().store().setInt("EnvironmentPref", c.saved);
    world.scenes().SetBuildList(content::buildList("main"));
    world.scenes().LoadScene("MainMenu");
    world.step(30);
    const Picture p = Draw(fmt::format("menu-landscape{}", c.saved));
    // Picture rows run from the top; the layout's reference pixels from the bottom.
    const glm::vec3 sky = meanOf(p, 300, 980, 140, 180);
    const glm::vec3 ground = meanOf(p, 0, 300, 690, 720);
    const glm::vec3 play = meanOf(p, 600, 760, 430, 470);
    EXPECT_TRUE(c.sky(sky)) << "sky colour " << sky.r << " " << sky.g << " " << sky.b;
    EXPECT_TRUE(c.ground(ground)) << "ground colour " << ground.r << " " << ground.g << " " << ground.b;
    EXPECT_TRUE(play.g > play.r + 0.15f && play.g > play.b + 0.15f)
        << "the Play button " << play.r << " " << play.g << " " << play.b;
    EXPECT_GT(p.DistinctColours(), 2000u);
}

INSTANTIATE_TEST_SUITE_P(Landscapes, MenuRender, testing::ValuesIn(kMenuLandscapes),
                         [](const auto& info) { return fmt::format("Landscape{}", info.param.saved); });

} // namespace
} // namespace hg::test
