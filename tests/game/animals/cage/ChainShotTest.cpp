#include "game/level/LevelFixture.h"
#include "game/shooting/damage/ShotFixture.h"

#include "engine/animation/BlendShapes.h"
#include "engine/animation/TweenAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/animals/ItemBroken.h"
#include "game/core/GameController.h"
#include "game/core/SoundController.h"
#include "game/level/LevelManager2.h"
#include "game/shooting/Hit_Body.h"
#include "kit/ActionCameraController.h"

#include <string>
#include <vector>

namespace hg::test {
namespace {

using engine::GameObject;

constexpr const char* kMetal = "metal";
constexpr const char* kFalling = "cageFalling";
constexpr const char* kThud = "thud";
constexpr const char* kChainTag = "Chain";
constexpr glm::vec3 kChainAt{0.0f, 7.0f, 0.0f};
constexpr glm::vec3 kCageAt{0.0f, 4.0f, 0.0f};
constexpr glm::vec3 kMuzzle{0.0f, 7.0f, -30.0f};
constexpr double kSlack = 0.02;

// A cage hanging from a chain in the current wave: the chain's holder swings on a tween, the chain (with its
// links, nested) is held by a hinge and carries the release, its blend shape and its body zone; the cage's
// second child is the door with the opening tween.
struct Cage {
    GameObject* holder = nullptr;
    GameObject* chain = nullptr;
    std::vector<GameObject*> links;
    GameObject* cage = nullptr;
    engine::TweenAnimation* swing = nullptr;
    engine::TweenAnimation* door = nullptr;
    engine::BlendShapes* mesh = nullptr;
    game::ItemBroken* release = nullptr;
    int falls = 0; // chainFall
};

engine::Rigidbody& hanging(GameObject& g, glm::vec3 size) {
    g.AddComponent<engine::BoxCollider>().size = size;
    auto& body = g.AddComponent<engine::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    return body;
}

class ChainShot : public LevelFixture {
protected:
    void SetUp() override { OpenLevel(); }

    // The level with the two cage sounds and an action camera, so that a kill shot would be dispatched.
    void OpenLevel() {
        StartLevel(0);
        cage = {};
        game::SoundController& sound = *Hub().ref_soundController;
        sound.metalHitSound = engine::AudioClip::Tone(kMetal, 900, 0.3f);
        sound.cageFallingSound = engine::AudioClip::Tone(kFalling, 90, 0.8f);
        world.CreateGameObject("ActionCamera").AddComponent<kit::ActionCameraController>();
    }

    Cage& build(int links = 2) {
        engine::World::BuildScope scope(world);
        GameObject& wave = *lvl.waves[0][0];
        Cage& c = cage;
        c.holder = &world.CreateGameObject("ChainHolder", &wave.transform());
        c.holder->transform().SetPosition(kChainAt + glm::vec3(0.0f, 1.0f, 0.0f));
        c.swing = &c.holder->AddComponent<engine::TweenAnimation>();
        c.swing->kind = engine::TweenAnimation::Kind::LocalRotate;
        c.swing->endValue = {0.0f, 0.0f, 10.0f};
        c.swing->loops = -1;
        c.swing->loopType = engine::Tween::LoopType::Yoyo;

        c.chain = &world.CreateGameObject("Chain", &c.holder->transform());
        c.chain->tag = kChainTag;
        c.chain->transform().SetPosition(kChainAt);
        hanging(*c.chain, {0.3f, 1.0f, 0.3f});
        auto& hinge = c.chain->AddComponent<engine::HingeJoint>();
        hinge.anchor = {0.0f, 0.5f, 0.0f};
        c.mesh = &c.chain->AddComponent<engine::BlendShapes>();
        c.mesh->AddBlendShape("broken");
        auto& zone = c.chain->AddComponent<game::Hit_Body>();
        zone.CustomTag = kChainTag;
        zone.vehicleTag = kChainTag; // the chain's tag wins
        zone.hitSounds = {engine::AudioClip::Tone(kThud, 200, 0.2f)};
        GameObject* parent = c.chain;
        for (int i = 0; i < links; ++i) {
            GameObject& link = world.CreateGameObject("Link" + std::to_string(i + 1), &parent->transform());
            link.transform().localPosition = {0.0f, -0.6f, 0.0f};
            hanging(link, {0.2f, 0.2f, 0.2f});
            c.links.push_back(&link);
            parent = &link;
        }

        c.cage = &world.CreateGameObject("Cage", &wave.transform());
        c.cage->transform().SetPosition(kCageAt);
        hanging(*c.cage, {2.0f, 2.0f, 2.0f});
        world.CreateGameObject("Bars", &c.cage->transform());
        GameObject& doorObj = world.CreateGameObject("Door", &c.cage->transform());
        c.door = &doorObj.AddComponent<engine::TweenAnimation>();
        c.door->kind = engine::TweenAnimation::Kind::LocalRotate;
        c.door->endValue = {0.0f, 90.0f, 0.0f};
        c.door->duration = 0.5f;
        c.door->autoPlay = false;
        c.door->autoKill = false;

        c.release = &c.chain->AddComponent<game::ItemBroken>();
        c.release->chainParent = *c.holder;
        c.release->cage = *c.cage;
        c.release->chainFall.AddListener([&c] { ++c.falls; });
        return c;
    }

    // A kill shot of the rifle at the chain where it is now; returns the game time of the hit.
    double ShootChain() {
        const std::size_t before = Played(kMetal).size();
        fire(world, kMuzzle, cage.chain->transform().position());
        for (int f = 0; f < 500 && Played(kMetal).size() == before; ++f) {
            world.step(1);
        }
        EXPECT_EQ(Played(kMetal).size(), before + 1) << "the shot reached the chain";
        return world.time().time;
    }

    std::vector<double> Played(const std::string& clip) {
        std::vector<double> at;
        for (const auto& r : world.service<engine::AudioSystem>().Played()) {
            if (r.clip == clip) {
                at.push_back(r.time);
            }
        }
        return at;
    }

    void RunUntil(double gameTime) { run(gameTime - world.time().time); }

    static bool Falling(GameObject& g) {
        auto* body = g.GetComponent<engine::Rigidbody>();
        return !body->isKinematic && body->useGravity;
    }

    Cage cage;
};

// A chain of the chain object alone, and one with two links, one below the other.
class ChainShotLinks : public ChainShot, public ::testing::WithParamInterface<int> {};

TEST_P(ChainShotLinks, ShotBreaksTheChainDropsChainAndCageAndOpensTheCageAtThreeSeconds) {
    Cage& c = build(GetParam());
    world.step(1);
    ASSERT_TRUE(c.swing->isPlaying());
    const double hit = ShootChain();

    EXPECT_FLOAT_EQ(c.mesh->GetBlendShapeWeight(0), 100.0f);
    EXPECT_TRUE(c.swing->killed());
    EXPECT_EQ(c.chain->GetComponent<engine::HingeJoint>(), nullptr);
    EXPECT_TRUE(Falling(*c.chain));
    for (GameObject* link : c.links) {
        EXPECT_TRUE(Falling(*link)) << link->name;
    }
    EXPECT_TRUE(Falling(*c.cage));
    EXPECT_EQ(c.falls, 1);
    // The chain is no body part and no kill: no damage sound, no impact, no kill dispatch.
    EXPECT_TRUE(Played(kThud).empty());
    EXPECT_FALSE(kit::ActionCameraController::instance()->targetHit);

    run(1.0);
    EXPECT_LT(c.cage->transform().position().y, kCageAt.y - 3.0f) << "a second of free fall";
    EXPECT_LT(c.chain->transform().position().y, kChainAt.y - 3.0f);

    RunUntil(hit + 2.0 - kSlack);
    EXPECT_TRUE(Played(kFalling).empty());
    RunUntil(hit + 2.0 + kSlack);
    ASSERT_EQ(Played(kFalling).size(), 1u);
    EXPECT_NEAR(Played(kFalling)[0], hit + 2.0, kSlack);
    RunUntil(hit + 3.0 - kSlack);
    EXPECT_FALSE(c.door->isPlaying());
    RunUntil(hit + 3.0 + kSlack);
    EXPECT_TRUE(c.door->isPlaying()) << "the cage opens";
    EXPECT_EQ(Played(kMetal).size(), 1u);
    EXPECT_EQ(world.ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Chains, ChainShotLinks, ::testing::Values(0, 2));

// No guard against a second hit while the chain falls: everything the release does happens twice.
TEST_F(ChainShot, TwoQuickHitsReleaseTwiceWithTwoFallingSoundsAndTwoOpenings) {
    Cage& c = build();
    world.step(1);
    const double first = ShootChain();
    run(0.3);
    const double second = ShootChain();
    EXPECT_EQ(Played(kMetal).size(), 2u);
    EXPECT_EQ(c.falls, 2);

    RunUntil(first + 3.0 + kSlack);
    ASSERT_EQ(Played(kFalling).size(), 2u);
    EXPECT_NEAR(Played(kFalling)[0], first + 2.0, kSlack);
    EXPECT_NEAR(Played(kFalling)[1], second + 2.0, kSlack);
    ASSERT_TRUE(c.door->isPlaying());
    // Held still by hand after the first opening, the door moves again on the second.
    c.door->Pause();
    RunUntil(second + 3.0 - kSlack);
    EXPECT_FALSE(c.door->isPlaying());
    RunUntil(second + 3.0 + kSlack);
    EXPECT_TRUE(c.door->isPlaying());
}

// The level's pause hides the wave with the chain in it, which ends the chain's routines. The opening used to
// end with them and the cage stayed shut for good; it now goes on after the resume from where it was.
struct PauseCase {
    const char* what;
    double pauseAfter; // seconds after the hit
};

const PauseCase kPauses[] = {
    {"before the falling sound", 1.0},
    {"between the falling sound and the opening", 2.5},
    {"just after the hit", 0.0},
};

TEST_F(ChainShot, PauseWithinTheThreeSecondsStillOpensTheCageAfterResume) {
    for (const PauseCase& p : kPauses) {
        SCOPED_TRACE(p.what);
        if (cage.chain) {
            OpenLevel(); // each case in a fresh level
        }
        Cage& c = build();
        world.step(1);
        const double hit = ShootChain();
        const std::size_t soundsBefore = Played(kFalling).size();
        RunUntil(hit + p.pauseAfter);
        lvl.flow->ButtonInput("Pause");
        ASSERT_FALSE(c.chain->activeInHierarchy());
        const std::size_t soundsAtPause = Played(kFalling).size();
        world.step(500);
        EXPECT_EQ(Played(kFalling).size(), soundsAtPause);
        EXPECT_FALSE(c.door->isPlaying());
        lvl.flow->ButtonInput("Resume");
        // A second pause in the same wait.
        run(0.2);
        lvl.flow->ButtonInput("Pause");
        world.step(100);
        lvl.flow->ButtonInput("Resume");

        // The pause froze game time: the marks fall where they would have without it.
        RunUntil(hit + 3.0 - kSlack);
        EXPECT_FALSE(c.door->isPlaying());
        RunUntil(hit + 3.0 + kSlack);
        EXPECT_TRUE(c.door->isPlaying()) << "the cage opens after the resume";
        const auto sounds = Played(kFalling);
        ASSERT_EQ(sounds.size(), soundsBefore + 1) << "one falling sound, not two";
        EXPECT_NEAR(sounds.back(), hit + 2.0, kSlack);
    }
}

// The waits run on game time: at a time scale of 0.1 the marks come ten times later in real time.
TEST_F(ChainShot, ReleaseInSlowMotionReachesItsMarksLaterInRealTime) {
    Cage& c = build();
    world.step(1);
    engine::Time::SetTimeScale(0.1f);
    const double hitReal = engine::Time::realtimeSinceStartup();
    ShootChain();
    auto stepReal = [this](double until) {
        while (engine::Time::realtimeSinceStartup() < until) {
            world.step(1);
        }
    };
    stepReal(hitReal + 3.5);
    EXPECT_TRUE(Played(kFalling).empty()) << "2 s of game time are 20 s of real time";
    stepReal(hitReal + 21.0);
    EXPECT_EQ(Played(kFalling).size(), 1u);
    EXPECT_FALSE(c.door->isPlaying());
    stepReal(hitReal + 31.0);
    EXPECT_TRUE(c.door->isPlaying());
    engine::Time::SetTimeScale(1.0f);
}

// Scene set-ups the release does not expect are said in the log; what can still happen does.
TEST_F(ChainShot, MissingPartsAreLoggedAndTheRestOfTheReleaseGoesOn) {
    Cage& c = build(1);
    world.Destroy(*c.links[0]->GetComponent<engine::Rigidbody>());
    world.Destroy(*c.cage->transform().GetChild(1).gameObject().GetComponent<engine::TweenAnimation>());
    world.step(1);
    ShootChain();
    EXPECT_TRUE(world.log().contains("Link1"));
    EXPECT_TRUE(Falling(*c.cage));
    EXPECT_EQ(c.falls, 1);
    run(3.1);
    EXPECT_EQ(Played(kFalling).size(), 1u);
    EXPECT_TRUE(world.log().contains("opening tween"));
    EXPECT_EQ(world.ErrorCount(), 0);
}

} // namespace
} // namespace hg::test
