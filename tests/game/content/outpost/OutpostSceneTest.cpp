#include "support/TestWorld.h"

#include "content/outpost/OutpostFlow.h"
#include "content/outpost/OutpostNames.h"
#include "content/outpost/OutpostScene.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shooting/DamageManager.h"
#include "game/shooting/EnemyAdvanced.h"
#include "kit/GunHandler.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// The sector of the arc shown, or -1 when none is up.
int arcShown(const content::OutpostFlow& flow) {
    const engine::Image* arc = flow.hitArc.get();
    if (!arc || !arc->gameObject().activeSelf()) {
        return -1;
    }
    const auto at = std::find(flow.hitArcs.begin(), flow.hitArcs.end(), arc->sprite);
    return at == flow.hitArcs.end() ? -1 : static_cast<int>(at - flow.hitArcs.begin());
}

// The red arc round the sights points to where the shot came from, whichever way the player looks.
TEST(OutpostScene, AHitTakenPointsTheArcToTheShooter) {
    Outpost o;
    const engine::Transform& view = o.flow->handler->viewCamera->transform();
    ASSERT_EQ(o.flow->hitArcs.size(), 16u);
    EXPECT_EQ(arcShown(*o.flow), -1);
    const struct {
        const char* from;
        glm::vec3 velocity; // of the bullet
        int sector;
    } cases[] = {
        {"ahead", -view.forward(), 0},
        {"the right", -view.right(), 4},
        {"behind", view.forward(), 8},
        {"the left", view.right(), 12},
        {"ahead and to the left, from above", -view.forward() + view.right() + glm::vec3(0, -3, 0), 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        o.flow->player->ApplyDamage(1, c.velocity * 300.0f, nullptr, 30.0f);
        o.world.step(1);
        EXPECT_EQ(arcShown(*o.flow), c.sector);
    }
    o.world.runFor(1.5);
    EXPECT_EQ(arcShown(*o.flow), -1) << "the arc goes after a moment";
}

// A soldier's real shot: the arc points to one of the soldiers.
TEST(OutpostScene, ASoldiersShotPointsTheArcAtASoldier) {
    Outpost o;
    const int health = o.flow->playerHealth();
    for (int i = 0; i < 60 * 60 && o.flow->playerHealth() == health; ++i) {
        o.world.step(1);
    }
    ASSERT_LT(o.flow->playerHealth(), health);
    const int shown = arcShown(*o.flow);
    ASSERT_NE(shown, -1);
    const engine::Transform& view = o.flow->handler->viewCamera->transform();
    bool towardsOne = false;
    for (auto* s : o.world.FindObjectsOfType<game::EnemyAdvanced>()) {
        const glm::vec3 to = s->transform().position() - view.position();
        const float degrees =
            glm::degrees(std::atan2(glm::dot(to, view.right()), glm::dot(to, view.forward())));
        const int sector = (static_cast<int>(std::lround(degrees / 22.5f)) % 16 + 16) % 16;
        towardsOne = towardsOne || std::abs(sector - shown) <= 1 || std::abs(sector - shown) == 15;
    }
    EXPECT_TRUE(towardsOne) << "sector " << shown;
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
