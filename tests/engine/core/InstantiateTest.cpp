/*
 * Checks how the world turns a Prefab into live objects. A prefab holds a name and a builder
 * function; Instantiate runs the builder, renames and places the root, and wakes the tree only
 * once the builder's fields are set. The tests read the results from the transforms, from the
 * journal of hook calls and from a vector that records what Awake saw.
 */
#include "CoreProbe.h"
#include "support/TestWorld.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace {

using hg::engine::GameObject;
using hg::engine::MissingReferenceError;
using hg::engine::Prefab;
using hg::engine::World;
using hg::test::addProbe;
using hg::test::Journal;
using hg::test::Probe;
using hg::test::TestWorld;

// A bullet template: a root with a probe whose field the builder sets, and a child.
Prefab bulletPrefab(Journal& j, std::vector<int>& seenInAwake) {
    // The builder and its Awake hook hold the journal and the vector by reference, so both must
    // outlive the prefab and the waking of its clones.
    return Prefab{"Bullet", [&j, &seenInAwake](World& w) -> GameObject& {
                      auto& root = w.CreateGameObject("Bullet");
                      auto& p = addProbe(root, j, "bullet");
                      // Set after the probe is added, yet it still catches Awake, because
                      // Instantiate holds waking back until the builder has returned.
                      p.hooks["Awake"] = [&seenInAwake](Probe& self) { seenInAwake.push_back(self.value); };
                      p.value = 7; // set after AddComponent, as a scene builder does
                      w.CreateGameObject("Trail", &root.transform());
                      return root;
                  }};
}

TEST(Instantiate, BuildsAFreshTreeNamedWithCloneSuffix) {
    TestWorld w;
    Journal j;
    std::vector<int> seen;
    const Prefab prefab = bulletPrefab(j, seen);
    // A quarter turn about y takes +z, the forward axis, to +x, hence the (1, 0, 0) expected from
    // Forward below.
    auto& a = w.Instantiate(prefab, {1, 2, 3}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    auto& b = w.Instantiate(prefab);
    EXPECT_EQ(a.name, "Bullet(Clone)");
    EXPECT_EQ(b.name, "Bullet(Clone)");
    EXPECT_NE(&a, &b);
    ASSERT_EQ(a.transform().ChildCount(), 1);
    EXPECT_EQ(a.transform().GetChild(0).gameObject().name, "Trail") << "only the root is renamed";
    EXPECT_NE(&a.transform().GetChild(0), &b.transform().GetChild(0));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a.transform().position(), glm::vec3(1, 2, 3), 1e-6f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a.transform().Forward(), glm::vec3(1, 0, 0), 1e-6f)));
    EXPECT_EQ(seen, (std::vector<int>{7, 7})) << "fields set by the builder are in place before Awake";
}

TEST(Instantiate, UnderAParentTakesWorldPositionAndFollowsIt) {
    TestWorld w;
    Journal j;
    std::vector<int> seen;
    auto& gun = w.CreateGameObject("Gun");
    gun.transform().localPosition = {10, 0, 0};
    // The position is in world space: with the gun at x = 10, (10, 0, 5) becomes (0, 0, 5)
    // locally. The quaternion takes w first, so this is no rotation.
    auto& shot = w.Instantiate(bulletPrefab(j, seen), {10, 0, 5}, glm::quat(1, 0, 0, 0), &gun.transform());
    EXPECT_EQ(shot.transform().Parent(), &gun.transform());
    EXPECT_TRUE(glm::all(glm::epsilonEqual(shot.transform().localPosition, glm::vec3(0, 0, 5), 1e-6f)));
}

TEST(Instantiate, CloneUnderInactiveParentWaitsForActivation) {
    TestWorld w;
    Journal j;
    std::vector<int> seen;
    auto& holder = w.CreateGameObject("Holder");
    holder.SetActive(false);
    w.Instantiate(bulletPrefab(j, seen), {0, 0, 0}, glm::quat(1, 0, 0, 0), &holder.transform());
    // The builder has run, but the clone is inactive through its parent, so no hook has been
    // called.
    EXPECT_TRUE(j.lines.empty());
    holder.SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"bullet.Awake", "bullet.OnEnable"}));
}

TEST(Instantiate, ClonesMadeInAwakeOfABuildGetTheirOwnCalls) {
    TestWorld w;
    Journal j;
    std::vector<int> seen;
    const Prefab prefab = bulletPrefab(j, seen);
    {
        World::BuildScope scope(w);
        auto& spawner = w.CreateGameObject("Spawner");
        // This hook runs when the scope closes, so the clone is made while the spawner itself is
        // still being woken.
        addProbe(spawner, j, "spawner").hooks["Awake"] = [&](Probe&) { w.Instantiate(prefab); };
    }
    // The clone wakes fully inside the spawner's Awake, before the spawner's own OnEnable.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"spawner.Awake", "bullet.Awake", "bullet.OnEnable",
                                                 "spawner.OnEnable"}));
    // A single 7 shows that the clone woke once, and after its builder had set the field.
    EXPECT_EQ(seen, (std::vector<int>{7}));
}

TEST(Instantiate, UnsetTemplateIsAMissingReference) {
    TestWorld w;
    EXPECT_THROW(w.Instantiate(Prefab{}), MissingReferenceError);
    // The throw leaves no half-built object behind in the world.
    EXPECT_TRUE(w.Objects().empty());
}

} // namespace
