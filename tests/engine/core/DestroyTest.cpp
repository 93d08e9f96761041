/*
 * Checks when destroyed objects and components really go, and what handles to them do afterwards.
 * Destroy only marks its target; the removal happens at the end of a stepped frame, so the tests
 * call Destroy, step the world, then look at Ref handles, lookups and the Journal that Probe
 * components write their lifecycle calls to. Later tests cover delays in game time, Keep handles
 * that hold on to a component's memory, and the errors logged when an Update uses a dead or unset
 * Ref.
 */
#include "CoreProbe.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using hg::engine::Component;
using hg::engine::GameObject;
using hg::engine::Keep;
using hg::engine::MissingReferenceError;
using hg::engine::Ref;
using hg::test::addProbe;
using hg::test::Journal;
using hg::test::Probe;
using hg::test::TestWorld;
using Lines = std::vector<std::string>;

TEST(Destroy, TakesEffectAtTheEndOfTheFrameAndTakesTheChildren) {
    TestWorld w;
    Journal j;
    auto& killer = w.CreateGameObject("killer");
    auto& target = w.CreateGameObject("target");
    auto& child = w.CreateGameObject("child", &target.transform());
    auto& watcher = w.CreateGameObject("watcher");
    Ref<GameObject> targetRef(target);
    Ref<GameObject> childRef(child);
    Ref<Probe> targetProbe(addProbe(target, j, "target"));
    addProbe(child, j, "child");
    bool seenDuringFrame = false;
    // Destroys from inside an Update, in the middle of the frame. The hook erases itself first,
    // because the second step below would otherwise pass a dangling target to Destroy. Erasing is
    // possible while it runs since Probe calls a copy of the hook.
    addProbe(killer, j, "killer").hooks["Update"] = [&](Probe& self) {
        self.hooks.erase("Update");
        w.Destroy(target);
    };
    // LateUpdate comes after the killer's Update in the same frame, so this sees the target
    // already marked but still alive and findable, its child too.
    addProbe(watcher, j, "watcher").hooks["LateUpdate"] = [&](Probe& self) {
        self.hooks.erase("LateUpdate");
        seenDuringFrame = targetRef.Alive() && w.Find("target") == &target && w.Find("child") != nullptr;
    };
    w.step(1);
    EXPECT_TRUE(seenDuringFrame);
    // The doomed object's own frame still ran in full.
    EXPECT_EQ(j.Count("target.Update"), 1);
    EXPECT_EQ(j.Count("target.OnGUI"), 1);
    EXPECT_FALSE(targetRef.Alive());
    EXPECT_FALSE(childRef.Alive());
    EXPECT_FALSE(targetProbe.Alive());
    EXPECT_EQ(targetRef.get(), nullptr);
    EXPECT_EQ(w.Find("target"), nullptr);
    EXPECT_EQ(w.Find("child"), nullptr);
    // Killer and watcher remain.
    EXPECT_EQ(w.Objects().size(), 2u);
    // Children go before their parent, and each component gets OnDisable before OnDestroy.
    EXPECT_EQ(j.of({"OnDisable", "OnDestroy"}),
              (Lines{"child.OnDisable", "child.OnDestroy", "target.OnDisable", "target.OnDestroy"}));
    w.step(1);
    EXPECT_EQ(j.Count("target.Update"), 1);
}

TEST(Destroy, ComponentAloneLeavesItsObject) {
    TestWorld w;
    Journal j;
    auto& g = w.CreateGameObject("g");
    auto& a = addProbe(g, j, "a");
    addProbe(g, j, "b");
    w.Destroy(a);
    // GetComponent returns the first match, so a hides b until it is gone.
    EXPECT_EQ(g.GetComponent<Probe>(), &a) << "still there until the end of the frame";
    w.step(1);
    EXPECT_TRUE(g.Alive());
    ASSERT_EQ(g.GetComponents<Probe>().size(), 1u);
    EXPECT_EQ(g.GetComponent<Probe>()->label, "b");
    EXPECT_EQ(j.of({"OnDestroy"}), (Lines{"a.OnDestroy"}));
}

TEST(Destroy, OnDestroyOnlyForComponentsThatWoke) {
    TestWorld w;
    Journal j;
    auto& g = w.CreateGameObject("g");
    // Switched off before the probe is added, so the probe never wakes. The empty journal shows
    // that neither Awake nor OnDestroy was called.
    g.SetActive(false);
    addProbe(g, j, "sleeper");
    hg::engine::Ref<GameObject> ref(g);
    w.Destroy(g);
    w.step(1);
    EXPECT_FALSE(ref.Alive());
    EXPECT_TRUE(j.lines.empty());
}

// Nothing keeps a destroyed object's memory to serve stale pointers: it goes at the end of its frame, and a
// handle to it then says so clearly.
TEST(Destroy, TheMemoryOfADestroyedObjectGoesAtTheEndOfItsFrame) {
    TestWorld w;
    Journal j;
    auto& g = w.CreateGameObject("g");
    Ref<GameObject> object(g);
    Ref<Probe> probe(addProbe(g, j, "p"));
    w.Destroy(g);
    w.step(1);
    // An expired weak pointer means no owner is left, which is stronger than Alive() being false:
    // a kept component is not alive either, yet its memory remains.
    EXPECT_TRUE(object.Weak().expired());
    EXPECT_TRUE(probe.Weak().expired());
    EXPECT_THROW((void)object->name, MissingReferenceError);
}

TEST(Destroy, DestroyingMoreInOnDestroyIsDoneTheSameFrame) {
    TestWorld w;
    Journal j;
    auto& first = w.CreateGameObject("first");
    auto& second = w.CreateGameObject("second");
    Ref<GameObject> secondRef(second);
    addProbe(second, j, "second");
    // Marks the second object while the first is being removed. A single pass over what was marked
    // at the start of the removal would leave it for the next frame; one step must clear both.
    addProbe(first, j, "first").hooks["OnDestroy"] = [&](Probe&) { w.Destroy(second); };
    w.Destroy(first);
    w.step(1);
    EXPECT_FALSE(secondRef.Alive());
    EXPECT_EQ(j.of({"OnDestroy"}), (Lines{"first.OnDestroy", "second.OnDestroy"}));
}

struct DelayCase {
    const char* name;
    float timeScale;
    int frames;
    bool alive;
};

class DestroyDelay : public testing::TestWithParam<DelayCase> {};

// The delay counts game time. At 60 frames a second, 0.5 s is 30 frames at full speed and 60 at
// half speed, and the rows sit one frame to either side. With time scale 0 the delay never runs
// down, even over 600 frames.
TEST_P(DestroyDelay, WaitsForScaledSeconds) {
    const auto& c = GetParam();
    TestWorld w;
    auto& g = w.CreateGameObject("g");
    Ref<GameObject> ref(g);
    w.time().timeScale = c.timeScale;
    w.Destroy(g, 0.5f);
    w.step(c.frames);
    EXPECT_EQ(ref.Alive(), c.alive);
}

INSTANTIATE_TEST_SUITE_P(Cases, DestroyDelay,
                         testing::Values(DelayCase{"NotYet", 1.0f, 29, true},
                                         DelayCase{"Due", 1.0f, 31, false},
                                         DelayCase{"SlowMotionNotYet", 0.5f, 59, true},
                                         DelayCase{"SlowMotionDue", 0.5f, 61, false},
                                         DelayCase{"FrozenForever", 0.0f, 600, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Destroy, DelayedComponentDestroyLeavesTheObject) {
    TestWorld w;
    Journal j;
    auto& g = w.CreateGameObject("g");
    Ref<Probe> p(addProbe(g, j, "p"));
    w.Destroy(*p, 0.1f);
    // Twice the delay, so the component is well past due while its object stays.
    w.RunFor(0.2);
    EXPECT_FALSE(p.Alive());
    EXPECT_TRUE(g.Alive());
}

// The service hub's single instance: kept past its object's end; the memory stays, the object goes.
TEST(Keep, KeepsTheComponentMemoryWhileItsObjectIsGone) {
    TestWorld w;
    Journal j;
    auto& g = w.CreateGameObject("hub");
    auto& p = addProbe(g, j, "hub");
    p.value = 42;
    // Holds ownership of the component's memory, so reading value after the object's end is still
    // valid. The plain Ref below goes dead regardless, as it follows the component's life and not
    // its memory.
    Keep<Probe> kept = hg::engine::keep(p);
    Ref<Probe> ref(p);
    w.Destroy(g);
    w.step(1);
    EXPECT_EQ(kept->value, 42);
    EXPECT_FALSE(kept->Alive());
    EXPECT_FALSE(ref.Alive());
    EXPECT_FALSE(kept->HasGameObject());
    // The kept component has lost its object, so asking for it throws; HasGameObject is the check
    // to make first.
    EXPECT_THROW(kept->gameObject(), MissingReferenceError);
    EXPECT_TRUE(w.Objects().empty());
}

class RefUser final : public Component {
public:
    Ref<GameObject> target;
    std::string seen;
    // Dereferencing a dead or unset target throws out of Update, which leaves seen as it was.
    void Update() override { seen = target->name; }
};

struct DeadRefCase {
    const char* name;
    // True gives the reference a victim that is later destroyed; false leaves it as constructed.
    bool set;
    const char* message;
};

class DeadRef : public testing::TestWithParam<DeadRefCase> {};

TEST_P(DeadRef, DereferenceIsLoggedWithComponentAndCallAndTheFrameGoesOn) {
    const auto& c = GetParam();
    TestWorld w;
    w.expectErrors = true;
    Journal j;
    auto& user = w.CreateGameObject("user");
    auto& ru = user.AddComponent<RefUser>();
    // Sits after RefUser on the same object, so its counts show whether a throw there stops the
    // components that follow.
    addProbe(user, j, "after");
    if (c.set) {
        auto& t = w.CreateGameObject("victim");
        ru.target = t;
        w.step(1);
        EXPECT_EQ(ru.seen, "victim");
        EXPECT_EQ(w.ErrorCount(), 0);
        w.Destroy(t);
        // The victim is still alive during this Update, so no error is logged yet.
        w.step(1); // the victim goes at the end of this frame
    }
    // Taken after the setup, so that the difference covers just the three frames below.
    const int before = w.ErrorCount();
    w.step(3);
    EXPECT_EQ(w.ErrorCount() - before, 3);
    EXPECT_EQ(w.log().Count(fmt::format("Error in RefUser.Update on 'user': {}", c.message)), 3);
    // The destroyed row ran two setup frames before these three, hence 5 against 3.
    EXPECT_EQ(j.Count("after.Update"), c.set ? 5 : 3);
    EXPECT_EQ(j.Count("after.LateUpdate"), c.set ? 5 : 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeadRef,
    testing::Values(
        DeadRefCase{"Destroyed", true,
                    "The object of type GameObject has been destroyed but it is still being accessed"},
        DeadRefCase{"NeverSet", false, "The reference of type GameObject is not set"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
