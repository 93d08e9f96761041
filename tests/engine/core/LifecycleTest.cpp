/*
 * Checks when components get their hooks: on being added, activated, enabled, reparented and
 * destroyed, and inside an open scene build. Probes write each hook into a shared journal, and the
 * tests compare either the whole journal or a filtered part of it. Awake comes once, as soon as
 * the object is active and no build is open; OnEnable and OnDisable follow each change of state,
 * and Start waits for a frame in which the component is enabled.
 */
#include "CoreProbe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using hg::engine::GameObject;
using hg::engine::NextFrame;
using hg::engine::Routine;
using hg::engine::World;
using hg::test::addProbe;
using hg::test::Journal;
using hg::test::Probe;
using hg::test::TestWorld;
using hg::test::TickingProbe;
using Lines = std::vector<std::string>;

TEST(Lifecycle, OneObjectSeesEveryCallInFrameOrder) {
    TestWorld w;
    // One fixed step per frame.
    w.time().fixedDeltaTime = 1.0f / 60.0f;
    Journal j;
    auto& g = w.CreateGameObject("g");
    g.AddComponent<TickingProbe>(j, "p");
    w.step(2);
    // Asked for between two frames, so the third frame below still runs with the object in it.
    w.Destroy(g);
    w.step(1);
    // The routine's line is missing here because it first appears in the second frame.
    const Lines frame1 = {"p.FixedUpdate", "p.Update", "p.LateUpdate", "p.OnGUI"};
    const Lines frame2 = {"p.FixedUpdate", "p.Update", "p.routine", "p.LateUpdate", "p.OnGUI"};
    Lines want = {"p.Awake", "p.OnEnable", "p.Start"};
    want.insert(want.end(), frame1.begin(), frame1.end());
    want.insert(want.end(), frame2.begin(), frame2.end());
    // The frame in which it is destroyed still runs in full; the object goes at its end.
    want.insert(want.end(), frame2.begin(), frame2.end());
    want.insert(want.end(), {"p.OnDisable", "p.OnDestroy"});
    EXPECT_EQ(j.lines, want);
}

TEST(Lifecycle, StartRunsBeforeFirstUpdate) {
    TestWorld w;
    Journal j;
    auto& g = w.CreateGameObject("g");
    addProbe(g, j, "p");
    // Awake and OnEnable come with AddComponent on an active object; Start waits for the frame.
    EXPECT_EQ(j.lines, (Lines{"p.Awake", "p.OnEnable"}));
    w.step(3);
    EXPECT_EQ(j.of({"Start", "Update"}), (Lines{"p.Start", "p.Update", "p.Update", "p.Update"}));
}

TEST(Lifecycle, InactiveObjectGetsNoAwakeUntilActivated) {
    TestWorld w;
    Journal j;
    auto& g = w.CreateGameObject("g");
    g.SetActive(false);
    auto& child = w.CreateGameObject("child", &g.transform());
    addProbe(g, j, "p");
    addProbe(child, j, "c");
    w.step(3);
    // The frames stepped make no difference: neither probe has woken, the child's included.
    EXPECT_TRUE(j.lines.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched; only its state in the hierarchy follows the parent.
    EXPECT_TRUE(child.activeSelf());

    g.SetActive(true);
    // Activation walks from parent to child, and a component gets both Awake and OnEnable before
    // the next one is woken.
    EXPECT_EQ(j.lines, (Lines{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
    w.step(1);
    // Both Starts come before the first Update, so an Update can rely on its neighbours having
    // started.
    EXPECT_EQ(j.of({"Start", "Update"}), (Lines{"p.Start", "c.Start", "p.Update", "c.Update"}));
}

TEST(Lifecycle, AwakeRunsOnceAcrossReactivation) {
    TestWorld w;
    Journal j;
    auto& g = w.CreateGameObject("g");
    addProbe(g, j, "p");
    w.step(1);
    g.SetActive(false);
    g.SetActive(true);
    w.step(1);
    // Start ran in the first step and does not come again after the reactivation; only OnDisable
    // and OnEnable repeat.
    EXPECT_EQ(j.of({"Awake", "OnEnable", "OnDisable", "Start"}),
              (Lines{"p.Awake", "p.OnEnable", "p.Start", "p.OnDisable", "p.OnEnable"}));
}

TEST(Lifecycle, ComponentAddedAtRunTimeAwakesAtOnceAndStartsNextFrame) {
    TestWorld w;
    Journal j;
    auto& g = w.CreateGameObject("g");
    auto& a = addProbe(g, j, "a");
    w.step(1);
    j.Clear();
    a.hooks["Update"] = [&](Probe& self) {
        // Makes the hook work once, so the second step adds no further object.
        self.hooks.erase("Update");
        addProbe(w.CreateGameObject("h"), j, "b");
    };
    w.step(2);
    EXPECT_EQ(j.of({"Awake", "OnEnable", "Start", "Update", "LateUpdate"}),
              (Lines{// frame 1: b wakes inside a's Update but gets no per-frame call yet
                     "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate",
                     // frame 2: b starts before its first Update
                     "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(Lifecycle, SceneBuildWakesObjectsInCreationOrderOnceTheBuildCloses) {
    TestWorld w;
    Journal j;
    {
        World::BuildScope scope(w);
        auto& a = w.CreateGameObject("a");
        addProbe(a, j, "a1");
        auto& b = w.CreateGameObject("b");
        addProbe(b, j, "b1");
        addProbe(a, j, "a2"); // added to a after b was created: still a's turn first
        auto& c = w.CreateGameObject("c", &a.transform());
        addProbe(c, j, "c1");
        auto& off = w.CreateGameObject("off");
        addProbe(off, j, "off1");
        // Switched off before the build closes, so off1 is absent from the list below although its
        // object was active when it was added.
        off.SetActive(false);
        EXPECT_TRUE(j.lines.empty()) << "nothing wakes while the build is open";
    }
    // Objects wake in creation order, and an object's components in the order they were added. The
    // hierarchy plays no part: c1 comes after b1 although its object is a child of a.
    EXPECT_EQ(j.lines, (Lines{"a1.Awake", "a1.OnEnable", "a2.Awake", "a2.OnEnable", "b1.Awake", "b1.OnEnable",
                              "c1.Awake", "c1.OnEnable"}));
}

// An object that existed before the build and is touched inside it still gets its calls when the build
// closes.
TEST(Lifecycle, ObjectTouchedDuringBuildWakesWhenBuildCloses) {
    TestWorld w;
    Journal j;
    auto& sleeper = w.CreateGameObject("sleeper");
    sleeper.SetActive(false);
    addProbe(sleeper, j, "s");
    auto& awake = w.CreateGameObject("awake");
    {
        World::BuildScope scope(w);
        sleeper.SetActive(true);
        addProbe(awake, j, "late");
        EXPECT_TRUE(j.lines.empty());
    }
    // Both the activation and the added component were held back until the scope closed.
    EXPECT_EQ(j.lines, (Lines{"s.Awake", "s.OnEnable", "late.Awake", "late.OnEnable"}));
}

TEST(Lifecycle, StartRunsOnlyWhileEnabled) {
    TestWorld w;
    Journal j;
    auto& g = w.CreateGameObject("g");
    auto& p = addProbe(g, j, "p");
    // Adding the probe has already run Awake and OnEnable, so disabling it now gives an OnDisable.
    // Start is still owed and waits through the three frames.
    p.SetEnabled(false);
    w.step(3);
    EXPECT_EQ(j.lines, (Lines{"p.Awake", "p.OnEnable", "p.OnDisable"}));
    p.SetEnabled(true);
    w.step(1);
    // The first OnEnable is from adding the probe and the second from enabling it again; Start
    // then comes in the next frame.
    EXPECT_EQ(j.of({"OnEnable", "Start", "Update"}),
              (Lines{"p.OnEnable", "p.OnEnable", "p.Start", "p.Update"}));
}

TEST(Lifecycle, DisabledComponentStillAwakesWithItsObject) {
    TestWorld w;
    Journal j;
    {
        World::BuildScope scope(w);
        auto& g = w.CreateGameObject("g");
        // Disabled while the build is still open, so unlike a probe disabled after waking it gets
        // no OnEnable and no OnDisable, just Awake.
        addProbe(g, j, "p").SetEnabled(false);
    }
    w.step(2);
    EXPECT_EQ(j.lines, (Lines{"p.Awake"}));
}

TEST(Lifecycle, DeactivatingParentDisablesEverythingBelowIt) {
    TestWorld w;
    Journal j;
    auto& top = w.CreateGameObject("top");
    auto& mid = w.CreateGameObject("mid", &top.transform());
    auto& leaf = w.CreateGameObject("leaf", &mid.transform());
    addProbe(top, j, "top");
    addProbe(mid, j, "mid");
    addProbe(leaf, j, "leaf");
    w.step(1);
    j.Clear();

    top.SetActive(false);
    // The calls go from the top down, and the objects below keep their own flags.
    EXPECT_EQ(j.lines, (Lines{"top.OnDisable", "mid.OnDisable", "leaf.OnDisable"}));
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_FALSE(leaf.activeInHierarchy());
    w.step(2);
    EXPECT_TRUE(j.of({"Update"}).empty());

    // A child switched off on its own stays off when its parent comes back.
    j.Clear();
    // It is already inactive through its parent, so this changes its own flag and calls no hook.
    mid.SetActive(false);
    top.SetActive(true);
    EXPECT_EQ(j.lines, (Lines{"top.OnEnable"}));
    EXPECT_FALSE(leaf.activeInHierarchy());
    mid.SetActive(true);
    // Switching mid on brings back leaf too, whose own flag was on throughout.
    EXPECT_EQ(j.lines, (Lines{"top.OnEnable", "mid.OnEnable", "leaf.OnEnable"}));
    EXPECT_TRUE(leaf.activeInHierarchy());
}

TEST(Lifecycle, ReparentingUnderInactiveObjectDeactivates) {
    TestWorld w;
    Journal j;
    auto& off = w.CreateGameObject("off");
    off.SetActive(false);
    auto& g = w.CreateGameObject("g");
    addProbe(g, j, "p");
    j.Clear();
    // A change of parent takes effect at once, without waiting for a frame.
    g.transform().SetParent(&off.transform());
    EXPECT_FALSE(g.activeInHierarchy());
    EXPECT_EQ(j.lines, (Lines{"p.OnDisable"}));
    g.transform().SetParent(nullptr);
    EXPECT_TRUE(g.activeInHierarchy());
    EXPECT_EQ(j.lines, (Lines{"p.OnDisable", "p.OnEnable"}));
}

TEST(Lifecycle, ErrorInOneCallDoesNotStopTheOthers) {
    TestWorld w;
    w.expectErrors = true;
    Journal j;
    auto& g = w.CreateGameObject("g");
    addProbe(g, j, "bad").hooks["Update"] = [](Probe&) { throw std::runtime_error("kaput"); };
    addProbe(g, j, "good");
    w.step(2);
    // One error for each of the two frames: a component that throws is not switched off and is
    // called again next frame.
    EXPECT_EQ(w.ErrorCount(), 2);
    // The probe after the failing one on the same object still gets its Update and LateUpdate in
    // both frames.
    EXPECT_EQ(j.Count("good.Update"), 2);
    EXPECT_EQ(j.Count("good.LateUpdate"), 2);
    EXPECT_TRUE(w.log().contains("Error in Probe.Update on 'g': kaput"));
}

TEST(Lifecycle, ObjectDestroyedBeforeItsFirstFrameNeverStarts) {
    TestWorld w;
    Journal j;
    auto& g = w.CreateGameObject("dup");
    addProbe(g, j, "p");
    w.Destroy(g);
    w.step(2);
    // OnDestroy comes although Start never ran, so clean-up code must not count on what Start sets
    // up.
    EXPECT_EQ(j.of({"Start", "OnDestroy"}), (Lines{"p.OnDestroy"}));
}

} // namespace
