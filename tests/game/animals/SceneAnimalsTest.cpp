#include "support/TestWorld.h"

#include "content/animals/SceneAnimals.h"
#include "content/levels/Landscape.h"
#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "game/animals/GoatScript.h"
#include "game/animals/LevelPredatorSequence.h"
#include "game/animals/WolfScript.h"
#include "game/menu/idles/MainMenuIdle.h"

#include <glm/geometric.hpp>

#include <set>

namespace hg::test {
namespace {

using content::DisplayPredator;
using content::MenuIdle;
using engine::GameObject;

constexpr double kStep = 0.05;

// What a built animal must never say: a clip it asks for that its player lacks, a part its clips pose that
// its model lacks, a part of its own the scene left out.
void expectQuietLog(const engine::World& w) {
    for (const std::string& line : const_cast<engine::World&>(w).log().lines()) {
        EXPECT_EQ(line.find("no clip of that name"), std::string::npos) << line;
        EXPECT_EQ(line.find("to animate"), std::string::npos) << line;
        EXPECT_EQ(line.find("on the animal"), std::string::npos) << line;
    }
}

struct PerformerCase {
    DisplayPredator kind;
    const char* name;
};

const PerformerCase kPerformers[] = {
    {DisplayPredator::Bear, "LevelBear"},
    {DisplayPredator::Lion, "LevelLion"},
    {DisplayPredator::Wolf, "LevelWolf"},
};

// Each performer runs a whole cycle on its own clips and sounds, posing its own model, and stays where it was
// put, facing the way it was told.
TEST(SceneAnimals, DisplayPredatorsPerformTheirWholeCycle) {
    for (const PerformerCase& c : kPerformers) {
        SCOPED_TRACE(c.name);
        TestWorld world{kStep};
        GameObject& g = content::spawnDisplayPredator(world, c.kind, {10, 3, 20}, 90.0f);
        auto* seq = g.GetComponent<game::LevelPredatorSequence>();
        ASSERT_NE(seq, nullptr);
        EXPECT_EQ(seq->kind().className, c.name);
        auto* anim = g.GetComponent<engine::Animation>();
        std::set<std::string> shown;
        bool sounded = false;
        const double cycle = seq->kind().firstWait + 5.0 * static_cast<double>(seq->kind().steps.size());
        while (world.time().time < cycle + 0.5) {
            world.step(1);
            for (const auto& s : seq->kind().steps) {
                if (anim->IsPlaying(s.clip)) {
                    shown.insert(std::string(s.clip));
                }
            }
            sounded = sounded || g.GetComponent<engine::AudioSource>()->isPlaying();
        }
        EXPECT_EQ(shown.size(), seq->kind().steps.size());
        EXPECT_TRUE(sounded);
        EXPECT_EQ(g.transform().position(), glm::vec3(10, 3, 20));
        EXPECT_GT(g.transform().Forward().x, 0.999f);
        EXPECT_TRUE(g.tag.empty() || g.tag == "Untagged") << "nothing takes it for a target";
        expectQuietLog(world);
    }
}

TEST(SceneAnimals, MenuIdlesWalkTheirLoopAndCall) {
    const MenuIdle kinds[] = {MenuIdle::Goat, MenuIdle::Sheep, MenuIdle::Stag, MenuIdle::Zebra,
                              MenuIdle::Cow};
    for (MenuIdle kind : kinds) {
        TestWorld world{kStep};
        GameObject& g = content::spawnMenuIdle(world, kind, {{0, 0, 0}, {0, 0, 6}, {6, 0, 6}});
        auto* idle = g.GetComponent<game::MainMenuIdle>();
        ASSERT_NE(idle, nullptr);
        SCOPED_TRACE(std::string(idle->kind().className));
        world.RunFor(12.5);
        EXPECT_GT(glm::length(g.transform().position()), 1.0f);
        EXPECT_TRUE(g.GetComponent<engine::Animation>()->IsPlaying("walk"));
        int calls = 0;
        for (const auto& r : world.service<engine::AudioSystem>().Played()) {
            calls += r.source == g.name && r.oneShot ? 1 : 0;
        }
        EXPECT_EQ(calls, 1) << "the first call at 12 s";
        expectQuietLog(world);
    }
}

// Left alone, the wolf catches the goat on its way and kills it.
TEST(SceneAnimals, WanderersHuntToTheKill) {
    TestWorld world{kStep};
    const content::Wanderers pair = content::spawnWanderers(world, {0, 0, 0}, {0, 0, 60}, {-15, 0, -15});
    world.RunFor(30.0);
    EXPECT_TRUE(pair.goatScript->dead());
    EXPECT_FALSE(pair.wolfScript->dead());
    EXPECT_GT(pair.goat->transform().position().z, 5.0f);
    // The goat's last step, asked for before the bite, lands at the physics step after it.
    EXPECT_LE(glm::distance(pair.goat->transform().position(), pair.wolf->transform().position()),
              5.0f + 3.0f * static_cast<float>(kStep));
    expectQuietLog(world);
    EXPECT_EQ(world.ErrorCount(), 0);
}

// On every level the ridge predators stand beyond the flat ground, on it rather than in the air.
TEST(SceneAnimals, RidgePredatorsStandOnTheHillsBeyondTheField) {
    for (const content::Landscape& l : content::landscapes()) {
        SCOPED_TRACE(std::string(l.scene));
        TestWorld world{kStep};
        content::placeRidgePredators(world, l);
        const auto performers = world.FindObjectsOfType<game::LevelPredatorSequence>();
        ASSERT_EQ(performers.size(), 3u);
        const content::HeightGrid grid = content::makeHeightGrid(l.terrain);
        for (const auto* p : performers) {
            const glm::vec3 at = p->transform().position();
            EXPECT_GT(glm::length(glm::vec2(at.x, at.z)), l.terrain.flatRadius);
            EXPECT_GT(at.z, 0.0f) << "north, in front of the first firing position";
            EXPECT_NEAR(at.y, grid.HeightAt(at.x, at.z), 1e-3f);
        }
    }
}

} // namespace
} // namespace hg::test
