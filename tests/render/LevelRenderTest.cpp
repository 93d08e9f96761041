// Each landscape drawn as a player sees it once the rifle is handed over: sky above, its own ground below,
// and a picture with real detail in it.
#include "RenderRig.h"

#include "content/BuildList.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameController.h"

#include <fmt/format.h>

namespace hg::test {
namespace {

struct LandscapeCase {
    const char* scene;
    // What the top of the sky and the ground in the lower left of the view must look like.
    bool (*sky)(glm::vec3);
    bool (*ground)(glm::vec3);
};

const LandscapeCase kLandscapes[] = {
    // Green hills under a blue sky.
    {"Level1", [](glm::vec3 c) { return c.b > c.r; },
     [](glm::vec3 c) { return c.g > c.r + 0.1f && c.g > c.b + 0.1f; }},
    // Snow under a pale sky.
    {"Level2", [](glm::vec3 c) { return c.b >= c.r; },
     [](glm::vec3 c) { return c.r > 0.75f && c.g > 0.75f && c.b > 0.75f; }},
    // Sand under a hazy warm sky, far less yellow than the sand.
    {"Level3", [](glm::vec3 c) { return c.r - c.b < 0.2f; },
     [](glm::vec3 c) { return c.r > c.b + 0.2f && c.g > c.b + 0.1f; }},
};

class LevelRender : public RenderRig, public testing::WithParamInterface<LandscapeCase> {};

glm::vec3 meanOf(const Picture& p, int x0, int x1, int y0, int y1) {
    glm::vec3 sum(0.0f);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            sum += p.At(x, y);
        }
    }
    return sum / static_cast<float>((x1 - x0) * (y1 - y0));
}

TEST_P(LevelRender, SkyAboveItsOwnGroundBelow) {
    const auto& c = GetParam();
    world.scenes().SetBuildList(content::buildList("main"));
    game::hub().currStage = 0;
    world.scenes().LoadScene(c.scene);
    world.step(60 * 9); // the intro and the helicopter's approach; the rifle is in hand
    const Picture p = Draw(fmt::format("level-{}", c.scene));
    const glm::vec3 top = meanOf(p, 300, 980, 0, 40);
    const glm::vec3 ground = meanOf(p, 0, 500, 620, 720);
    EXPECT_TRUE(c.sky(top)) << "sky colour " << top.r << " " << top.g << " " << top.b;
    EXPECT_TRUE(c.ground(ground)) << "ground colour " << ground.r << " " << ground.g << " " << ground.b;
    EXPECT_GT(glm::length(top - ground), 0.1f);
    EXPECT_GT(p.DistinctColours(), 2000u);
}

INSTANTIATE_TEST_SUITE_P(Landscapes, LevelRender, testing::ValuesIn(kLandscapes),
                         [](const auto& info) { return std::string(info.param.scene); });

} // namespace
} // namespace hg::test
