/*
 * Pins down the order of calls inside one frame. Services, component hooks, routines and an
 * animation callback write lines into one shared journal, and a test steps the world and compares
 * those lines, in order, with the list it wants. Objects and services are created in an order that
 * differs from the wanted one where possible, so that a pass can't come from creation order alone.
 */
#include "CoreProbe.h"
#include "engine/animation/TimelinePlayer.h"
#include "engine/core/Service.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using hg::engine::NextFrame;
using hg::engine::Routine;
using hg::engine::Service;
using hg::engine::ServicePlace;
using hg::test::Journal;
using hg::test::Probe;
using hg::test::TestWorld;
using hg::test::TickingProbe;
using Lines = std::vector<std::string>;

// Notes each of its hooks as "label.hook"; one class per instance, as the world keeps one service a class.
template <int Kind> class JournalService final : public Service {
public:
    JournalService(Journal& j, std::string label, ServicePlace place)
        : j_(j), label_(std::move(label)), place_(place) {}
    ServicePlace place() const override { return place_; }
    void FrameStart() override { j_.Add(label_ + ".frameStart"); }
    void FixedStep(float) override { j_.Add(label_ + ".fixedStep"); }
    void AfterUpdate() override { j_.Add(label_ + ".afterUpdate"); }
    void render() override { j_.Add(label_ + ".render"); }
    void BeginGui() override { j_.Add(label_ + ".beginGui"); }
    void EndGui() override { j_.Add(label_ + ".endGui"); }
    void EndFrame() override { j_.Add(label_ + ".endFrame"); }

private:
    Journal& j_;
    std::string label_;
    ServicePlace place_;
};

TEST(FrameOrder, ServicesRunByTheirPlacesBetweenTheComponentSteps) {
    TestWorld w;
    w.time().fixedDeltaTime = 1.0f / 60.0f; // one fixed step a frame
    Journal j;
    // Made in the opposite order of their places: the places decide.
    w.InstallService(std::make_unique<JournalService<0>>(j, "prefs", ServicePlace::Preferences));
    w.InstallService(std::make_unique<JournalService<1>>(j, "input", ServicePlace::Input));
    w.CreateGameObject("g").AddComponent<TickingProbe>(j, "p");
    w.step(1);
    // Drops the lines of waking, starting and the first frame, so the list below holds one settled
    // frame in which the routine resumes too.
    j.Clear();
    w.step(1);
    // In the phases both services share, input comes before prefs, though prefs was installed
    // first. The component's FixedUpdate comes before the services' fixedStep, while afterUpdate
    // falls between the routine and LateUpdate, and OnGUI sits between the beginGui and endGui
    // calls.
    const Lines want = {"input.frameStart",  "prefs.frameStart", "p.FixedUpdate", "input.fixedStep",
                        "prefs.fixedStep",   "p.Update",         "p.routine",     "input.afterUpdate",
                        "prefs.afterUpdate", "p.LateUpdate",     "input.render",  "prefs.render",
                        "input.beginGui",    "prefs.beginGui",   "p.OnGUI",       "input.endGui",
                        "prefs.endGui",      "input.endFrame",   "prefs.endFrame"};
    EXPECT_EQ(j.lines, want);
}

TEST(FrameOrder, ComponentMadeInAFixedStepStartsBeforeItsFirstUpdate) {
    TestWorld w;
    w.time().fixedDeltaTime = 1.0f / 60.0f;
    Journal j;
    auto& maker = hg::test::addProbe(w.CreateGameObject("maker"), j, "maker");
    maker.hooks["FixedUpdate"] = [&](Probe& self) {
        // Makes the hook work once; otherwise the second frame's fixed step would make another
        // object.
        self.hooks.erase("FixedUpdate");
        hg::test::addProbe(w.CreateGameObject("made"), j, "made");
    };
    w.step(2);
    const Lines want = {"made.Awake", "made.OnEnable", "made.Start", "maker.Update", "made.Update"};
    Lines seen = j.of({"Awake", "OnEnable", "Start", "Update"});
    // Cuts off the maker's own waking and starting. If "made.Awake" is missing, find returns the
    // end, the list becomes empty and the comparison fails.
    seen.erase(seen.begin(), std::find(seen.begin(), seen.end(), "made.Awake"));
    // Drops what follows the five wanted lines, such as the second frame's updates. The min keeps
    // resize from padding a short list with empty strings.
    seen.resize(std::min(seen.size(), want.size()));
    EXPECT_EQ(seen, want);
}

// Animation steps at one place, after the routines and before every LateUpdate, wherever the player stands
// in creation order.
TEST(FrameOrder, AnimationStepsAfterTheRoutinesAndBeforeEveryLateUpdate) {
    TestWorld w;
    Journal j;
    w.CreateGameObject("early").AddComponent<TickingProbe>(j, "early");
    auto& timeline = w.CreateGameObject("timeline").AddComponent<hg::engine::TimelinePlayer>();
    timeline.duration = 10.0f;
    timeline.AddCallback(0.03f, // passed in its second step, when the routine runs too
                         [&] { j.Add("timeline.fired"); });
    hg::test::addProbe(w.CreateGameObject("late"), j, "late");
    w.step(4);
    // The callback's line is "timeline.fired", so it passes the filter as if "fired" were a hook.
    const Lines seen = j.of({"Update", "routine", "fired", "LateUpdate"});
    const auto fired = std::find(seen.begin(), seen.end(), "timeline.fired");
    ASSERT_NE(fired, seen.end());
    // The comparison below starts at fired - 3, so three lines must stand before it.
    ASSERT_GE(fired - seen.begin(), 3);
    ASSERT_LE(seen.end() - fired, static_cast<std::ptrdiff_t>(seen.size()) - 2);
    // The late object is created after the timeline, yet its Update comes before the callback; the
    // early one is created before the timeline, yet its LateUpdate comes after.
    EXPECT_EQ(Lines(fired - 3, fired + 3), (Lines{"early.Update", "late.Update", "early.routine",
                                                  "timeline.fired", "early.LateUpdate", "late.LateUpdate"}));
}

} // namespace
