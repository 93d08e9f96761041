/*
 * Checks the registry that hands out the objects carrying a tag. The first request for a tag
 * yields null and starts the collecting, a later frame has the list, and the list is then renewed
 * at an interval, so callers must cope with null and with slightly old entries.
 */
#include "support/TestWorld.h"

#include "engine/core/GameObject.h"
#include "kit/TargetRegistry.h"

#include <gtest/gtest.h>

namespace hg::test {
namespace {

using kit::TargetRegistry;

TEST(TargetRegistry, FirstRequestOfATagAnswersNothingAndTheNextFrameHasItsObjects) {
    TestWorld world;
    world.MakeCurrent();
    auto& reg = world.CreateGameObject("Registry").AddComponent<TargetRegistry>();
    for (const char* name : {"Hunter", "Copilot"}) {
        world.CreateGameObject(name).tag = "Player";
    }
    world.CreateGameObject("Tree").tag = "Untagged";
    world.step(1);
    ASSERT_EQ(TargetRegistry::instance(), &reg);

    EXPECT_EQ(reg.targets("Player"), nullptr);
    EXPECT_EQ(reg.targets("Player"), nullptr) << "still collecting within the frame";
    world.step(1);
    const auto* players = reg.targets("Player");
    ASSERT_NE(players, nullptr);
    ASSERT_EQ(players->size(), 2u);
    EXPECT_EQ((*players)[0]->name, "Hunter");
    // This request also makes the tag known, which is why the list exists further down.
    EXPECT_EQ(reg.targets("Enemy"), nullptr) << "another tag starts from nothing too";

    // A newcomer shows after the next refresh; the departed are dropped then.
    world.Destroy(*(*players)[0]);
    world.CreateGameObject("Gunner").tag = "Player";
    world.RunFor(reg.refreshInterval + 0.05);
    // Asked for again after the refresh instead of reusing the earlier pointer.
    players = reg.targets("Player");
    ASSERT_EQ(players->size(), 2u);
    // With Hunter gone, Copilot moves to index 0 and the newcomer follows it.
    EXPECT_EQ((*players)[1]->name, "Gunner");
    ASSERT_NE(reg.targets("Enemy"), nullptr);
    // A known tag without objects gives an empty list; null is kept for a tag not collected yet.
    EXPECT_TRUE(reg.targets("Enemy")->empty());
}

TEST(TargetRegistry, IsAbsentWhenTheSceneHasNone) {
    TestWorld world;
    world.MakeCurrent();
    world.step(1);
    EXPECT_EQ(TargetRegistry::instance(), nullptr);
}

} // namespace
} // namespace hg::test
