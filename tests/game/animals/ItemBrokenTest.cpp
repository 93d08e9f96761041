/*
 * Tests the release of a hanging cage: a hit on the chain stops its swing, lets chain and cage
 * fall, sounds the fall two seconds later and opens the door a second after that. The fixture
 * starts a level and build hangs the chain and cage inside its first wave, because pausing the
 * level hides the wave and the release has to survive that. Times are measured in game time from
 * the hit, through the audio system's record and the door's tween.
 */
#include "game/animals/ItemBroken.h"
#include "game/animals/AnimalScene.h"
#include "game/level/LevelFixture.h"

#include "engine/animation/TweenAnimation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameController.h"
#include "game/core/SoundController.h"
#include "game/level/LevelManager2.h"

namespace hg::test {
namespace {

using engine::GameObject;

// A name of its own, so that CageSounds does not pick up other sounds of the running level.
constexpr const char* kCageSound = "cageFall";

// A cage hanging from a swinging chain inside the first wave: the chain with `links` parts below it, each
// with its body; the cage with its body and two children, the second one holding the door's tween.
class CageRelease : public LevelFixture {
protected:
    void SetUp() override {
        StartLevel(0);
        Hub().ref_soundController->cageFallingSound = engine::AudioClip::Tone(kCageSound, 90, 0.2f);
    }

    // Called by each test and not by SetUp, since the number of links varies. ItemBroken gets its
    // chain parent and cage at the end, once both exist.
    void build(int links) {
        engine::World::BuildScope scope(world);
        GameObject& wave = *lvl.waves[0][0];
        GameObject& parent = world.CreateGameObject("ChainParent", &wave.transform());
        swing = &parent.AddComponent<engine::TweenAnimation>();
        swing->kind = engine::TweenAnimation::Kind::LocalRotate;
        swing->endValue = {0.0f, 0.0f, 10.0f};
        swing->loops = -1;
        swing->loopType = engine::Tween::LoopType::Yoyo;

        chain = &world.CreateGameObject("Chain", &parent.transform());
        chain->transform().SetPosition({0.0f, 10.0f, 0.0f});
        chain->AddComponent<engine::BoxCollider>();
        bodies.push_back(&Kinematic(*chain));
        chain->AddComponent<engine::HingeJoint>().anchor = {0.0f, 0.5f, 0.0f};
        // Each link is a child of the one before, not of the chain. With two links the heights are
        // 10, 9 and 8, and the release has to reach Link1 two levels down.
        engine::Transform* below = &chain->transform();
        for (int i = 0; i < links; ++i) {
            GameObject& link = world.CreateGameObject("Link" + std::to_string(i), below);
            link.transform().localPosition = {0.0f, -1.0f, 0.0f};
            link.AddComponent<engine::BoxCollider>();
            bodies.push_back(&Kinematic(link));
            below = &link.transform();
        }
        release = &chain->AddComponent<game::ItemBroken>();
        // Counts the event, so a test can tell one release from two.
        release->chainFall.AddListener([this] { ++falls; });

        cage = &world.CreateGameObject("Cage", &wave.transform());
        cage->transform().SetPosition({0.0f, 5.0f, 0.0f});
        cage->AddComponent<engine::BoxCollider>();
        cageBody = &Kinematic(*cage);
        // Created before the door, which makes the door the second child; swapping the two would
        // change which child holds the tween.
        world.CreateGameObject("Bars", &cage->transform());
        GameObject& doorObj = world.CreateGameObject("Door", &cage->transform());
        door = &doorObj.AddComponent<engine::TweenAnimation>();
        door->kind = engine::TweenAnimation::Kind::LocalRotate;
        door->endValue = {0.0f, 90.0f, 0.0f};
        // Long enough that the door is still moving when a test looks shortly after the opening.
        // With autoPlay off, isPlaying turns true only when something starts the tween.
        door->duration = 5.0f;
        door->autoPlay = false;

        release->chainParent = parent;
        release->cage = *cage;
        world.step(1);
    }

    // Holds the body still: no physics movement and no gravity. A release has to flip both flags,
    // and the tests check each one.
    static engine::Rigidbody& Kinematic(GameObject& g) {
        auto& body = g.AddComponent<engine::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        return body;
    }

    // Start times of the fall sound in game time, one entry for each time it was played.
    std::vector<double> CageSounds() {
        std::vector<double> at;
        for (const auto& r : played(world, kCageSound)) {
            at.push_back(r.time);
        }
        return at;
    }

    engine::TweenAnimation* swing = nullptr;
    engine::TweenAnimation* door = nullptr;
    GameObject* chain = nullptr;
    GameObject* cage = nullptr;
    game::ItemBroken* release = nullptr;
    std::vector<engine::Rigidbody*> bodies;
    engine::Rigidbody* cageBody = nullptr;
    int falls = 0;
};

TEST_F(CageRelease, ShotChainDropsChainAndCageSoundsTheFallAtTwoAndOpensAtThree) {
    build(2);
    const double hit = world.time().time;
    // Sent by name, the way a shot reaches the chain; the other tests call the method directly.
    // The checks that follow run before any frame, so swing, bodies and event must change within
    // the call.
    chain->SendMessage("FallCage");
    EXPECT_TRUE(swing->killed());
    for (engine::Rigidbody* b : bodies) {
        EXPECT_FALSE(b->isKinematic) << b->gameObject().name;
        EXPECT_TRUE(b->useGravity) << b->gameObject().name;
    }
    EXPECT_FALSE(cageBody->isKinematic);
    EXPECT_TRUE(cageBody->useGravity);
    EXPECT_EQ(falls, 1);
    world.step(1);
    // Looked for after one frame, which leaves time for the joint's removal to take effect.
    EXPECT_EQ(chain->GetComponent<engine::HingeJoint>(), nullptr);

    run(1.0);
    // A loose bound: free fall from rest under ordinary gravity covers nearly 5 units in a second,
    // so 1 is passed easily.
    EXPECT_LT(cage->transform().position().y, 5.0f - 1.0f) << "falling under gravity";
    EXPECT_TRUE(CageSounds().empty());
    run(1.0 + 0.02);
    ASSERT_EQ(CageSounds().size(), 1u);
    EXPECT_NEAR(CageSounds()[0] - hit, 2.0, 0.02);
    // Brings the clock to about 2.96 seconds after the hit, just short of the opening; the next
    // 0.06 takes it past 3.
    run(0.94);
    EXPECT_FALSE(door->isPlaying());
    run(0.06);
    EXPECT_TRUE(door->isPlaying());
}

// No guard: each hit releases again, with its own sound two seconds on and its own opening a second later.
TEST_F(CageRelease, TwoQuickHitsOnAChainAloneSoundTwiceAndOpenAgain) {
    build(0);
    const double hit = world.time().time;
    release->FallCage();
    run(0.5);
    release->FallCage();
    EXPECT_EQ(falls, 2);
    EXPECT_FALSE(bodies[0]->isKinematic);
    // The second hit came at 0.5, so its sound is due at 2.5 and its opening at 3.5. This runs to
    // about 3.52, just past both.
    run(3.0 + 0.02);
    const auto sounds = CageSounds();
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_NEAR(sounds[0] - hit, 2.0, 0.02);
    EXPECT_NEAR(sounds[1] - hit, 2.5, 0.02);
    EXPECT_TRUE(door->isPlaying());
    EXPECT_EQ(world.ErrorCount(), 0);
}

// The level's pause hides the wave, which used to end the opening for good: the cage never opened. Now the
// opening goes on after the resume, counting only game time.
TEST_F(CageRelease, PauseWithinTheThreeSecondsStillOpensTheCageAfterResume) {
    build(1);
    const double hit = world.time().time;
    release->FallCage();
    run(1.0);
    lvl.flow->ButtonInput("Pause");
    // 200 frames that must not count: the sound is still expected 2.0 after the hit, so the
    // release's waits and the recorded time both stand still during the pause.
    world.step(200);
    lvl.flow->ButtonInput("Resume");
    run(1.0 + 0.02);
    ASSERT_EQ(CageSounds().size(), 1u);
    EXPECT_NEAR(CageSounds()[0] - hit, 2.0, 0.02);
    // And a pause between the sound and the opening.
    lvl.flow->ButtonInput("Pause");
    world.step(200);
    lvl.flow->ButtonInput("Resume");
    // About 2.02 seconds of game time have passed. If the paused frames counted, the door would
    // already be moving here.
    EXPECT_FALSE(door->isPlaying());
    run(1.0);
    EXPECT_TRUE(door->isPlaying());
    // Resuming must carry on with the wait, not start the release again, which would sound the
    // fall twice.
    EXPECT_EQ(CageSounds().size(), 1u);
}

} // namespace
} // namespace hg::test
