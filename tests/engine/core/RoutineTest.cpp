/*
 * Checks the coroutine routines that a component runs: when each kind of wait resumes, how one
 * routine awaits another, what stops them and where their exceptions are logged. A Runner supplies
 * the routines and records marks with the clock values of the moment, and the tests step a
 * TestWorld and compare those marks. Parameterised cases cover waits under several time scales and
 * the ways a routine can end. For the latter, locals inside the routines count how often each
 * coroutine frame is destroyed.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

using hg::engine::Component;
using hg::engine::GameObject;
using hg::engine::NextFrame;
using hg::engine::Routine;
using hg::engine::RoutineHandle;
using hg::engine::WaitForSeconds;
using hg::engine::WaitForSecondsRealtime;
using hg::test::TestWorld;

// Counts how often a routine's frame was torn down: a local of the routine notes its own destruction.
struct Tracer {
    // Points at a counter owned by the test, which must outlive the routine. After the routine has
    // ended, 1 is right, 0 means a frame was leaked and 2 that it was destroyed twice.
    int* count;
    ~Tracer() { ++*count; }
};

// Holds the routines under test and the marks they leave. Start and Update forward to the two
// hooks when they are set, so a test can run code from inside a frame without a component type of
// its own.
class Runner final : public Component {
public:
    // A snapshot of the clocks when the mark was made, so a test can tell later in which frame a
    // routine resumed and how long that frame was.
    struct Mark {
        std::string what;
        long frame;
        double time;
        double real;
        float deltaTime;
        float unscaledDeltaTime;
    };
    std::vector<Mark> marks;
    std::function<void(Runner&)> onStart, onUpdate;

    void Start() override {
        if (onStart) {
            onStart(*this);
        }
    }
    void Update() override {
        if (onUpdate) {
            onUpdate(*this);
        }
    }

    void mark(std::string what) {
        const auto& t = world().time();
        marks.push_back({std::move(what), t.frameCount, t.time, t.realtimeSinceStartup, t.deltaTime,
                         t.unscaledDeltaTime});
    }
    // Returns the first mark with that tag, or null if there is none. The pointer goes into the
    // vector, so it may dangle once another mark is added.
    const Mark* find(std::string_view what) const {
        for (const auto& m : marks) {
            if (m.what == what) {
                return &m;
            }
        }
        return nullptr;
    }
    int Count(std::string_view what) const {
        return static_cast<int>(
            std::count_if(marks.begin(), marks.end(), [&](const Mark& m) { return m.what == what; }));
    }

    // Leaves one mark on each side of the wait, so their clock values show how long it lasted. The
    // first is made inside the starting call.
    Routine Wait(bool realtime, float seconds) {
        mark("before");
        if (realtime) {
            co_await WaitForSecondsRealtime{seconds};
        } else {
            co_await WaitForSeconds{seconds};
        }
        mark("after");
    }
    // Marks after the wait, not before it, so n marks need n frames after the start.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            mark("frame");
        }
    }
    // The tag is taken by value because the coroutine frame keeps its own copy. A reference
    // parameter could point at a temporary that is gone by the first resume.
    Routine Forever(std::string tag) {
        for (;;) {
            co_await NextFrame{};
            mark(tag);
        }
    }
    Routine Inner() {
        mark("inner start");
        co_await NextFrame{};
        co_await NextFrame{};
        mark("inner end");
    }
    Routine Outer() {
        mark("outer start");
        co_await Inner();
        mark("outer end");
    }
    // With beforeFirstWait set, the throw comes while the starting call is still on the stack;
    // otherwise it comes on a resume in a later frame. The co_await makes this a coroutine even
    // when its branch is skipped.
    Routine Throws(bool beforeFirstWait, std::string what) {
        if (!beforeFirstWait) {
            co_await NextFrame{};
        }
        throw std::runtime_error(what);
    }
    // The Tracer is a local of the coroutine frame, so it is destroyed when the routine finishes,
    // throws or is torn down while suspended. act runs after the first wait, while this routine is
    // executing, which lets a case stop or destroy the routine from within itself.
    Routine TracedInner(int* count, int frames, std::function<void()> act) {
        Tracer t{count};
        co_await NextFrame{};
        if (act) {
            act();
        }
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame{};
        }
    }
    // Has a Tracer of its own, so the awaiting frame and the awaited one are counted apart. The
    // end mark is reached only when the inner routine ends normally.
    Routine TracedOuter(int* outerCount, int* innerCount, int frames, std::function<void()> act) {
        Tracer t{outerCount};
        co_await TracedInner(innerCount, frames, std::move(act));
        mark("outer end");
    }
};

struct Rig {
    // Members are initialised in the order they are declared, so the world has to come before the
    // object and the object before the component. The world sits behind a pointer so that a test
    // can destroy it while the rig lives on.
    std::unique_ptr<TestWorld> world = std::make_unique<TestWorld>();
    GameObject& g = world->CreateGameObject("g");
    Runner& r = g.AddComponent<Runner>();
    // Keeps the runner's memory readable after its object is gone.
    hg::engine::Keep<Runner> kept = hg::engine::keep(r);
};

// ---------------------------------------------------------------- waits

struct WaitCase {
    const char* name;
    bool realtime;
    float timeScale;
    float seconds;
    // Frames stepped after the routine starts: enough for the wait to end where resumes is true,
    // and too few where it is false.
    int frames;
    bool resumes;
};

class RoutineWait : public testing::TestWithParam<WaitCase> {};

// Works out when the wait was due on the clock it uses, scaled or real. The frame that resumed it
// must have reached that time, and the frame before must have been short of it.
TEST_P(RoutineWait, ResumesOnFirstFrameItIsDue) {
    const auto& c = GetParam();
    Rig rig;
    // One frame passes before the scale changes, so the clocks are already running when the wait
    // begins.
    rig.world->step(1);
    rig.world->time().timeScale = c.timeScale;
    rig.r.StartRoutine(rig.r.Wait(c.realtime, c.seconds));
    rig.world->step(c.frames);
    const auto* before = rig.r.find("before");
    const auto* after = rig.r.find("after");
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(after != nullptr, c.resumes);
    if (!after) {
        // A wait that is not due yet must still be held, not dropped.
        EXPECT_EQ(rig.r.RunningRoutines(), 1);
        return;
    }
    const double due = (c.realtime ? before->real : before->time) + c.seconds;
    const double at = c.realtime ? after->real : after->time;
    // The resuming frame's own length; taking it from that frame's time gives the clock of the
    // frame before.
    const double step = c.realtime ? after->unscaledDeltaTime : after->deltaTime;
    EXPECT_GE(at, due - 1e-6);
    EXPECT_LT(at - step, due - 1e-6) << "it was already due a frame earlier";
    EXPECT_EQ(rig.r.RunningRoutines(), 0);
}

// At 60 frames a second, ScaledInSlowMotion needs 0.05 / 0.02 = 2.5 real seconds, about 150
// frames, and gets 200. ScaledSlowMotionNotYet would need 0.5 / 0.02 = 25 seconds, about 1500
// frames, so 200 must leave it waiting. The realtime cases take about 30 frames whatever the
// scale, even at zero.
INSTANTIATE_TEST_SUITE_P(Cases, RoutineWait,
                         testing::Values(WaitCase{"ScaledAtFullSpeed", false, 1.0f, 0.5f, 60, true},
                                         WaitCase{"ScaledInSlowMotion", false, 0.02f, 0.05f, 200, true},
                                         WaitCase{"ScaledSlowMotionNotYet", false, 0.02f, 0.5f, 200, false},
                                         WaitCase{"ScaledFrozen", false, 0.0f, 0.5f, 600, false},
                                         WaitCase{"RealtimeAtFullSpeed", true, 1.0f, 0.5f, 60, true},
                                         WaitCase{"RealtimeInSlowMotion", true, 0.02f, 0.5f, 60, true},
                                         WaitCase{"RealtimeFrozen", true, 0.0f, 0.5f, 60, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Starts the wait from within Update, where the routine step of the same frame is still to come. A
// wait of zero is due at once, yet it must hold until the next frame.
TEST(Routine, ZeroSecondWaitResumesNextFrameNeverInsideTheStartingCall) {
    Rig rig;
    rig.world->step(1);
    long startedIn = -1;
    bool resumedInsideCall = true;
    rig.r.onUpdate = [&](Runner& self) {
        self.onUpdate = nullptr;
        startedIn = self.world().time().frameCount;
        self.StartRoutine(self.Wait(false, 0.0f));
        resumedInsideCall = self.find("after") != nullptr;
    };
    rig.world->step(1);
    EXPECT_FALSE(resumedInsideCall);
    EXPECT_EQ(rig.r.find("after"), nullptr) << "not in the routine step of the same frame either";
    rig.world->step(1);
    ASSERT_NE(rig.r.find("after"), nullptr);
    EXPECT_EQ(rig.r.find("after")->frame, startedIn + 1);
}

TEST(Routine, NextFrameResumesOncePerFrame) {
    Rig rig;
    rig.world->step(1);
    rig.r.StartRoutine(rig.r.Frames(3));
    rig.world->step(5);
    ASSERT_EQ(rig.r.Count("frame"), 3);
    // Frame 1 had passed before the start, so the waits end in frames 2, 3 and 4, and the
    // remaining two frames add no marks.
    EXPECT_EQ(rig.r.marks[0].frame, 2);
    EXPECT_EQ(rig.r.marks[1].frame, 3);
    EXPECT_EQ(rig.r.marks[2].frame, 4);
}

TEST(Routine, AwaitedRoutineRunsAtOnceAndTheCallerGoesOnWhenItEnds) {
    Rig rig;
    rig.world->step(1);
    rig.r.StartRoutine(rig.r.Outer());
    ASSERT_NE(rig.r.find("inner start"), nullptr) << "the awaited routine starts inside the starting call";
    EXPECT_EQ(rig.r.find("outer end"), nullptr);
    rig.world->step(3);
    ASSERT_NE(rig.r.find("inner end"), nullptr);
    ASSERT_NE(rig.r.find("outer end"), nullptr);
    // Started after frame 1, Inner waits through frames 2 and 3. Outer goes on in frame 3 as well,
    // so returning from an awaited routine costs no extra frame.
    EXPECT_EQ(rig.r.find("inner end")->frame, 3);
    EXPECT_EQ(rig.r.find("outer end")->frame, 3);
    EXPECT_EQ(rig.r.RunningRoutines(), 0);
}

TEST(Routine, StopByHandleAndByNameLeavesTheOthers) {
    Rig rig;
    rig.r.StartRoutine(rig.r.Forever("a"), "alpha");
    // Started without a name, so the test stops this one through its handle.
    const RoutineHandle hb = rig.r.StartRoutine(rig.r.Forever("b"));
    rig.r.StartRoutine(rig.r.Forever("c"), "gamma");
    ASSERT_TRUE(hb);
    rig.world->step(1);
    rig.r.StopRoutine(hb);
    rig.r.StopRoutine("alpha");
    rig.world->step(2);
    // All three tick in the first frame and only the third goes on for the two after it, which
    // gives 1, 1 and 3.
    EXPECT_EQ(rig.r.Count("a"), 1);
    EXPECT_EQ(rig.r.Count("b"), 1);
    EXPECT_EQ(rig.r.Count("c"), 3);
    EXPECT_EQ(rig.r.RunningRoutines(), 1);
}

// The object goes off and on again with no frame between, and that alone must end its routines.
// The child's end too, because it becomes inactive along with its parent.
TEST(Routine, DeactivationEndsRoutinesBelowAndReactivationDoesNotRestartThem) {
    Rig rig;
    auto& child = rig.world->CreateGameObject("child", &rig.g.transform());
    auto& cr = child.AddComponent<Runner>();
    rig.r.StartRoutine(rig.r.Forever("tick"));
    cr.StartRoutine(cr.Forever("tick"));
    rig.world->step(1);
    rig.g.SetActive(false);
    rig.g.SetActive(true);
    rig.world->step(3);
    EXPECT_EQ(rig.r.Count("tick"), 1);
    EXPECT_EQ(cr.Count("tick"), 1);
    EXPECT_EQ(rig.r.RunningRoutines(), 0);
    EXPECT_EQ(cr.RunningRoutines(), 0);
}

// Unlike deactivating the object, disabling the component must leave its routines running: three
// frames, three ticks.
TEST(Routine, DisablingTheComponentKeepsItsRoutinesGoing) {
    Rig rig;
    rig.r.StartRoutine(rig.r.Forever("tick"));
    rig.r.SetEnabled(false);
    rig.world->step(3);
    EXPECT_EQ(rig.r.Count("tick"), 3);
}

TEST(Routine, CannotStartOnInactiveObject) {
    Rig rig;
    rig.g.SetActive(false);
    // A refused start returns a handle that tests false, and the routine is not kept.
    EXPECT_FALSE(rig.r.StartRoutine(rig.r.Forever("tick")));
    EXPECT_EQ(rig.r.RunningRoutines(), 0);
    EXPECT_TRUE(rig.world->log().contains("could not be started"));
}

TEST(Routine, ExceptionAfterAWaitIsLoggedWithComponentAndRoutine) {
    Rig rig;
    rig.world->expectErrors = true;
    int updates = 0;
    rig.r.onUpdate = [&](Runner&) { ++updates; };
    rig.r.StartRoutine(rig.r.Throws(false, "boom"), "blink");
    rig.world->step(3);
    EXPECT_EQ(rig.world->ErrorCount(), 1);
    // The message carries the component type, the name given to StartRoutine, the object's name
    // and the exception text.
    EXPECT_TRUE(rig.world->log().contains("Error in Runner.routine blink on 'g': boom"));
    EXPECT_EQ(rig.r.RunningRoutines(), 0);
    EXPECT_EQ(updates, 3) << "the frame goes on";
}

// A routine runs up to its first wait inside StartRoutine. This exception therefore passes out
// through that call into Start, and the log names Start, not the routine.
TEST(Routine, ExceptionBeforeTheFirstWaitBelongsToTheStartingCall) {
    Rig rig;
    rig.world->expectErrors = true;
    rig.r.onStart = [](Runner& self) { self.StartRoutine(self.Throws(true, "early")); };
    rig.world->step(2);
    EXPECT_EQ(rig.world->ErrorCount(), 1);
    EXPECT_TRUE(rig.world->log().contains("Error in Runner.Start on 'g': early"));
    EXPECT_EQ(rig.r.RunningRoutines(), 0);
}

// ---------------------------------------------------------------- every way a routine ends frees it once

struct EndCase {
    const char* name;
    int frames;                        // frames the inner routine waits after its first
    std::function<void(Rig&)> inside;  // done by the inner routine after its first wait
    std::function<void(Rig&)> outside; // done by the test after one frame
    // Whether the outer routine gets to its end mark.
    bool finishes;
    bool throws;
};

class RoutineEnd : public testing::TestWithParam<EndCase> {};

// Starts two nested routines, ends them in the way the case gives and then destroys the world.
// Each of the two frames must have been destroyed once, whether the end came from inside the
// running routine or from outside while it was suspended.
TEST_P(RoutineEnd, FreesEveryFrameOfTheStackExactlyOnce) {
    const auto& c = GetParam();
    // Both counters are declared before the rig and so outlive it; a routine torn down with the
    // world can still write to them.
    int outer = 0;
    int inner = 0;
    Rig rig;
    rig.world->expectErrors = c.throws;
    Runner& r = rig.r;
    std::function<void()> act;
    // act stays empty when the case does nothing inside, and TracedInner then skips the call.
    if (c.inside) {
        act = [&rig, &c] { c.inside(rig); };
    }
    r.StartRoutine(r.TracedOuter(&outer, &inner, c.frames, act), "traced");
    // One step takes the inner routine past its first wait, so the inside action has already run
    // when the outside one is called.
    rig.world->step(1);
    if (c.outside) {
        c.outside(rig);
    }
    // The WorldGoesWhileRunning case has destroyed the world by now, which leaves nothing to step.
    if (rig.world) {
        rig.world->step(3);
        // The runner may already be destroyed in the world here. The rig's kept handle holds its
        // memory, so the marks can still be read.
        EXPECT_EQ(r.find("outer end") != nullptr, c.finishes);
    }
    // Does nothing if the case has already reset the world. Otherwise it makes the counts final: a
    // frame destroyed once more along with the world would show as 2.
    rig.world.reset();
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 1);
}

// The inner routine would need 1000 more frames, but the test steps four at most, so in those
// cases it cannot end by itself. Finishes waits just one more frame and ends in the second step.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineEnd,
    testing::Values(
        EndCase{"Finishes", 1, nullptr, nullptr, true, false},
        EndCase{"StoppedByName", 1000, nullptr, [](Rig& x) { x.r.StopRoutine("traced"); }, false, false},
        EndCase{"StoppedAll", 1000, nullptr, [](Rig& x) { x.r.StopAllRoutines(); }, false, false},
        EndCase{"StoppedFromInside", 1000, [](Rig& x) { x.r.StopRoutine("traced"); }, nullptr, false, false},
        EndCase{"Deactivated", 1000, nullptr, [](Rig& x) { x.g.SetActive(false); }, false, false},
        EndCase{"DeactivatedFromInside", 1000, [](Rig& x) { x.g.SetActive(false); }, nullptr, false, false},
        EndCase{"ObjectDestroyed", 1000, nullptr, [](Rig& x) { x.world->Destroy(x.g); }, false, false},
        EndCase{"DestroyedFromInside", 1000, [](Rig& x) { x.world->Destroy(x.g); }, nullptr, false, false},
        EndCase{"ComponentDestroyed", 1000, nullptr, [](Rig& x) { x.world->Destroy(x.r); }, false, false},
        EndCase{"Throws", 1000, [](Rig&) { throw std::runtime_error("inner"); }, nullptr, false, true},
        EndCase{"WorldGoesWhileRunning", 1000, nullptr, [](Rig& x) { x.world.reset(); }, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Routine, StopByHandleFreesTheStack) {
    int outer = 0;
    int inner = 0;
    Rig rig;
    const auto h = rig.r.StartRoutine(rig.r.TracedOuter(&outer, &inner, 1000, nullptr));
    rig.world->step(1);
    EXPECT_EQ(outer + inner, 0);
    rig.r.StopRoutine(h);
    // Checked before the next step, because stopping must free both frames inside the call itself.
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 1);
    rig.world->step(2);
    EXPECT_EQ(rig.r.RunningRoutines(), 0);
}

} // namespace
