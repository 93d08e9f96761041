/*
 * Walks prey animals through a world stepped at 0.01 s and checks route, change of speed, call and
 * death. The walking tests use an animal alone in a bare world; the death tests start level 0 and
 * put the animal into its first wave, because a death there has to turn the player's rig off and
 * later show the fail screen. A hit acts at once on animal and level, while the failure waits for
 * the length of the death clip. Timed checks often come in pairs, one run ending shortly before
 * the due moment and one shortly after.
 */
#include "game/animals/AnimalScene.h"
#include "game/level/LevelFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/level/LevelManager2.h"
#include "kit/Gun.h"

#include <glm/geometric.hpp>

namespace hg::test {
namespace {

using engine::GameObject;

constexpr double kStep = 0.01;
constexpr float kNear = 1e-3f;

std::string memberName(const ::testing::TestParamInfo<PreyMember>& info) {
    return std::string(info.param.kind->className);
}

// ---- route, speeds, call: the animal alone ----

class PreyWalk : public ::testing::TestWithParam<PreyMember> {
protected:
    void run(double seconds) {
        const double until = world.time().time + seconds - 1e-5;
        while (world.time().time < until) {
            world.step(1);
        }
    }
    TestWorld world{kStep};
};

TEST_P(PreyWalk, OneWaypointIsWalkedToAndThenIdledOnEveryFrame) {
    PreyObjects a = makePrey(world, GetParam(), {.route = {{0.0f, 0.0f, 3.0f}}});
    world.step(1);
    EXPECT_TRUE(a.anim->IsPlaying(kWalk));
    EXPECT_NEAR(a.position().z, 1.5f * kStep, kNear) << "walkSpeed 1.5 on the scaled frame time";
    EXPECT_NEAR(glm::dot(a.obj->transform().Forward(), glm::vec3(0, 0, 1)), 1.0f, kNear);
    // Two units to the arrival radius at 1.5 units a second.
    run(2.0 / 1.5 + 0.05);
    const glm::vec3 stop = a.position();
    // The first position within minDistance, at most one frame's step inside it.
    EXPECT_GE(stop.z, 2.0f - kNear);
    EXPECT_LE(stop.z, 2.0f + 1.5f * kStep + kNear);
    for (int i = 0; i < 5; ++i) {
        world.step(1);
        EXPECT_TRUE(a.anim->IsPlaying(kIdle)) << "every frame on the only waypoint is an arrival";
        EXPECT_EQ(a.position(), stop);
    }
}

// Arrival at distance 1 turns the animal at z = 3 and z = 1. The first leg is 3 units (2 s), later
// ones 2 units (1.33 s), so ten seconds hold six or seven turns, above the four asked for.
TEST_P(PreyWalk, TwoWaypointsAreShuttledBetweenIdlingOneFrameAtEachEnd) {
    PreyObjects a = makePrey(world, GetParam(), {.route = {{0.0f, 0.0f, 4.0f}, {0.0f, 0.0f, 0.0f}}});
    std::vector<float> idleAt;
    bool idleBefore = false;
    // The animal starts at 0, outside the stretch it shuttles on later, so the minimum is taken
    // from the first turn on; its start value of 10 lies above any position on the route.
    float far = 0.0f, nearAfterFirstTurn = 10.0f;
    for (int f = 0; f < 1000; ++f) { // 10 s: three legs and more
        world.step(1);
        const float z = a.position().z;
        far = std::max(far, z);
        if (!idleAt.empty()) {
            nearAfterFirstTurn = std::min(nearAfterFirstTurn, z);
        }
        const bool idle = a.anim->IsPlaying(kIdle);
        EXPECT_FALSE(idle && idleBefore) << "idle lasts one frame, at frame " << f;
        if (idle) {
            idleAt.push_back(z);
        }
        idleBefore = idle;
    }
    EXPECT_LE(far, 3.0f + 0.02f);
    EXPECT_GE(nearAfterFirstTurn, 1.0f - 0.02f);
    ASSERT_GE(idleAt.size(), 4u);
    for (std::size_t i = 0; i < idleAt.size(); ++i) {
        EXPECT_NEAR(idleAt[i], i % 2 == 0 ? 3.0f : 1.0f, 0.05f) << "turn " << i << " is at the other end";
    }
}

TEST_P(PreyWalk, RunsAndCallsOnceAfterTheirDelays) {
    PreyObjects a = makePrey(world, GetParam(), {.route = {{0.0f, 0.0f, 100.0f}}, .callDelay = 3.0f});
    a.prey->runAfterSeconds = 2.0f;
    a.prey->runSpeed = 3.0f;
    // The clock reads 1.9 here and 1.95 after the next run, still at 1.5 units a second, then 2.15
    // and 2.25, where ten frames at 3 make 0.3 units. The run(0.8) ends at 3.05, just after the
    // call.
    run(1.9);
    float z = a.position().z;
    run(0.05);
    EXPECT_NEAR(a.position().z - z, 1.5f * 0.05f, kNear);
    EXPECT_TRUE(a.anim->IsPlaying(kWalk));
    run(0.2);
    z = a.position().z;
    run(0.1);
    EXPECT_NEAR(a.position().z - z, 3.0f * 0.1f, kNear) << "runSpeed from 2 s on";
    EXPECT_TRUE(a.anim->IsPlaying(kRun)) << "the walk requests now play the run clip";
    EXPECT_TRUE(played(world, kCall).empty());

    run(0.8);
    auto calls = played(world, kCall);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].oneShot);
    EXPECT_FLOAT_EQ(calls[0].volume, 0.7f);
    EXPECT_NEAR(calls[0].time, 3.0, 2 * kStep);
    run(10.0);
    EXPECT_EQ(played(world, kCall).size(), 1u) << "the call comes once";
}

// The four that hear the pause stand still while it lasts; the goat walks on. Their routines go on either
// way.
TEST_P(PreyWalk, PauseMessagesStopTheWalkOfThoseThatHearThem) {
    const bool hears = GetParam().kind->hearsPause;
    PreyObjects a = makePrey(world, GetParam(), {.route = {{0.0f, 0.0f, 100.0f}}, .callDelay = 1.0f});
    // The pause lasts from 0.5 to 1.5 s, so the call due at 1 s falls inside it.
    run(0.5);
    world.BroadcastToAll("OnPauseGame");
    float z = a.position().z;
    run(1.0);
    if (hears) {
        EXPECT_EQ(a.position().z, z);
    } else {
        EXPECT_NEAR(a.position().z - z, 1.5f, 0.02f);
    }
    EXPECT_EQ(played(world, kCall).size(), 1u) << "the call is not held by the pause";
    world.BroadcastToAll("OnResumeGame");
    z = a.position().z;
    run(0.5);
    EXPECT_NEAR(a.position().z - z, 0.75f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Family, PreyWalk, ::testing::ValuesIn(kPreyMembers), memberName);

TEST(PreyRoute, WaypointsWithinReachAdvanceOnePerFrame) {
    TestWorld world{kStep};
    PreyObjects a = makePrey(world, preyMember(game::prey::Stag),
                             {.route = {{0.0f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.0f}, {0.0f, 0.0f, -0.5f}}});
    // All three waypoints lie 0.5 from the animal, inside the arrival radius: a frame turns it to
    // one waypoint, counts as arrival and moves on to the next. The fourth entry is the first
    // waypoint again, as the route wraps round.
    const glm::vec3 faces[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {0, 0, 1}};
    for (const glm::vec3& f : faces) {
        world.step(1);
        EXPECT_NEAR(glm::dot(a.obj->transform().Forward(), f), 1.0f, kNear);
        EXPECT_EQ(a.position(), glm::vec3(0.0f));
    }
}

TEST(PreyRoute, DeathWithNoLevelIsLoggedAndTheAnimalStillDies) {
    TestWorld world{kStep};
    PreyObjects a = makePrey(world, preyMember(game::prey::Sheep), {.dieLength = 0.5f});
    world.step(2);
    a.prey->Hit("Wolf Killed the Sheep");
    EXPECT_TRUE(a.prey->dead());
    EXPECT_TRUE(a.deadCam->activeSelf());
    world.step(60);
    EXPECT_TRUE(world.log().contains("died with no level to fail: Wolf Killed the Sheep"));
    EXPECT_EQ(world.ErrorCount(), 0);
}

// ---- the death, in a level ----

class PreyDeath : public LevelFixture {
protected:
    void SetUp() override {
        StartLevel(0);
        // The death switches the listener on this camera off; it is added here so that ears() has
        // one to return.
        lvl.flow->asActionCam->gameObject().AddComponent<engine::AudioListener>();
        wave = lvl.waves[0][0].get();
    }
    // The setup is taken by value and its parent overwritten, so the animal ends up in the first
    // wave whatever the caller passed. SetUp must have set wave before.
    PreyObjects Add(const PreyMember& m, PreySetup s = {}) {
        s.parent = wave;
        return makePrey(world, m, s);
    }
    bool Failed() const { return lvl.failScreen->activeSelf(); }
    engine::AudioListener& ears() const {
        return *lvl.flow->asActionCam->gameObject().GetComponent<engine::AudioListener>();
    }
    GameObject* wave = nullptr;
};

class PreyDeathOfEach : public PreyDeath, public ::testing::WithParamInterface<PreyMember> {};

TEST_P(PreyDeathOfEach, HitOnceTurnsTheRigOffShowsTheDeathAndFailsAfterTheClip) {
    const game::PreyKind& kind = *GetParam().kind;
    PreyObjects a = Add(GetParam(), {.dieLength = 1.5f, .callDelay = 1.0f});
    run(0.5);
    // Switched on beforehand, because a gun that never zoomed would pass the later check without
    // the death doing anything.
    lvl.gun->zooming = true;
    ASSERT_TRUE(lvl.heliPlayer->activeSelf());
    // The others' hit operations are not this animal's.
    for (const PreyMember& other : kPreyMembers) {
        if (other.kind != &kind) {
            a.obj->SendMessage(other.kind->hitOperation, std::string("nobody"));
        }
    }
    EXPECT_FALSE(a.prey->dead());

    // Taken before the hit: the death camera is expected 3 up and 5 along z from here, looking
    // back at this point, and the body must not leave it.
    const glm::vec3 at = a.position();
    a.obj->SendMessage(kind.hitOperation, std::string("You killed the wrong target"));
    EXPECT_TRUE(a.prey->dead());
    EXPECT_EQ(lvl.flow->LevelFailedNote, "You killed the wrong target");
    EXPECT_FALSE(lvl.heliPlayer->activeSelf());
    EXPECT_FALSE(ears().enabled());
    EXPECT_FALSE(lvl.gun->zooming);
    EXPECT_FALSE(a.collider->enabled());
    EXPECT_TRUE(a.anim->IsPlaying(kDie));
    EXPECT_TRUE(a.deadCam->activeSelf());
    EXPECT_EQ(a.deadCam->transform().position(), at + glm::vec3(0.0f, 3.0f, 5.0f));
    EXPECT_NEAR(glm::dot(a.deadCam->transform().Forward(), glm::normalize(glm::vec3(0.0f, -3.0f, -5.0f))),
                1.0f, kNear);
    EXPECT_EQ(world.log().Count("Remove AudioListner Here"), kind.logsListenerRemoval ? 1 : 0);
    EXPECT_FALSE(Failed());

    // A predator in reach calls again every frame: nothing changes, not even the reason.
    a.obj->SendMessage(kind.hitOperation, std::string("Bear Killed the Stag"));
    a.prey->Hit("Lion Killed the Stag");
    EXPECT_EQ(lvl.flow->LevelFailedNote, "You killed the wrong target");

    run(1.5 - 0.02);
    EXPECT_EQ(a.position(), at) << "a dead animal does not walk";
    EXPECT_FALSE(Failed());
    run(0.03);
    EXPECT_TRUE(Failed());
    EXPECT_EQ(lvl.lvlFailtxt->text, "You killed the wrong target");

    // Its call at 1 s came although it was dead: once from the delay, once on the death.
    auto calls = played(world, kCall);
    ASSERT_EQ(calls.size(), 2u);
    // The louder call at 0.5 s is the one from the death; the one at volume 0.7 comes at 1 s from
    // callDelay.
    EXPECT_FLOAT_EQ(calls[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(calls[1].volume, 0.7f);
}

INSTANTIATE_TEST_SUITE_P(Family, PreyDeathOfEach, ::testing::ValuesIn(kPreyMembers), memberName);

TEST_F(PreyDeath, EffectIsSpawnedOnThePelvisAndRemovedAfterItsLifetime) {
    PreyObjects a = Add(preyMember(game::prey::Stag), {.dieLength = 30.0f});
    a.prey->ParticleFlow = {"Blood",
                            [](engine::World& w) -> GameObject& { return w.CreateGameObject("Blood"); }};
    run(0.5);
    a.prey->Hit("Wolf Killed the Stag");
    // The spawned copy carries the suffix (Clone), hence the name looked up here. The Ref can
    // still be asked after the effect has been removed.
    const engine::Ref<GameObject> blood(world.Find("Blood(Clone)"));
    ASSERT_TRUE(blood.Alive());
    EXPECT_EQ(blood->transform().Parent(), &a.pelvis->transform());
    EXPECT_EQ(blood->transform().position(), a.pelvis->transform().position());
    run(5.0 - 0.02);
    EXPECT_TRUE(blood.Alive());
    run(0.03);
    EXPECT_FALSE(blood.Alive());
}

// Even without a clip to wait for, the failure is put off to the next step, so code that calls Hit
// finishes before the fail screen appears.
TEST_F(PreyDeath, DeathClipOfLengthZeroFailsOnTheNextFrameNotInTheHit) {
    PreyObjects a = Add(preyMember(game::prey::Goat), {.dieLength = 0.0f});
    world.step(1);
    a.prey->Hit("Wolf Killed the Goat");
    EXPECT_FALSE(Failed());
    world.step(1);
    EXPECT_TRUE(Failed());
    EXPECT_EQ(lvl.lvlFailtxt->text, "Wolf Killed the Goat");
}

// An animal keeps its first reason, but the level's note is shared and a later victim overwrites
// it. The goat is hit at 0.01 s and the cow at 0.51 s; at 1.01 s the goat's wait ends and shows
// the note as it then stands, the cow's text.
TEST_F(PreyDeath, FailureShowsTheReasonStoredLast) {
    PreyObjects goat = Add(preyMember(game::prey::Goat), {.dieLength = 1.0f});
    PreyObjects cow = Add(preyMember(game::prey::Cow), {.at = {5, 0, 0}, .dieLength = 1.0f});
    world.step(1);
    goat.prey->Hit("Wolf Killed the Goat");
    run(0.5);
    cow.prey->Hit("Bear Killed the Cow");
    EXPECT_EQ(lvl.flow->LevelFailedNote, "Bear Killed the Cow");
    run(0.5);
    EXPECT_TRUE(Failed()) << "the goat's clip ran out first";
    EXPECT_EQ(lvl.lvlFailtxt->text, "Bear Killed the Cow");
}

// The level's pause hides the wave, which used to end the death's wait for good: the player was left with
// the rig off and no failure screen. The wait now goes on after the resume, in step with the death clip.
TEST_F(PreyDeath, DeathInProgressWhenTheLevelPausesStillFailsAfterResume) {
    PreyObjects a = Add(preyMember(game::prey::Stag), {.dieLength = 1.5f});
    world.step(1);
    a.prey->Hit("Lion Killed the Stag");
    run(0.5);
    lvl.flow->ButtonInput("Pause");
    ASSERT_FALSE(a.obj->activeInHierarchy());
    // Three seconds, twice the clip: a wait that ran on during the pause would have failed the
    // level by now.
    world.step(300);
    EXPECT_FALSE(Failed());
    lvl.flow->ButtonInput("Resume");
    EXPECT_NEAR(a.anim->state(kDie)->time, 0.5f, 2 * kStep) << "the clip held still too";
    // A second pause within the same death.
    run(0.5);
    lvl.flow->ButtonInput("Pause");
    world.step(100);
    lvl.flow->ButtonInput("Resume");
    // The unpaused parts add up to 0.5 + 0.5 + 0.48 = 1.48 s, just short of the clip's 1.5 s; the
    // pauses of 3 s and 1 s do not count.
    run(0.5 - 0.02);
    EXPECT_FALSE(Failed());
    run(0.03);
    EXPECT_TRUE(Failed());
    EXPECT_EQ(lvl.lvlFailtxt->text, "Lion Killed the Stag");
}

TEST_F(PreyDeath, HitDuringThePauseMessagesDiesInFullAndStaysStill) {
    PreyObjects a = Add(preyMember(game::prey::Sheep), {.dieLength = 1.0f});
    run(0.2);
    // The message goes to the animal alone; the level is not paused and its wave stays active, so
    // the death's wait is not held up.
    a.obj->SendMessage("OnPauseGame");
    a.prey->Hit("Bear Killed the Sheep");
    EXPECT_TRUE(a.deadCam->activeSelf());
    const glm::vec3 at = a.position();
    a.obj->SendMessage("OnResumeGame");
    run(0.5);
    EXPECT_EQ(a.position(), at) << "the resume does not bring a dead animal back to its walk";
    run(0.5 + 0.02);
    EXPECT_TRUE(Failed());
    EXPECT_EQ(lvl.lvlFailtxt->text, "Bear Killed the Sheep");
}

} // namespace
} // namespace hg::test
