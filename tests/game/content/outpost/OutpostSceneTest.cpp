/*
 * Plays the Outpost level without a window: each test loads the real scene into a test world,
 * steps it and reads the result from the flow object, the on-screen texts and the soldiers. Damage
 * is either dealt straight to a target or left to the soldiers' own shooting. The tests follow a
 * match through to losing, winning and restarting, and check what the player sees when hit and how
 * a shot soldier becomes a ragdoll. Effects appear only once the world is stepped, so each check
 * comes after a step.
 */
#include "support/TestWorld.h"

#include "content/levels/LevelNames.h"
#include "content/outpost/OutpostFlow.h"
#include "content/outpost/OutpostNames.h"
#include "content/outpost/OutpostScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shooting/DamageManager.h"
#include "game/shooting/EnemyAdvanced.h"
#include "kit/ActionCameraController.h"
#include "kit/GunHandler.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

using namespace hg;

// The Outpost from the game's own builder, loaded into a test world.
struct Outpost {
    test::TestWorld world;
    // Belongs to the loaded scene, so it has to be looked up again after a restart.
    content::OutpostFlow* flow = nullptr;
    Outpost() {
        world.scenes().AddScene(content::OutpostNames::kScene, content::buildOutpostScene);
        // An empty scene under the menu's name, so that the name can be loaded without building
        // the real menu.
        world.scenes().AddScene("MainMenu", [](engine::World&) {});
        load();
    }
    // Kept apart from the constructor because ASSERT_NE returns from the function it is in, which
    // GoogleTest allows only in one that returns void. The two steps let the scene load before the
    // flow is looked up.
    void load() {
        world.scenes().LoadScene(content::OutpostNames::kScene);
        world.step(2);
        flow = world.FindObjectOfType<content::OutpostFlow>();
        ASSERT_NE(flow, nullptr);
    }
    // The object must exist and carry a Text; neither is checked here.
    std::string text(const char* name) { return world.Find(name)->GetComponent<engine::Text>()->text; }
    // Runs until the flow has a result or `seconds` ran out.
    void RunToEnd(double seconds) {
        // Counts 60 steps to a second, so 90 seconds is at most 5400 steps. A flow that never
        // finishes ends the loop too, and the caller has to check the result.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !flow->Finished(); ++i) {
            world.step(1);
        }
    }
};

TEST(OutpostScene, StandsItsSoldiersOnTheNavigationMeshAndShowsHealthAndCount) {
    Outpost o;
    auto& nav = o.world.service<engine::NavigationSystem>();
    ASSERT_NE(nav.mesh(), nullptr);
    EXPECT_EQ(o.flow->SoldierCount(), 5);
    for (auto* s : o.world.FindObjectsOfType<game::EnemyAdvanced>()) {
        engine::NavMeshHit hit;
        // The search reaches 2.5 m, so a soldier's origin may lie somewhat off the mesh surface
        // and still count as standing on it.
        EXPECT_TRUE(engine::NavMesh::SamplePosition(s->transform().position(), hit, 2.5f))
            << s->gameObject().name;
    }
    EXPECT_EQ(o.text(content::OutpostNames::kHealthText), "Health 100");
    EXPECT_EQ(o.text(content::OutpostNames::kSoldiersText), "Soldiers 5/5");
    EXPECT_FALSE(o.flow->Finished());
}

TEST(OutpostScene, AnIdlePlayerIsShotDownAndTheFailScreenComesUp) {
    Outpost o;
    // Nobody moves the player, so the soldiers must find and shoot it within 90 seconds.
    o.RunToEnd(90.0);
    ASSERT_TRUE(o.flow->Lost());
    EXPECT_TRUE(o.world.log().contains("Game Over"));
    EXPECT_TRUE(o.world.log().contains("Outpost lost"));
    EXPECT_TRUE(o.flow->failScreen->activeSelf());
    EXPECT_EQ(o.flow->failText->text, content::OutpostNames::kFailNote);
    // The soldiers let go of the player once its body is gone, without a single engine error.
    o.world.RunFor(3.0);
    for (auto* s : o.world.FindObjectsOfType<game::EnemyAdvanced>()) {
        // The reference must read as empty once the player is gone, not keep pointing at a
        // destroyed object.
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
    o.world.RunFor(0.15);
    // The second hit comes about 0.17 s after the first. The flash is still up some 0.33 s after
    // the first hit, yet gone about 0.32 s after the second, which fits only if the second hit
    // started it over.
    o.flow->player->ApplyDamage(5, glm::vec3(0.0f), nullptr, 30.0f);
    o.world.step(1);
    o.world.RunFor(0.15);
    EXPECT_TRUE(flash->activeSelf());
    o.world.RunFor(0.15);
    EXPECT_FALSE(flash->activeSelf());
    // Two hits of 5 from 100.
    EXPECT_EQ(o.text(content::OutpostNames::kHealthText), "Health 90");
}

// The sector of the arc shown, or -1 when none is up.
int arcShown(const content::OutpostFlow& flow) {
    // -1 covers three cases: no arc object, an arc that is switched off, and a sprite that is not
    // in the list. Otherwise the sprite's place in hitArcs is the sector.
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
    // Sixteen sectors of 22.5 degrees, counted clockwise from straight ahead: right is 90 / 22.5 =
    // 4. A bullet flies away from its shooter, so one from ahead has velocity -Forward. Ahead and
    // left is -45 degrees, or -2, which wraps to 14; the downward part must not change that.
    const struct {
        const char* from;
        glm::vec3 velocity; // of the bullet
        int sector;
    } cases[] = {
        {"ahead", -view.Forward(), 0},
        {"the right", -view.right(), 4},
        {"behind", view.Forward(), 8},
        {"the left", view.right(), 12},
        {"ahead and to the left, from above", -view.Forward() + view.right() + glm::vec3(0, -3, 0), 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        // No pause between the cases, so each hit also has to replace the arc left by the one
        // before. The five hits cost 5 health, far from ending the match.
        o.flow->player->ApplyDamage(1, c.velocity * 300.0f, nullptr, 30.0f);
        o.world.step(1);
        EXPECT_EQ(arcShown(*o.flow), c.sector);
    }
    o.world.RunFor(1.5);
    EXPECT_EQ(arcShown(*o.flow), -1) << "the arc goes after a moment";
}

// A soldier's real shot: the arc points to one of the soldiers.
TEST(OutpostScene, ASoldiersShotPointsTheArcAtASoldier) {
    Outpost o;
    const int health = o.flow->PlayerHealth();
    // Waits up to a minute for the first real hit and stops at the very step that shows it, while
    // the arc is still up.
    for (int i = 0; i < 60 * 60 && o.flow->PlayerHealth() == health; ++i) {
        o.world.step(1);
    }
    ASSERT_LT(o.flow->PlayerHealth(), health);
    const int shown = arcShown(*o.flow);
    ASSERT_NE(shown, -1);
    const engine::Transform& view = o.flow->handler->viewCamera->transform();
    bool towardsOne = false;
    for (auto* s : o.world.FindObjectsOfType<game::EnemyAdvanced>()) {
        const glm::vec3 to = s->transform().position() - view.position();
        // Angle from the view's forward towards its right, positive clockwise, to match the order
        // of the sectors.
        const float degrees =
            glm::degrees(std::atan2(glm::dot(to, view.right()), glm::dot(to, view.Forward())));
        // C++ keeps the sign in %, so 16 is added and the remainder taken again: -45 degrees gives
        // -2, then 14. A full -180 gives -8, then 8.
        const int sector = (static_cast<int>(std::lround(degrees / 22.5f)) % 16 + 16) % 16;
        // One sector either way is accepted, since the bullet's path and the line to the soldier's
        // origin need not agree exactly. Sectors 0 and 15 are neighbours too, hence the difference
        // of 15.
        towardsOne = towardsOne || std::abs(sector - shown) <= 1 || std::abs(sector - shown) == 15;
    }
    EXPECT_TRUE(towardsOne) << "sector " << shown;
}

TEST(OutpostScene, EverySoldierDownWinsAndRestartTakesTheCachedMesh) {
    Outpost o;
    for (auto* s : o.world.FindObjectsOfType<game::EnemyAdvanced>()) {
        // 200 damage in one hit is enough to put a soldier down.
        s->gameObject().GetComponent<game::DamageManager>()->ApplyDamage(200, glm::vec3(0.0f), nullptr,
                                                                         40.0f);
    }
    o.world.step(3);
    ASSERT_TRUE(o.flow->Won());
    EXPECT_EQ(o.flow->SoldiersDown(), 5);
    EXPECT_TRUE(o.flow->winScreen->activeSelf());
    EXPECT_EQ(o.flow->winText->text, content::OutpostNames::kWinNote);
    EXPECT_EQ(o.text(content::OutpostNames::kSoldiersText), "Soldiers 0/5");

    auto& nav = o.world.service<engine::NavigationSystem>();
    // Read before the restart; an unchanged count afterwards means the navigation mesh was reused
    // and not built again.
    const int builds = nav.BuildCount();
    o.flow->ButtonInput("Restart");
    o.world.step(3);
    // The restart loads the scene anew and the old flow goes with it, so the pointer must be
    // replaced before it is used.
    o.flow = o.world.FindObjectOfType<content::OutpostFlow>();
    ASSERT_NE(o.flow, nullptr);
    EXPECT_FALSE(o.flow->Finished());
    EXPECT_EQ(nav.BuildCount(), builds);
    EXPECT_NE(nav.mesh(), nullptr);
}

// The part of that name anywhere below `t`.
engine::Transform* partNamed(engine::Transform& t, std::string_view name) {
    // Depth first: a child is checked before its own children, and the first match wins. `t`
    // itself is never matched, and null means no such part.
    for (engine::Transform* c : t.Children()) {
        if (c->gameObject().name == name) {
            return c;
        }
        if (engine::Transform* below = partNamed(*c, name)) {
            return below;
        }
    }
    return nullptr;
}

// Shot in the head, a soldier is replaced by a ragdoll in its very pose, part by part; the head takes the
// bullet's push, the kill camera looks at it, and the body comes to rest lying on the ground.
TEST(OutpostScene, ASoldierShotDownFallsAsARagdollThatTakesItsPoseAndThePushAndSettles) {
    Outpost o;
    o.world.RunFor(1.0);
    game::EnemyAdvanced* soldier = o.world.FindObjectsOfType<game::EnemyAdvanced>().front();
    engine::GameObject& live = soldier->gameObject();
    engine::Transform& liveHead = *partNamed(live.transform(), "Head");
    const glm::vec3 push{30.0f, 0.0f, 0.0f};
    // Names the head as the part that was hit, so the push should go to the ragdoll's head.
    live.GetComponent<game::DamageManager>()->ApplyDamage(200, push, &liveHead.gameObject(), 40.0f, 2);
    // One step only: the poses are compared to within 0.1 mm, and after more steps the falling
    // bodies would have left the soldier's pose.
    o.world.step(1);
    engine::GameObject* ragdoll = o.world.Find("SoldierDown(Clone)");
    ASSERT_NE(ragdoll, nullptr);
    for (const char* name : {"Hips", "Body", "Head", "ArmL", "ArmR", "LegL", "LegR"}) {
        engine::Transform* copy = partNamed(ragdoll->transform(), name);
        ASSERT_NE(copy, nullptr) << name;
        EXPECT_LT(glm::distance(copy->position(), partNamed(live.transform(), name)->position()), 1e-4f)
            << name;
        EXPECT_NE(copy->gameObject().GetComponent<engine::Rigidbody>(), nullptr) << name;
    }
    engine::Transform& head = *partNamed(ragdoll->transform(), "Head");
    auto* watcher = kit::ActionCameraController::instance();
    ASSERT_NE(watcher, nullptr);
    EXPECT_EQ(watcher->lookAt.get(), &head.gameObject());

    // Copied by value, as `head` moves with the steps that follow.
    const glm::vec3 headAt = head.position();
    // Six steps, a tenth of a second: long enough for the push along +x to show, and short enough
    // that the kill camera is still on.
    o.world.step(6);
    EXPECT_GT(head.gameObject().GetComponent<engine::Rigidbody>()->Velocity().x, 1.0f)
        << "pushed along the shot";
    EXPECT_GT(head.position().x, headAt.x);
    EXPECT_TRUE(watcher->gameObject().GetComponent<engine::Camera>()->enabled()) << "the fall is shown";

    o.world.RunFor(6.0);
    engine::Transform& hips = *partNamed(ragdoll->transform(), "Hips");
    // The ground under the hips, the ragdoll's own boxes left out.
    float ground = -1e9f;
    // Cast from 5 m above the hips, so the ray starts over the ground even if they have sunk a
    // little. It passes through whatever lies between, and only the terrain's hit is kept.
    for (const auto& hit :
         engine::Physics::RaycastAll(hips.position() + glm::vec3(0, 5, 0), {0, -1, 0}, 20.0f)) {
        if (hit.collider->gameObject().name == content::LevelNames::kTerrain) {
            ground = hit.point.y;
        }
    }
    // The starting value of -1e9 survives when no terrain was hit, and this stops the test before
    // the height checks use it.
    ASSERT_GT(ground, -1e8f);
    EXPECT_LT(hips.position().y - ground, 0.45f) << "lying, not standing";
    EXPECT_GT(hips.position().y - ground, -0.05f) << "on the ground, not in it";
    // Every body is checked, as one limb could still be swinging while the hips lie still.
    for (auto* body : ragdoll->GetComponentsInChildren<engine::Rigidbody>()) {
        EXPECT_LT(glm::length(body->Velocity()), 0.3f) << body->gameObject().name << " has come to rest";
    }
    EXPECT_FALSE(watcher->gameObject().GetComponent<engine::Camera>()->enabled()) << "the picture is gone";
}

} // namespace
