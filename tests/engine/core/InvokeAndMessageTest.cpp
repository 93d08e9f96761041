/*
 * Checks calls made by method name, both at once through messages and later through Invoke. A
 * Receiver lists its reachable methods in a static MethodTable and notes each call it gets with
 * the frame and scaled time, so the tests compare notes instead of watching calls. Messages
 * convert their argument to the parameter's type, and a failure is logged without stopping other
 * receivers. Delayed calls run on scaled time and are dropped when their object is deactivated,
 * but not when the component is merely disabled.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hg::engine::Component;
using hg::engine::GameObject;
using hg::engine::MessageArg;
using hg::engine::MethodTable;
using hg::engine::NextFrame;
using hg::engine::Routine;
using hg::test::TestWorld;

// Reachable by name; notes each call with its argument and the frame and scaled time it came in.
class Receiver : public Component {
public:
    struct Call {
        std::string what;
        long frame;
        double time;
    };
    std::vector<Call> calls;
    // Lets a test act from inside Ping, for instance to throw, to deactivate the object or to
    // invoke Ping again.
    std::function<void(Receiver&)> onPing;

    void Note(std::string what) {
        const auto& t = world().time();
        calls.push_back({std::move(what), t.frameCount, t.time});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& c : calls) {
            out.push_back(c.what);
        }
        return out;
    }

    void Ping() {
        // Noted before the hook runs, so a hook that throws still leaves its call in the list, and
        // a hook that counts calls sees its own.
        Note("Ping");
        if (onPing) {
            onPing(*this);
        }
    }
    void Pong() { Note("Pong"); }
    void TakeInt(int v) { Note("TakeInt " + std::to_string(v)); }
    void TakeFloat(float v) { Note(fmt::format("TakeFloat {}", v)); }
    void TakeBool(bool v) { Note(fmt::format("TakeBool {}", v)); }
    void TakeText(const std::string& v) { Note("TakeText " + v); }
    void TakeObject(GameObject* g) { Note("TakeObject " + (g ? g->name : std::string("null"))); }
    // Notes once per resume and has no end of its own, so it runs until it is stopped.
    Routine Blink() {
        for (;;) {
            Note("Blink");
            co_await NextFrame{};
        }
    }
    // Left out of the method table on purpose of the tests below: the function exists, but a
    // lookup by name doesn't find it.
    void NotReachable() { Note("NotReachable"); }

    // Declares methods(), which is defined below the class.
    HG_METHODS()
};

// The table is built on the first call and then shared by all instances. Its entries differ in
// signature: no parameter, one parameter of a message type, or a routine.
const MethodTable& Receiver::methods() {
    static const MethodTable t = MethodTable::of<Receiver>()
                                     .Add("Ping", &Receiver::Ping)
                                     .Add("Pong", &Receiver::Pong)
                                     .Add("TakeInt", &Receiver::TakeInt)
                                     .Add("TakeFloat", &Receiver::TakeFloat)
                                     .Add("TakeBool", &Receiver::TakeBool)
                                     .Add("TakeText", &Receiver::TakeText)
                                     .Add("TakeObject", &Receiver::TakeObject)
                                     .Add("Blink", &Receiver::Blink);
    return t;
}

// A subclass that reaches its base's methods by name and adds its own.
class LoudReceiver final : public Receiver {
public:
    void Shout() { Note("Shout"); }
    HG_METHODS()
};

// Names from the base table are reachable only because of Inherit. "Hello" runs Receiver::Pong, so
// its note reads "Pong", not "Hello".
const MethodTable& LoudReceiver::methods() {
    // A base method may be listed again under another name.
    static const MethodTable t = MethodTable::of<LoudReceiver>()
                                     .Add("Shout", &LoudReceiver::Shout)
                                     .Add("Hello", &Receiver::Pong)
                                     .Inherit(Receiver::methods());
    return t;
}

// A component with no method table at all.
class Deaf final : public Component {};

// ---------------------------------------------------------------- SendMessage

TEST(SendMessage, ReachesEveryComponentOfTheObjectThatHasTheMethod) {
    TestWorld w;
    auto& g = w.CreateGameObject("g");
    auto& a = g.AddComponent<Receiver>();
    g.AddComponent<Deaf>();
    auto& b = g.AddComponent<LoudReceiver>();
    auto& other = w.CreateGameObject("other").AddComponent<Receiver>();
    g.SendMessage("Ping");
    g.SendMessage("Shout");
    g.SendMessage("Hello");
    // The plain Receiver has neither Shout nor Hello, and the object's Deaf component has no
    // table; both are passed over without an error.
    EXPECT_EQ(a.Names(), (std::vector<std::string>{"Ping"}));
    EXPECT_EQ(b.Names(), (std::vector<std::string>{"Ping", "Shout", "Pong"}));
    EXPECT_TRUE(other.calls.empty());
}

TEST(SendMessage, NoReceiverIsFine) {
    TestWorld w;
    auto& g = w.CreateGameObject("g");
    auto& r = g.AddComponent<Receiver>();
    g.SendMessage("NotReachable");
    g.SendMessage("NoSuchMethodAnywhere", 3);
    w.CreateGameObject("bare").SendMessage("Ping");
    EXPECT_TRUE(r.calls.empty());
    // A name that nobody answers to is not an error, with or without an argument.
    EXPECT_EQ(w.ErrorCount(), 0);
}

// One row of the conversion table: the message sent to a fresh Receiver and the note it should
// leave.
struct ArgCase {
    const char* name;
    const char* method;
    MessageArg arg;
    const char* want; // nullptr: the call is an error
};

class SendMessageArg : public testing::TestWithParam<ArgCase> {};

TEST_P(SendMessageArg, ConvertsTheArgumentToTheParameter) {
    const auto& c = GetParam();
    TestWorld w;
    // A row without a wanted note is one in which the world should log an error.
    w.expectErrors = c.want == nullptr;
    auto& g = w.CreateGameObject("Target");
    auto& r = g.AddComponent<Receiver>();
    MessageArg arg = c.arg;
    // The rows are built before any world exists, so the object row can carry only a null pointer
    // of the right type; here it is swapped for the real target.
    if (std::holds_alternative<GameObject*>(arg)) {
        arg = &g;
    }
    g.SendMessage(c.method, arg);
    if (c.want) {
        EXPECT_EQ(r.Names(), (std::vector<std::string>{c.want}));
        EXPECT_EQ(w.ErrorCount(), 0);
    } else {
        // When the argument can't be converted the method is not entered at all, and exactly one
        // error is logged, naming component, method and object.
        EXPECT_TRUE(r.calls.empty());
        EXPECT_EQ(w.ErrorCount(), 1);
        EXPECT_TRUE(w.log().contains(fmt::format("Error in Receiver.{} on 'Target'", c.method)));
    }
}

// Numbers and bools convert among themselves: 2.75 becomes 2, true becomes 1, and 0 becomes false.
// Text is neither parsed nor produced, so "7" to an int and 1 to a text are both errors. The cast
// in the object row makes the variant hold a GameObject pointer. A method without a parameter
// ignores the argument, but one with a parameter needs it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SendMessageArg,
    testing::Values(ArgCase{"IntToInt", "TakeInt", 7, "TakeInt 7"},
                    ArgCase{"FloatToIntTruncates", "TakeInt", 2.75f, "TakeInt 2"},
                    ArgCase{"BoolToInt", "TakeInt", true, "TakeInt 1"},
                    ArgCase{"IntToFloat", "TakeFloat", 3, "TakeFloat 3"},
                    ArgCase{"FloatToFloat", "TakeFloat", 0.5f, "TakeFloat 0.5"},
                    ArgCase{"IntToBool", "TakeBool", 0, "TakeBool false"},
                    ArgCase{"Text", "TakeText", std::string("hi"), "TakeText hi"},
                    ArgCase{"Object", "TakeObject", static_cast<GameObject*>(nullptr), "TakeObject Target"},
                    ArgCase{"ArgumentIgnoredByNoParameter", "Ping", 5, "Ping"},
                    ArgCase{"TextToIntIsAnError", "TakeInt", std::string("7"), nullptr},
                    ArgCase{"MissingArgumentIsAnError", "TakeFloat", MessageArg{}, nullptr},
                    ArgCase{"IntToTextIsAnError", "TakeText", 1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SendMessage, RoutineMethodStartsAsANamedRoutine) {
    TestWorld w;
    auto& g = w.CreateGameObject("g");
    auto& r = g.AddComponent<Receiver>();
    g.SendMessage("Blink");
    // The message starts the routine at once, and it runs up to its first wait inside SendMessage.
    EXPECT_EQ(r.RunningRoutines(), 1);
    w.step(2);
    r.StopRoutine("Blink");
    w.step(2);
    // One note from the start and one from each of the two steps; the two steps after the stop add
    // none.
    EXPECT_EQ(r.Names(), (std::vector<std::string>{"Blink", "Blink", "Blink"}));
    EXPECT_EQ(r.RunningRoutines(), 0);
}

TEST(Broadcast, ReachesActiveObjectsOnly) {
    TestWorld w;
    auto& on = w.CreateGameObject("on").AddComponent<Receiver>();
    auto& parentOff = w.CreateGameObject("parentOff");
    // Active by its own flag but inactive through its parent, which is enough to miss the
    // broadcast.
    auto& underOff = w.CreateGameObject("underOff", &parentOff.transform()).AddComponent<Receiver>();
    parentOff.SetActive(false);
    auto& selfOff = w.CreateGameObject("selfOff");
    auto& selfOffR = selfOff.AddComponent<Receiver>();
    selfOff.SetActive(false);
    auto& disabled = w.CreateGameObject("disabled").AddComponent<Receiver>();
    disabled.SetEnabled(false);
    w.BroadcastToAll("TakeInt", 4);
    EXPECT_EQ(on.Names(), (std::vector<std::string>{"TakeInt 4"}));
    EXPECT_TRUE(underOff.calls.empty());
    EXPECT_TRUE(selfOffR.calls.empty());
    // A message reaches a disabled component on an active object; only per-frame calls stop.
    EXPECT_EQ(disabled.Names(), (std::vector<std::string>{"TakeInt 4"}));
}

TEST(Broadcast, ErrorInOneReceiverIsLoggedAndTheRestStillHearIt) {
    TestWorld w;
    w.expectErrors = true;
    auto& bad = w.CreateGameObject("bad").AddComponent<Receiver>();
    // Ping has already made its note when this throws; the error must not reach the caller of the
    // broadcast or end its walk over the objects.
    bad.onPing = [](Receiver&) { throw std::runtime_error("deaf now"); };
    auto& good = w.CreateGameObject("good").AddComponent<Receiver>();
    w.BroadcastToAll("Ping");
    EXPECT_EQ(good.Names(), (std::vector<std::string>{"Ping"}));
    EXPECT_EQ(w.ErrorCount(), 1);
    EXPECT_TRUE(w.log().contains("Error in Receiver.Ping on 'bad': deaf now"));
}

TEST(BroadcastMessage, ReachesTheObjectAndItsActiveChildren) {
    TestWorld w;
    auto& top = w.CreateGameObject("top");
    auto& a = top.AddComponent<Receiver>();
    auto& kid = w.CreateGameObject("kid", &top.transform());
    auto& b = kid.AddComponent<Receiver>();
    auto& off = w.CreateGameObject("off", &top.transform());
    auto& c = off.AddComponent<Receiver>();
    off.SetActive(false);
    top.BroadcastMessage("Ping");
    // The top object hears its own broadcast too, and the inactive child is skipped.
    EXPECT_EQ(a.calls.size(), 1u);
    EXPECT_EQ(b.calls.size(), 1u);
    EXPECT_TRUE(c.calls.empty());
}

// ---------------------------------------------------------------- Invoke

struct InvokeRig {
    // Members are initialised in the order they are declared: the object needs the world, and the
    // receiver needs the object. Keep this order.
    TestWorld w;
    GameObject& g = w.CreateGameObject("g");
    Receiver& r = g.AddComponent<Receiver>();
};

// One Invoke with its delay in scaled seconds, the number of frames stepped after it, and whether
// the call should have come by then.
struct InvokeCase {
    const char* name;
    float timeScale;
    float delay;
    int frames;
    bool called;
};

class InvokeDelay : public testing::TestWithParam<InvokeCase> {};

TEST_P(InvokeDelay, CallsAfterScaledSeconds) {
    const auto& c = GetParam();
    InvokeRig x;
    x.w.step(1);
    x.w.time().timeScale = c.timeScale;
    // Read after the first step, so the delay is counted from a time other than zero.
    const double start = x.w.time().time;
    x.r.Invoke("Ping", c.delay);
    EXPECT_TRUE(x.r.IsInvoking("Ping"));
    x.w.step(c.frames);
    ASSERT_EQ(x.r.calls.size(), c.called ? 1u : 0u);
    if (c.called) {
        // The call may come late by part of a frame but not early; the small tolerance absorbs
        // rounding in the summed frame times.
        EXPECT_GE(x.r.calls[0].time, start + c.delay - 1e-6);
        EXPECT_FALSE(x.r.IsInvoking("Ping"));
        // Without a name it asks about any pending call, and a call that has been made no longer
        // counts.
        EXPECT_FALSE(x.r.IsInvoking());
    }
}

// At 60 frames a second, 0.5 seconds take 30 frames: 31 frames are enough and 29 are not. At half
// speed a frame adds 1/120 second, so 31 frames reach about 0.26 and 61 about 0.51. At scale 0
// time stands still, and 600 frames change nothing.
INSTANTIATE_TEST_SUITE_P(Cases, InvokeDelay,
                         testing::Values(InvokeCase{"DueAfterHalfASecond", 1.0f, 0.5f, 31, true},
                                         InvokeCase{"NotYetDue", 1.0f, 0.5f, 29, false},
                                         InvokeCase{"SlowMotionHoldsIt", 0.5f, 0.5f, 31, false},
                                         InvokeCase{"SlowMotionDue", 0.5f, 0.5f, 61, true},
                                         InvokeCase{"FrozenHoldsIt", 0.0f, 0.5f, 600, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Invoke, ZeroDelayCallsOnALaterFrameNeverInsideTheCall) {
    InvokeRig x;
    x.w.step(1);
    x.r.Invoke("Ping", 0);
    EXPECT_TRUE(x.r.calls.empty());
    x.w.step(1);
    ASSERT_EQ(x.r.calls.size(), 1u);
    // One frame had passed before the Invoke, so the next one is frame 2.
    EXPECT_EQ(x.r.calls[0].frame, 2);

    // An invoked method that invokes itself again with no delay is not called again in the same step.
    x.r.onPing = [](Receiver& self) {
        // The current call is already counted here. Calls 2 and 3 ask for another and call 4
        // doesn't, which gives frames 3, 4 and 5 and leaves the last of the four steps without a
        // call.
        if (self.calls.size() < 4) {
            self.Invoke("Ping", 0);
        }
    };
    x.r.Invoke("Ping", 0);
    x.w.step(4);
    ASSERT_EQ(x.r.calls.size(), 4u);
    EXPECT_EQ(x.r.calls[1].frame, 3);
    EXPECT_EQ(x.r.calls[2].frame, 4);
    EXPECT_EQ(x.r.calls[3].frame, 5);
}

TEST(Invoke, UnknownMethodIsLoggedAndNothingIsScheduled) {
    InvokeRig x;
    x.r.Invoke("NotReachable", 0.1f);
    // The name is looked up when Invoke is called, not when the call falls due, so nothing is left
    // pending.
    EXPECT_FALSE(x.r.IsInvoking());
    EXPECT_TRUE(x.w.log().contains("Trying to Invoke method: Receiver.NotReachable couldn't be called."));
    x.w.step(20);
    EXPECT_TRUE(x.r.calls.empty());
}

TEST(Invoke, RepeatingCallsAtTheFirstDelayThenEveryRate) {
    InvokeRig x;
    x.r.InvokeRepeating("Ping", 0.5f, 0.25f);
    x.w.RunFor(1.6);
    // Due at 0.5, 0.75, 1.0, 1.25 and 1.5; the next, at 1.75, lies beyond the 1.6 seconds run.
    ASSERT_EQ(x.r.calls.size(), 5u);
    const double dt = 1.0 / 60.0;
    for (size_t i = 0; i < x.r.calls.size(); ++i) {
        const double due = 0.5 + 0.25 * static_cast<double>(i);
        EXPECT_GE(x.r.calls[i].time, due - 1e-6) << i;
        // Each due time is worked out from the start, not from the call before, so this bound
        // fails if lateness adds up from one repeat to the next.
        EXPECT_LT(x.r.calls[i].time, due + dt) << i;
    }
    EXPECT_TRUE(x.r.IsInvoking("Ping"));
}

TEST(Invoke, CancelByNameLeavesTheOthersAndCancelAllEndsEverything) {
    InvokeRig x;
    x.r.Invoke("Ping", 0.2f);
    x.r.InvokeRepeating("Pong", 0.1f, 0.1f);
    x.r.CancelInvoke("Ping");
    EXPECT_FALSE(x.r.IsInvoking("Ping"));
    EXPECT_TRUE(x.r.IsInvoking("Pong"));
    x.w.RunFor(0.35);
    // Pong at 0.1, 0.2 and 0.3; Ping never.
    EXPECT_EQ(x.r.Names(), (std::vector<std::string>{"Pong", "Pong", "Pong"}));
    // Without a name it ends the repeating call as well, so the count stays at three below.
    x.r.CancelInvoke();
    EXPECT_FALSE(x.r.IsInvoking());
    x.w.RunFor(0.5);
    EXPECT_EQ(x.r.calls.size(), 3u);
}

TEST(Invoke, DeactivationDropsPendingCallsForGood) {
    InvokeRig x;
    // Sits below the rig's object, so it is deactivated through its parent and not by its own
    // flag.
    auto& child = x.w.CreateGameObject("child", &x.g.transform()).AddComponent<Receiver>();
    x.r.Invoke("Ping", 0.2f);
    child.InvokeRepeating("Ping", 0.1f, 0.1f);
    // One frame is about 0.017 seconds, so neither call is due yet.
    x.w.step(1);
    // Off and on again with no frame between: the calls must be dropped at the moment of
    // deactivation, as a check in the next frame would find the object active.
    x.g.SetActive(false);
    x.g.SetActive(true);
    x.w.RunFor(1.0);
    EXPECT_TRUE(x.r.calls.empty());
    EXPECT_TRUE(child.calls.empty());
    EXPECT_FALSE(x.r.IsInvoking());
    EXPECT_FALSE(child.IsInvoking());
}

TEST(Invoke, DeactivatingFromInsideAnInvokedCallStopsTheRest) {
    InvokeRig x;
    x.r.onPing = [&](Receiver&) { x.g.SetActive(false); };
    x.r.Invoke("Ping", 0.1f);
    // Due at the same time as Ping but invoked after it, so Ping's hook has switched the object
    // off before Pong's turn comes.
    x.r.Invoke("Pong", 0.1f);
    x.w.RunFor(0.5);
    EXPECT_EQ(x.r.Names(), (std::vector<std::string>{"Ping"}));
    x.g.SetActive(true);
    x.w.RunFor(0.5);
    // Activating the object again does not bring Pong back.
    EXPECT_EQ(x.r.Names(), (std::vector<std::string>{"Ping"}));
}

TEST(Invoke, DisabledComponentStillGetsItsCall) {
    InvokeRig x;
    x.r.Invoke("Ping", 0.1f);
    // Disabling the component, unlike deactivating its object, leaves the pending call in place.
    x.r.SetEnabled(false);
    x.w.RunFor(0.2);
    EXPECT_EQ(x.r.calls.size(), 1u);
}

TEST(Invoke, ErrorInAnInvokedCallIsLoggedWithComponentAndMethod) {
    InvokeRig x;
    x.w.expectErrors = true;
    x.r.onPing = [](Receiver&) { throw std::runtime_error("no target"); };
    x.r.Invoke("Ping", 0.1f);
    x.w.RunFor(0.2);
    // The call is used up even though it threw; it is not tried again in the frames that follow.
    EXPECT_EQ(x.w.ErrorCount(), 1);
    EXPECT_TRUE(x.w.log().contains("Error in Receiver.Ping on 'g': no target"));
}

} // namespace
