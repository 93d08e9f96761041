#include "support/TestWorld.h"

#include "content/outpost/OutpostFlow.h"
#include "content/outpost/OutpostNames.h"
#include "content/outpost/OutpostScene.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/ui/Text.h"
#include "game/shooting/DamageManager.h"
#include "game/shooting/EnemyAdvanced.h"

#include <gtest/gtest.h>

namespace {

using namespace hg;

// The Outpost from the game's own builder, loaded into a test world.
struct Outpost {
    test::TestWorld world;
    content::OutpostFlow* flow = nullptr;
    Outpost() {
        world.scenes().addScene(content::OutpostNames::kScene, content::buildOutpostScene);
        world.scenes().addScene("MainMenu", [](engine::World&) {});
        load();
    }
    void load() {
        world.scenes().LoadScene(content::OutpostNames::kScene);
        world.step(2);
        flow = world.FindObjectOfType<content::OutpostFlow>();
        ASSERT_NE(flow, nullptr);
    }
    std::string text(const char* name) { return world.Find(name)->GetComponent<engine::Text>()->text; }
    // Runs until the flow has a result or `seconds` ran out.
    void runToEnd(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !flow->finished(); ++i) {
            world.step(1);
        }
    }
};

TEST(OutpostScene, StandsItsSoldiersOnTheNavigationMeshAndShowsHealthAndCount) {
    Outpost o;
    auto& nav = o.world.service<engine::NavigationSystem>();
    ASSERT_NE(nav.mesh(), nullptr);
    EXPECT_EQ(o.flow->soldierCount(), 5);
    for (auto* s : o.world.FindObjectsOfType<game::EnemyAdvanced>()) {
        engine::NavMeshHit hit;
        EXPECT_TRUE(engine::NavMesh::SamplePosition(s->transform().position(), hit, 2.5f))
            << s->gameObject().name;
    }
    EXPECT_EQ(o.text(content::OutpostNames::kHealthText), "Health 100");
    EXPECT_EQ(o.text(content::OutpostNames::kSoldiersText), "Soldiers 5/5");
    EXPECT_FALSE(o.flow->finished());
}

TEST(OutpostScene, AnIdlePlayerIsShotDownAndTheFailScreenComesUp) {
    Outpost o;
    o.runToEnd(90.0);
    ASSERT_TRUE(o.flow->lost());
    EXPECT_TRUE(o.world.log().contains("Game Over"));
    EXPECT_TRUE(o.world.log().contains("Outpost lost"));
    EXPECT_TRUE(o.flow->failScreen->activeSelf());
    EXPECT_EQ(o.flow->failText->text, content::OutpostNames::kFailNote);
    // The soldiers let go of the player once its body is gone, without a single engine error.
    o.world.runFor(3.0);
    for (auto* s : o.world.FindObjectsOfType<game::EnemyAdvanced>()) {
        EXPECT_FALSE(s->Target);
    }
    EXPECT_EQ(o.text(content::OutpostNames::kHealthText), "Health 0");
}

// Each hit taken flashes the view red for a moment; a second hit during the flash shows it in full again.
TEST(OutpostScene, AHitTakenFlashesTheViewRedForAMoment) {
    Outpost o;
    engine::GameObject* flash = o.flow->hitFlash.get();
    ASSERT_NE(flash, nullptr);
    EXPECT_FALSE(flash->activeSelf());
    o.flow->player->ApplyDamage(5, glm::vec3(0.0f), nullptr, 30.0f);
    o.world.step(1);
    EXPECT_TRUE(flash->activeSelf());
    o.world.runFor(0.15);
    o.flow->player->ApplyDamage(5, glm::vec3(0.0f), nullptr, 30.0f);
    o.world.step(1);
    o.world.runFor(0.15);
    EXPECT_TRUE(flash->activeSelf());
    o.world.runFor(0.15);
    EXPECT_FALSE(flash->activeSelf());
    EXPECT_EQ(o.text(content::OutpostNames::kHealthText), "Health 90");
}

TEST(OutpostScene, EverySoldierDownWinsAndRestartTakesTheCachedMesh) {
    Outpost o;
    for (auto* s : o.world.FindObjectsOfType<game::EnemyAdvanced>()) {
        s->gameObject().GetComponent<game::DamageManager>()->ApplyDamage(200, glm::vec3(0.0f), nullptr,
                                                                         40.0f);
    }
    o.world.step(3);
    ASSERT_TRUE(o.flow->won());
    EXPECT_EQ(o.flow->soldiersDown(), 5);
    EXPECT_TRUE(o.flow->winScreen->activeSelf());
    EXPECT_EQ(o.flow->winText->text, content::OutpostNames::kWinNote);
    EXPECT_EQ(o.text(content::OutpostNames::kSoldiersText), "Soldiers 0/5");

    auto& nav = o.world.service<engine::NavigationSystem>();
    const int builds = nav.buildCount();
    o.flow->ButtonInput("Restart");
    o.world.step(3);
    o.flow = o.world.FindObjectOfType<content::OutpostFlow>();
    ASSERT_NE(o.flow, nullptr);
    EXPECT_FALSE(o.flow->finished());
    EXPECT_EQ(nav.buildCount(), builds);
    EXPECT_NE(nav.mesh(), nullptr);
}

} // namespace
