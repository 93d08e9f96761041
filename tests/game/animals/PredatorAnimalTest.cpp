/*
 * Steps a world at 0.01 s a frame and checks how a predator treats its target: chase, roar,
 * attack, kill and its own death. The chase tests need no level, as their target is a rock that
 * cannot be killed. The kill tests start level 0, hang both animals under its first wave and
 * follow the failure text to the level's note and on to the fail screen. Several checks stop just
 * before and just after a due time, so the order and length of the run calls matter.
 */
#include "game/animals/AnimalScene.h"
#include "game/level/LevelFixture.h"

#include "engine/audio/AudioListener.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager2.h"

#include <glm/geometric.hpp>

namespace hg::test {
namespace {

using engine::GameObject;

constexpr double kStep = 0.01;
// Smaller than one frame of movement (0.015 at speed 1.5, 0.04 at speed 4), so a chase that is a
// single frame short or long fails the check.
constexpr float kNear = 1e-3f;

// GoogleTest puts this into the test's name, so className has to be unique within the table and
// made of letters, digits and underscores.
std::string memberName(const ::testing::TestParamInfo<PredatorMember>& info) {
    return std::string(info.param.kind->className);
}

// Matches by address, not by content: the argument must be the very kind object the table points
// to, and a copy of it would end in the throw.
const PredatorMember& predatorMember(const game::PredatorKind& kind) {
    for (const PredatorMember& m : kPredatorMembers) {
        if (m.kind == &kind) {
            return m;
        }
    }
    throw std::logic_error("no such predator member");
}

// ---- the chase, on a target that is no prey ----

class PredatorChase : public ::testing::TestWithParam<PredatorMember> {
protected:
    // Steps until the clock is within 1e-5 of the goal. That slack absorbs the rounding in summed
    // 0.01 steps, so run(0.1) is ten frames and not sometimes eleven.
    void run(double seconds) {
        const double until = world.time().time + seconds - 1e-5;
        while (world.time().time < until) {
            world.step(1);
        }
    }
    GameObject& Rock(glm::vec3 at = {0.0f, 0.0f, 0.0f}) {
        GameObject& g = world.CreateGameObject("Rock");
        g.tag = "Rock";
        g.transform().SetPosition(at);
        return g;
    }
    std::size_t AttackSoundsBetween(double from, double to) {
        std::size_t n = 0;
        for (const auto& r : played(world, kAttackSound)) {
            n += r.time >= from && r.time < to ? 1 : 0;
        }
        return n;
    }
    TestWorld world{kStep};
};

// A roar of delay 0 comes in the first frames; while it plays the predator stands; the run switch due
// meanwhile shows once it is over.
TEST_P(PredatorChase, RoarHoldsThePredatorAndItRunsAfterwards) {
    GameObject& target = Rock({0.0f, 0.0f, 50.0f});
    PredatorObjects p =
        makePredator(world, GetParam(), target,
                     {.at = {0, 0, 0}, .roarDelay = 0.0f, .roarLength = 2.0f, .runDelay = 1.0f});
    world.step(2);
    EXPECT_TRUE(p.anim->IsPlaying(kRoar));
    EXPECT_EQ(p.anim->wrapMode, engine::WrapMode::Once);
    const glm::vec3 held = p.position();
    auto roars = played(world, kRoarSound);
    ASSERT_EQ(roars.size(), 1u);
    EXPECT_TRUE(roars[0].oneShot);
    EXPECT_FLOAT_EQ(roars[0].volume, 0.7f);
    // The clock goes from 0.02 to 1.92, still inside the 2 s roar but past the run switch at 1 s;
    // the next run(0.2) crosses the end of the roar.
    run(1.9);
    EXPECT_EQ(p.position(), held) << "no chase step while the roar plays";
    run(0.2);
    EXPECT_FALSE(p.anim->IsPlaying(kRoar));
    const float z = p.position().z;
    run(0.1);
    EXPECT_NEAR(p.position().z - z, 4.0f * 0.1f, kNear) << "runSpeed 4";
    EXPECT_TRUE(p.anim->IsPlaying(kRun));
    run(5.0);
    EXPECT_EQ(played(world, kRoarSound).size(), 1u) << "the roar comes once";
}

// Attacked but never killed; the attack sound starts again each time it has ended, except while the roar
// holds the chase.
TEST_P(PredatorChase, TargetWithNoPreyTagIsAttackedWithTheSoundRepeatingAroundTheRoar) {
    GameObject& target = Rock({0.0f, 0.0f, 0.5f});
    PredatorObjects p =
        makePredator(world, GetParam(), target,
                     {.at = {0, 0, 0}, .roarDelay = 1.0f, .roarLength = 1.0f, .attackSoundLength = 0.25f});
    world.step(2);
    EXPECT_TRUE(p.anim->IsPlaying(kAttack));
    auto first = played(world, kAttackSound);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_FALSE(first[0].oneShot) << "the source's own clip";
    EXPECT_FLOAT_EQ(first[0].volume, 0.7f);
    EXPECT_EQ(p.audio->clip->name(), kAttackSound);
    run(3.0);
    // A 0.25 s clip fits about four times into a second; asking for three leaves room for restarts
    // that come a frame late.
    EXPECT_GE(AttackSoundsBetween(0.0, 1.0), 3u);
    // One step is cut off at both ends because a sound started on the border frame may fall on
    // either side of the roar.
    EXPECT_EQ(AttackSoundsBetween(1.0 + kStep, 2.0 - kStep), 0u) << "the roar holds the attack";
    EXPECT_GE(AttackSoundsBetween(2.0, 3.0), 3u);
    EXPECT_EQ(p.position(), glm::vec3(0.0f)) << "within reach it does not move";
    EXPECT_EQ(world.ErrorCount(), 0);
}

// Shot while roaring: the death replaces the roar, the body stays still and is removed three seconds later.
// Every shot does it all again.
TEST_P(PredatorChase, HitByNameDiesAtOnceAndIsRemovedThreeSecondsLater) {
    const game::PredatorKind& kind = *GetParam().kind;
    GameObject& target = Rock({0.0f, 0.0f, 50.0f});
    PredatorObjects p = makePredator(world, GetParam(), target, {.at = {0, 0, 0}, .roarDelay = 0.0f});
    world.step(2);
    ASSERT_TRUE(p.anim->IsPlaying(kRoar));
    const glm::vec3 at = p.position();
    for (const PredatorMember& other : kPredatorMembers) {
        if (other.kind != &kind) {
            p.obj->SendMessage(other.kind->hitOperation);
        }
    }
    EXPECT_FALSE(p.predator->dead());

    p.obj->SendMessage(kind.hitOperation);
    EXPECT_TRUE(p.predator->dead());
    EXPECT_TRUE(p.anim->IsPlaying(kDie));
    EXPECT_FALSE(p.anim->IsPlaying(kRoar));
    EXPECT_FALSE(p.collider->enabled());
    auto dies = played(world, kDieSound);
    ASSERT_EQ(dies.size(), 1u);
    EXPECT_TRUE(dies[0].oneShot);
    EXPECT_FLOAT_EQ(dies[0].volume, 1.0f);
    run(1.0);
    p.obj->SendMessage(kind.hitOperation);
    EXPECT_EQ(played(world, kDieSound).size(), 2u) << "no guard on the predator's death";
    // The Ref can still be asked once the object is removed; p.obj must not be used after that.
    const engine::Ref<GameObject> predator(*p.obj);
    // Removal counts from the first hit at 0.02 s, not from the second at 1.02 s: this run ends at
    // 3.00, just before 3.02, and the next ends at 3.03.
    run(3.0 - 1.0 - 0.02);
    EXPECT_TRUE(predator.Alive());
    EXPECT_EQ(p.position(), at);
    run(0.03);
    EXPECT_FALSE(predator.Alive());
}

// A second of walking is 1.5 units. Kinds whose hearsPause is false keep covering it during the
// pause, the others cover none; the tolerance of 0.02 allows about one frame's step of 0.015.
TEST_P(PredatorChase, PauseMessagesStopTheChaseOfThoseThatHearThem) {
    GameObject& target = Rock({0.0f, 0.0f, 50.0f});
    PredatorObjects p = makePredator(world, GetParam(), target, {.at = {0, 0, 0}});
    run(0.5);
    world.BroadcastToAll("OnPauseGame");
    float z = p.position().z;
    run(1.0);
    EXPECT_NEAR(p.position().z - z, GetParam().kind->hearsPause ? 0.0f : 1.5f, 0.02f);
    world.BroadcastToAll("OnResumeGame");
    z = p.position().z;
    run(1.0);
    EXPECT_NEAR(p.position().z - z, 1.5f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Family, PredatorChase, ::testing::ValuesIn(kPredatorMembers), memberName);

// ---- the kill, in a level ----

struct KillCase {
    const game::PredatorKind* predator;
    const game::PreyKind* prey;
    const char* text;
};

void PrintTo(const KillCase& c, std::ostream* os) {
    *os << c.text;
}

const KillCase kKills[] = {
    {&game::predator::Bear, &game::prey::Goat, "Bear Killed the Goat"},
    {&game::predator::Bear, &game::prey::Stag, "Bear Killed the Stag"},
    {&game::predator::Bear, &game::prey::Sheep, "Bear Killed the Sheep"},
    {&game::predator::Bear, &game::prey::Zebra, "Bear Killed the Zebra"},
    {&game::predator::Bear, &game::prey::Cow, "Bear Killed the Cow"},
    {&game::predator::Lion, &game::prey::Goat, "Lion Killed the Goat"},
    {&game::predator::Lion, &game::prey::Stag, "Lion Killed the Stag"},
    {&game::predator::Lion, &game::prey::Sheep, "Lion Killed the Sheep"},
    {&game::predator::Lion, &game::prey::Zebra, "Lion Killed the Zebra"},
    {&game::predator::Lion, &game::prey::Cow, "Lion Killed the Cow"},
    {&game::predator::Wolf, &game::prey::Goat, "Wolf Killed the Goat"},
    {&game::predator::Wolf, &game::prey::Stag, "Wolf Killed the Stag"},
    {&game::predator::Wolf, &game::prey::Sheep, "Wolf Killed the Sheep"},
    {&game::predator::Wolf, &game::prey::Zebra, "Wolf Killed the Zebra"},
    {&game::predator::Wolf, &game::prey::Cow, "Wolf Killed the Cow"},
};

class PredatorKill : public LevelFixture, public ::testing::WithParamInterface<KillCase> {
protected:
    void SetUp() override {
        StartLevel(0);
        lvl.flow->asActionCam->gameObject().AddComponent<engine::AudioListener>();
    }
};

// The kill comes in the very frame the predator first stands within reach, before it asks for its attack
// clip; the prey's death then fails the level with the predator's text, and the predator attacks on.
TEST_P(PredatorKill, ReachKillsThePreyWithThePredatorsText) {
    const KillCase& c = GetParam();
    GameObject* wave = lvl.waves[0][0].get();
    // The only waypoint is the prey's own place, so it stays put and the distance shrinks by the
    // predator's steps alone.
    PreyObjects a = makePrey(world, preyMember(*c.prey),
                             {.route = {{0.0f, 0.0f, 0.0f}}, .dieLength = 1.0f, .parent = wave});
    PredatorObjects p =
        makePredator(world, predatorMember(*c.predator), *a.obj, {.at = {0.0f, 0.0f, -5.0f}, .parent = wave});
    // Distance at the start of each frame's chase step, up to the frame of the kill.
    std::vector<float> distances;
    // The cap of 1000 frames, 10 s, ends the loop if no kill comes; the assertion after it then
    // fails instead of the test hanging.
    while (!a.prey->dead() && distances.size() < 1000) {
        distances.push_back(glm::distance(p.position(), a.position()));
        world.step(1);
    }
    ASSERT_TRUE(a.prey->dead());
    // Guards the index size() - 2 below, which is unsigned and would wrap with fewer than two
    // entries.
    ASSERT_GE(distances.size(), 2u);
    EXPECT_LE(distances.back(), 1.0f);
    EXPECT_GT(distances[distances.size() - 2], 1.0f) << "the first step that finds it within reach kills";
    // From 5 units away to a reach of 1 leaves 4 units, which at 1.5 units a second take about
    // 2.67 s or 267 frames.
    EXPECT_NEAR(distances.size() * kStep, 4.0 / 1.5, 2 * kStep) << "four units to reach at walkSpeed";
    EXPECT_FALSE(p.anim->IsPlaying(kAttack));
    EXPECT_EQ(lvl.flow->LevelFailedNote, c.text);
    ASSERT_EQ(played(world, kAttackSound).size(), 1u);
    world.step(1);
    EXPECT_TRUE(p.anim->IsPlaying(kAttack));
    run(1.0);
    EXPECT_TRUE(lvl.failScreen->activeSelf());
    EXPECT_EQ(lvl.lvlFailtxt->text, c.text);
}

INSTANTIATE_TEST_SUITE_P(EachPredatorOnEachPrey, PredatorKill, ::testing::ValuesIn(kKills));

class PredatorContent : public LevelFixture {};

TEST_F(PredatorContent, TargetTaggedAsPreyWithoutItsComponentIsSaidOnceAndNotKilled) {
    StartLevel(0);
    GameObject& fake = world.CreateGameObject("FakeGoat", &lvl.waves[0][0]->transform());
    fake.tag = "Goat";
    // Placed within reach from the start, so the mismatch is met for some hundred frames and a
    // count of 1 proves that the message is not repeated.
    makePredator(world, predatorMember(game::predator::Wolf), fake, {.at = {0.0f, 0.0f, -0.5f}});
    run(1.0);
    EXPECT_EQ(world.log().Count("its target 'FakeGoat' is tagged \"Goat\" but has no MyGoatScript"), 1);
    EXPECT_FALSE(lvl.failScreen->activeSelf());
    EXPECT_EQ(lvl.flow->LevelFailedNote, "");
}

} // namespace
} // namespace hg::test
