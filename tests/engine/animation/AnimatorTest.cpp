/*
 * Tests the Animator against a controller shaped like a soldier's. Parameters set on the animator
 * are read by the transitions when the world steps, the chosen state's clip poses the head, and
 * upper layers are blended over the result by weight. As each base state holds the head at its own
 * height, a test can check the state's name and the visible pose separately. The controller is in
 * place before the first step, which puts the base layer into idle.
 */
#include "AnimationScene.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using hg::engine::Animator;
using hg::engine::AnimatorController;
using hg::engine::WrapMode;
using hg::test::AnimationScene;
using hg::test::holdClip;
using Mode = AnimatorController::Condition::Mode;

// A soldier: idle, walk, run, shoot and die on the base layer, an aim on the upper layer. Each state holds
// the head at its own height, so the head tells the state.
std::shared_ptr<AnimatorController> soldier() {
    auto c = std::make_shared<AnimatorController>();
    c->AddInt("State").AddFloat("MoveVelocity").AddBool("Dead").AddTrigger("Shoot").AddTrigger("Hit");
    auto& base = c->AddLayer("Base");
    // Comes first because the layer starts in the state that was added first.
    base.AddState("idle", holdClip("idle", {0, 1, 0}));
    base.AddState("walk", holdClip("walk", {0, 2, 0}));
    base.AddState("run", holdClip("run", {0, 3, 0}));
    base.AddState("shoot", holdClip("shoot", {0, 4, 0}, WrapMode::Once, 0.5f));
    base.AddState("die", holdClip("die", {0, 5, 0}, WrapMode::Once));
    base.AddState("alert", holdClip("alert", {0, 6, 0}));
    // An empty source name means the transition applies from any state.
    base.AddTransition("", "die").When("Dead").fade(0);
    base.AddTransition("idle", "alert").When("State", Mode::Equals, 1).fade(0);
    // Both comparisons with 0.1 are strict, so at exactly 0.1 the soldier stays in whichever of
    // the two states he is in.
    base.AddTransition("idle", "walk").When("MoveVelocity", Mode::Greater, 0.1f).fade(0);
    base.AddTransition("walk", "idle").When("MoveVelocity", Mode::Less, 0.1f).fade(0);
    base.AddTransition("walk", "run").When("MoveVelocity", Mode::Greater, 2.0f).fade(0);
    base.AddTransition("run", "walk").When("MoveVelocity", Mode::Less, 2.0f).fade(0);
    // Neither "die" nor "alert" is in this list, so a trigger set in those states finds no
    // transition to take it.
    for (const char* from : {"idle", "walk", "run"}) {
        base.AddTransition(from, "shoot").When("Shoot").fade(0);
    }
    // The exit time is a fraction of the clip: 1.0 means after the full 0.5 s of the shot.
    base.AddTransition("shoot", "idle").AtExitTime(1.0f).fade(0);
    // Starts at weight zero, so the aim leaves the base pose untouched until a test raises the
    // weight.
    auto& upper = c->AddLayer("Upper", 0.0f);
    upper.AddState("aim", hg::engine::AnimationClip::Make("aim", 1.0f, WrapMode::Loop, [](float, auto& p) {
                       p.move("Head", {10, 0, 0});
                   }));
    return c;
}

struct SoldierScene : AnimationScene {
    // The wolf belongs to the base struct, which is built first, so it exists by the time this
    // initialiser runs.
    Animator& animator = wolf.AddComponent<Animator>();
    SoldierScene() { animator.controller = soldier(); }
    float HeadHeight() const { return HeadOffset().y; }
};

// ---------------------------------------------------------------- transitions on parameters

struct TransitionCase {
    const char* name;
    std::function<void(Animator&)> set;
    const char* state;
    float headHeight;
};
void PrintTo(const TransitionCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimatorTransitions : public testing::TestWithParam<TransitionCase> {};

TEST_P(AnimatorTransitions, ParametersChooseTheState) {
    const auto& p = GetParam();
    SoldierScene s;
    s.world.step(1);
    EXPECT_EQ(s.animator.CurrentStateName(), "idle");
    p.set(s.animator);
    // Running is reached through walking and needs two transitions, so a single frame might not be
    // enough.
    s.world.step(3);
    EXPECT_EQ(s.animator.CurrentStateName(), p.state);
    EXPECT_NEAR(s.HeadHeight(), p.headHeight, 1e-4f);
}

// With a velocity of 3, idle goes to walk because 3 is above 0.1, then walk goes to run because 3
// is above 2, and the head ends at height 3. In the last case that same velocity competes with
// Dead, and dying must win.
const TransitionCase kTransitions[] = {
    {"StandsStill", [](Animator&) {}, "idle", 1},
    {"Walks", [](Animator& a) { a.SetFloat("MoveVelocity", 1); }, "walk", 2},
    {"RunsByWayOfWalking", [](Animator& a) { a.SetFloat("MoveVelocity", 3); }, "run", 3},
    {"AlertedByTheInteger", [](Animator& a) { a.SetInteger("State", 1); }, "alert", 6},
    {"DiesFromAnyState",
     [](Animator& a) {
         a.SetFloat("MoveVelocity", 3);
         a.SetBool("Dead", true);
     },
     "die", 5},
};
INSTANTIATE_TEST_SUITE_P(Animator, AnimatorTransitions, testing::ValuesIn(kTransitions),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- triggers

TEST(Animator, TriggerIsUsedUpByTheTransitionThatTakesIt) {
    SoldierScene s;
    s.world.step(1);
    s.animator.SetTrigger("Shoot");
    s.world.step(1);
    EXPECT_EQ(s.animator.CurrentStateName(), "shoot");
    EXPECT_FALSE(s.animator.GetTrigger("Shoot"));

    // The shot clip runs out and the soldier goes back to idle, and stays there: one trigger, one shot.
    s.run(0.6);
    EXPECT_EQ(s.animator.CurrentStateName(), "idle");
    // Long enough for another whole shot, which a trigger left set would have started.
    s.run(1.0);
    EXPECT_EQ(s.animator.CurrentStateName(), "idle");
}

TEST(Animator, TriggerNoTransitionCanTakeStaysSet) {
    SoldierScene s;
    // Puts the soldier into "die", which has no way to "shoot", before the trigger is set.
    s.animator.SetBool("Dead", true);
    s.world.step(2);
    s.animator.SetTrigger("Shoot");
    s.run(0.5);
    EXPECT_EQ(s.animator.CurrentStateName(), "die");
    EXPECT_TRUE(s.animator.GetTrigger("Shoot"));
}

TEST(Animator, TransitionCrossFadesOverItsDuration) {
    auto c = soldier();
    // Inserted at the front because the controller already has an instant transition from idle to
    // walk. The earlier of two matching transitions is taken, so at the back this one would never
    // get its turn.
    c->layers[0].transitions.insert(c->layers[0].transitions.begin(),
                                    AnimatorController::Transition{"idle", "walk"});
    c->layers[0].transitions.front().When("MoveVelocity", Mode::Greater, 0.1f).fade(0.5f);
    SoldierScene s;
    s.animator.controller = c;
    s.world.step(1);
    s.animator.SetFloat("MoveVelocity", 1);
    s.world.step(1); // the transition starts
    s.run(0.25);
    EXPECT_TRUE(s.animator.IsInTransition());
    // Halfway through the 0.5 s fade, heights 1 and 2 mix to 1.5. The later 0.3 s takes the total
    // to 0.55 s, past the end of the fade.
    EXPECT_NEAR(s.HeadHeight(), 1.5f, 1e-3f);
    s.run(0.3);
    EXPECT_FALSE(s.animator.IsInTransition());
    EXPECT_NEAR(s.HeadHeight(), 2.0f, 1e-4f);
}

// ---------------------------------------------------------------- layers and bad names

TEST(Animator, UpperLayerOverridesItsPartsByItsWeight) {
    SoldierScene s;
    s.world.step(1);
    EXPECT_NEAR(s.HeadOffset().x, 0.0f, 1e-4f);
    s.animator.SetLayerWeight(1, 0.5f);
    s.world.step(1);
    // Half of the aim's offset of 10.
    EXPECT_NEAR(s.HeadOffset().x, 5.0f, 1e-4f);
    // An override takes the part's whole pose, height included, by the layer's weight.
    EXPECT_NEAR(s.HeadHeight(), 0.5f, 1e-4f);
    // Weights above 1 are cut to 1, not refused.
    s.animator.SetLayerWeight(1, 3.0f);
    EXPECT_EQ(s.animator.GetLayerWeight(1), 1.0f);
}

TEST(Animator, UnknownOrMistypedParametersAndLayersAreLoggedOnceAndChangeNothing) {
    SoldierScene s;
    for (int i = 0; i < 3; ++i) {
        s.animator.SetFloat("Speed", 1);
        // If this were written to the integer after all, the state would change from "idle" to
        // "alert", which the checks below would notice.
        s.animator.SetFloat("State", 1); // an integer
        // The controller has just layers 0 and 1.
        s.animator.SetLayerWeight(4, 1);
    }
    s.world.step(2);
    EXPECT_EQ(s.animator.GetInteger("State"), 0);
    EXPECT_EQ(s.animator.CurrentStateName(), "idle");
    // Three rounds of the same mistake leave one message each, so a fault repeated in every frame
    // does not flood the log.
    EXPECT_EQ(s.world.log().Count("SetFloat('Speed')"), 1);
    EXPECT_EQ(s.world.log().Count("SetFloat('State') - the parameter is a integer"), 1);
    EXPECT_EQ(s.world.log().Count("SetLayerWeight(4)"), 1);
}

} // namespace
