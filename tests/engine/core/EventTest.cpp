/*
 * Checks the two callback lists, Event and Delegate. Event takes function objects and is cleared
 * as a whole; Delegate takes an object with a method, so that one entry can be found again and
 * removed. The tests add listeners, call the list and compare what the listeners wrote to a shared
 * vector, including lists that change during a call.
 */
#include "support/TestWorld.h"

#include "engine/core/Event.h"

#include <gtest/gtest.h>

namespace {

using hg::engine::Delegate;
using hg::engine::Event;
using hg::test::TestWorld;

TEST(Event, ListenersRunInTheOrderTheyWereAdded) {
    Event<int> e;
    std::vector<std::string> heard;
    e.AddListener([&](int v) { heard.push_back("a" + std::to_string(v)); });
    e.AddListener([&](int v) { heard.push_back("b" + std::to_string(v)); });
    e.AddListener([&](int v) { heard.push_back("c" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "c1"}));
    EXPECT_EQ(e.ListenerCount(), 3);
    e.RemoveAllListeners();
    e.Invoke(2);
    EXPECT_EQ(heard.size(), 3u);
}

TEST(Event, ThrowingListenerIsLoggedAndTheRestStillRun) {
    TestWorld w;
    w.expectErrors = true;
    Event<> e;
    std::vector<std::string> heard;
    e.AddListener([&] { heard.push_back("first"); });
    e.AddListener([] { throw std::runtime_error("listener broke"); });
    // Not a std::exception, so it carries no message, but it must be caught and counted like the
    // one above.
    e.AddListener([] { throw 42; });
    e.AddListener([&] { heard.push_back("last"); });
    e.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(w.ErrorCount(), 2);
    EXPECT_TRUE(w.log().contains("listener broke"));
}

TEST(Event, ListenerAddedWhileInvokingWaitsForTheNextInvoke) {
    Event<> e;
    int late = 0;
    // The second Invoke runs the listener added by the first and adds another one, which waits in
    // turn; late is therefore 1 and not 2.
    e.AddListener([&] { e.AddListener([&] { ++late; }); });
    e.Invoke();
    EXPECT_EQ(late, 0);
    e.Invoke();
    EXPECT_EQ(late, 1);
}

// The ad plug-in's reward callback: callers add and remove themselves by object and method.
struct Listener {
    std::vector<std::string>* heard;
    std::string name;
    void OnReward(int amount) { heard->push_back(name + " " + std::to_string(amount)); }
    void OnOther(int amount) { heard->push_back(name + " other " + std::to_string(amount)); }
    // The unused int matches the delegate's signature. source must be set before the delegate
    // calls this.
    void RemoveSelf(int) { source->Remove(this, &Listener::RemoveSelf); }
    Delegate<int>* source = nullptr;
};

TEST(Delegate, RemovesByObjectAndMethodIdentity) {
    Delegate<int> d;
    std::vector<std::string> heard;
    Listener a{&heard, "a"};
    Listener b{&heard, "b"};
    d.Add(&a, &Listener::OnReward);
    d.Add(&a, &Listener::OnReward); // already there
    d.Add(&a, &Listener::OnOther);
    d.Add(&b, &Listener::OnReward);
    // Four adds but three entries: the repeated object and method pair is ignored.
    EXPECT_EQ(d.Count(), 3);
    d(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"a 5", "a other 5", "b 5"}));

    heard.clear();
    d.Remove(&a, &Listener::OnReward); // a fresh expression of the same listener
    EXPECT_FALSE(d.contains(&a, &Listener::OnReward));
    EXPECT_TRUE(d.contains(&a, &Listener::OnOther));
    d(6);
    EXPECT_EQ(heard, (std::vector<std::string>{"a other 6", "b 6"}));
}

TEST(Delegate, ListenerMayRemoveItselfWhileCalled) {
    Delegate<int> d;
    std::vector<std::string> heard;
    Listener once{&heard, "once"};
    once.source = &d;
    Listener stays{&heard, "stays"};
    d.Add(&once, &Listener::RemoveSelf);
    d.Add(&stays, &Listener::OnReward);
    // The first entry removes itself during this call, and the one after it must not be skipped.
    d(1);
    d(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"stays 1", "stays 2"}));
    EXPECT_EQ(d.Count(), 1);
}

} // namespace
