// The level scenes played through their real components, as a player plays them: aiming the view camera and
// pulling the rifle's trigger.
#include "game/content/LevelRun.h"

#include "content/levels/LevelNames.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/animals/PredatorAnimal.h"
#include "game/animals/PreyAnimal.h"
#include "game/core/GameController.h"
#include "game/core/SavedKeys.h"
#include "game/level/LevelManager2.h"
#include "game/level/LevelStats.h"
#include "game/level/MiniMap.h"
#include "game/shooting/LastBulletCamera.h"
#include "game/shooting/TargetDetector.h"
#include "kit/Gun.h"
#include "kit/GunHandler.h"

#include <algorithm>
#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

namespace hg::test {
namespace {

class PlayLevel : public ::testing::Test {
protected:
    TestWorld world{LevelRun::kStep};
    LevelRun level{world};

    // Clears wave 1 as a quick hunter would, then waits for the rifle to come back for wave 2; null when it
    // does not.
    kit::Gun* OnToWaveTwo() {
        Hunter hunter(1.5);
        while (level.Flow().currWave == 1 && !level.Failed()) {
            hunter.Act(level);
            world.step(1);
        }
        return level.WaitForGun(30.0);
    }

    // Waits for the intro to fly to wave 1's wolf and back and the rig to hand the rifle over, then keeps
    // the sights on the wolf for a second and a half, as a player settles their aim; the rifle, or null
    // when it never came.
    kit::Gun* SightsOnTheFirstWolf() {
        kit::Gun* gun = level.WaitForGun(20.0);
        if (gun) {
            engine::GameObject& wolf = level.object("STANDARD_WOLF1");
            for (int i = 0; i < 90; ++i) {
                level.view().transform().LookAt(LevelRun::BodyCentre(wolf));
                world.step(1);
            }
        }
        return gun;
    }
};

TEST_F(PlayLevel, AimingAtStageOneWaveOnesWolfAndFiringClearsTheWave) {
    level.start("Level1", 0);
    kit::Gun* gun = SightsOnTheFirstWolf();
    ASSERT_NE(gun, nullptr);
    engine::GameObject& wolf = level.object("STANDARD_WOLF1");
    auto& predator = *wolf.GetComponent<game::PredatorAnimal>();
    engine::GameObject& goat = *predator.target;
    // The detector's start-up has switched the last bullet on for this one-kill wave.
    ASSERT_TRUE(game::Singleton<game::GameController>::Instance().ref_TargetDetector->isEnableLastBullet);
    ASSERT_TRUE(gun->lastTarget) << "the sights are on the wolf";
    level.view().transform().LookAt(LevelRun::BodyCentre(wolf));
    ASSERT_TRUE(gun->Shoot());
    // The last bullet's slow motion lasts seven real seconds; its film ends soon after.
    level.run(0.5);
    for (int i = 0; i < 60 * 10 && level.Flow().currWave == 1; ++i) {
        world.step(1);
    }
    EXPECT_TRUE(predator.dead());
    EXPECT_FALSE(goat.GetComponent<game::PreyAnimal>()->dead());
    EXPECT_EQ(level.Flow().currWave, 2);
    EXPECT_EQ(level.Flow().kills, 0);
    level.run(3.5);
    EXPECT_EQ(level.Flow().maxkills, 2) << "wave 2 has started";
    EXPECT_FALSE(level.Failed());
}

// The last bullet is filmed from behind, looking where it will hit: the wolf is in the picture on every
// frame of the flight, and the camera ends a few metres short of the hit, looking at it. The kill is then
// confirmed on screen, and the wave counter had told the player what was left.
TEST_F(PlayLevel, TheLastBulletsCameraKeepsTheWolfInThePictureAndEndsOnTheHit) {
    level.start("Level1", 0);
    kit::Gun* gun = SightsOnTheFirstWolf();
    ASSERT_NE(gun, nullptr);
    engine::GameObject& wolf = level.object("STANDARD_WOLF1");
    ASSERT_TRUE(gun->lastTarget);
    EXPECT_EQ(level.object(content::LevelNames::kWaveCounter).GetComponent<engine::Text>()->text,
              "Wave 1/6   Predators left: 1");
    // The mini-map shows the wave's wolf and goat, and nothing of the other waves.
    auto& map = *level.object(content::LevelNames::kMiniMap).GetComponent<game::MiniMap>();
    auto shown = [](const auto& marks) {
        return std::count_if(marks.begin(), marks.end(), [](const auto& m) { return m->enabled(); });
    };
    EXPECT_EQ(shown(map.predatorMarks), 1);
    EXPECT_EQ(shown(map.preyMarks), 1);
    const glm::vec3 hitPoint = gun->targetHit.point;
    ASSERT_TRUE(gun->Shoot());
    auto* film = world.FindObjectOfType<game::LastBulletCamera>();
    ASSERT_NE(film, nullptr);
    engine::Camera& lens = *film->gameObject().GetComponent<engine::Camera>();
    int filmed = 0;
    glm::vec3 lastEye{0.0f};
    glm::vec3 lastLook{0.0f};
    for (int i = 0; i < 60 * 12 && film && lens.IsActiveAndEnabled(); ++i) {
        world.step(1);
        if (!world.FindObjectOfType<game::LastBulletCamera>()) {
            break;
        }
        const glm::vec3 v = lens.WorldToViewportPoint(LevelRun::BodyCentre(wolf));
        ASSERT_GT(v.z, 0.0f) << "frame " << i;
        ASSERT_TRUE(v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f)
            << "frame " << i << ": the wolf at " << v.x << ", " << v.y;
        lastEye = lens.transform().position();
        lastLook = lens.transform().Forward();
        ++filmed;
    }
    EXPECT_GT(filmed, 60) << "the slow motion is filmed for seconds";
    EXPECT_NEAR(glm::distance(lastEye, hitPoint), 4.0f, 0.5f);
    EXPECT_GT(glm::dot(lastLook, glm::normalize(hitPoint - lastEye)), 0.999f) << "looking at the hit";
    EXPECT_TRUE(wolf.GetComponent<game::PredatorAnimal>()->dead());
    engine::GameObject& killText = level.object(content::LevelNames::kKillText);
    EXPECT_TRUE(killText.activeInHierarchy());
    const std::string said = killText.GetComponent<engine::Text>()->text;
    EXPECT_TRUE(said == "Wolf down" || said == "Head shot") << said;
}

// A regular shot in a wolf's head kills it as a shot in its body does and counts one head shot; the marker
// flashes at the sights, the spray flies where the bullet went in, and a second shot at the dead wolf's head
// counts nothing more. A shot into the ground throws up dust.
TEST_F(PlayLevel, ARegularHeadShotKillsCountsOnceAndIsConfirmed) {
    level.start("Level1", 0);
    kit::Gun* gun = OnToWaveTwo();
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(level.Flow().maxkills, 2) << "wave 2";
    game::PredatorAnimal* wolf = level.LivePredators().front();
    engine::GameObject& head = wolf->transform().Find("Model/Head")->gameObject();
    // Above the head by as much as the bullet drops on its way.
    const glm::vec3 eye = level.view().transform().position();
    const float flight = glm::distance(eye, LevelRun::BodyCentre(head)) / 600.0f;
    const glm::vec3 aim = LevelRun::BodyCentre(head) + glm::vec3(0, 0.5f * 9.81f * flight * flight, 0);
    level.view().transform().LookAt(aim);
    world.step(1);
    level.view().transform().LookAt(aim);
    ASSERT_FALSE(gun->lastTarget) << "one kill short of the quota: a regular bullet";
    const int heads = level.Flow().headShotCounter;
    ASSERT_TRUE(gun->Shoot());
    bool marked = false;
    for (int i = 0; i < 30 && !wolf->dead(); ++i) {
        world.step(1);
        marked = marked || level.object(content::LevelNames::kHitMarker).activeInHierarchy();
    }
    ASSERT_TRUE(wolf->dead());
    EXPECT_TRUE(marked);
    EXPECT_EQ(level.Flow().kills, 1);
    EXPECT_EQ(level.Flow().headShotCounter, heads + 1);
    EXPECT_EQ(level.object(content::LevelNames::kKillText).GetComponent<engine::Text>()->text, "Head shot");
    EXPECT_NE(world.Find("BloodSpray(Clone)"), nullptr);

    // The same spot again, as the wolf falls.
    level.run(gun->fireInterval + 0.05);
    level.view().transform().LookAt(LevelRun::BodyCentre(head));
    ASSERT_TRUE(gun->Shoot());
    level.run(0.3);
    EXPECT_EQ(level.Flow().kills, 1) << "a dead wolf takes no second kill";
    EXPECT_EQ(level.Flow().headShotCounter, heads + 1);

    level.run(gun->fireInterval + 0.05);
    level.view().transform().LookAt(level.view().transform().position() + glm::vec3(0.0f, -1.0f, 0.3f));
    ASSERT_TRUE(gun->Shoot());
    level.run(0.3);
    EXPECT_NE(world.Find("DustPuff(Clone)"), nullptr) << "a miss throws up dust";
}

// Another menu saves weapons from 1 and a stored bullet may name none of the level's: the first of each is
// taken, with a log line, so the player still has a rifle and a last bullet.
TEST_F(PlayLevel, SavedWeaponAndBulletOutsideTheListsFallBackToTheFirst) {
    game::SavedKeys::gun_Selected.Set(3);
    game::SavedKeys::BulletData.Set(7);
    level.start("Level1", 0);
    kit::Gun* gun = SightsOnTheFirstWolf();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(level.Handler().guns[0].get(), gun);
    EXPECT_TRUE(world.log().contains("GunHandler: no gun at 3 of 3, taking the first"));
    ASSERT_TRUE(gun->Shoot());
    EXPECT_TRUE(world.log().contains("Gun: saved bullet 7 has no last-shot bullet, using the first"));
    for (int i = 0; i < 60 * 10 && level.Flow().currWave == 1; ++i) {
        world.step(1);
    }
    EXPECT_EQ(level.Flow().currWave, 2);
}

TEST_F(PlayLevel, APlayerWhoNeverShootsLosesTheFirstWave) {
    level.start("Level1", 0);
    level.run(40.0);
    EXPECT_TRUE(level.Failed());
    EXPECT_EQ(level.Flow().lvlFailtxt->text, "Wolf Killed the Goat");
    EXPECT_EQ(level.Flow().currWave, 1);
}

TEST_F(PlayLevel, ShootingTheGoatFailsTheLevelWithTheWrongTarget) {
    level.start("Level2", 2);
    kit::Gun* gun = level.WaitForGun(20.0);
    ASSERT_NE(gun, nullptr);
    engine::GameObject& goat = level.object("Goat1");
    level.view().transform().LookAt(LevelRun::BodyCentre(goat));
    world.step(1);
    level.view().transform().LookAt(LevelRun::BodyCentre(goat));
    ASSERT_TRUE(gun->Shoot());
    EXPECT_FALSE(gun->lastTarget) << "a tame animal never takes the last bullet";
    level.run(4.0);
    EXPECT_TRUE(goat.GetComponent<game::PreyAnimal>()->dead());
    EXPECT_TRUE(level.Failed());
    EXPECT_EQ(level.Flow().lvlFailtxt->text, "You killed the wrong target");
}

TEST_F(PlayLevel, ShootingTheChainDropsTheCageOpensItAndLetsTheStagOut) {
    level.start("Level3", 1);
    kit::Gun* gun = OnToWaveTwo();
    ASSERT_NE(gun, nullptr);
    engine::GameObject& chain = level.object(content::LevelNames::kChain);
    engine::GameObject& cage = level.object(content::LevelNames::kCage);
    auto& stag = *level.object("Stag1").GetComponent<game::PreyAnimal>();
    const glm::vec3 hung = cage.transform().position();
    const glm::vec3 caged = stag.targets[0]->transform().position();
    level.view().transform().LookAt(LevelRun::BodyCentre(chain));
    ASSERT_TRUE(gun->Shoot());
    level.run(4.0);
    EXPECT_FALSE(cage.GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_LT(cage.transform().position().y, hung.y - 0.2f) << "the cage has dropped";
    const glm::quat door = cage.transform().GetChild(1).localRotation;
    EXPECT_GT(glm::degrees(glm::angle(door)), 90.0f) << "the door has swung open";
    EXPECT_GT(glm::distance(stag.targets[0]->transform().position(), caged), 3.0f) << "the stag's way out";
    EXPECT_FALSE(stag.dead());
}

struct Play {
    const char* scene;
    int hubStage;
};

void PrintTo(const Play& p, std::ostream* os) {
    *os << p.scene << " stage " << p.hubStage + 1;
}

class FairHunter : public PlayLevel, public ::testing::WithParamInterface<Play> {};

// Three and a half seconds a kill, sights on the body: every wave of every stage is cleared, the next stage
// is unlocked, and the game had nothing to complain about on the way.
TEST_P(FairHunter, ClearsTheWholeStage) {
    level.start(GetParam().scene, GetParam().hubStage);
    Hunter hunter(3.5);
    const StageResult r = playStage(level, hunter);
    ASSERT_TRUE(r.won) << r.failNote << " after " << r.wavesCleared << " waves, " << r.gameSeconds << " s";
    EXPECT_EQ(r.wavesCleared, 6);
    EXPECT_EQ(level.Flow().lvlCompleteTxt->text.empty(), false);
    // The win screen's figures: every shot the hunter fired and every kill of the stage, its rating saved.
    const auto& stats = *level.Flow().gameObject().GetComponent<game::LevelStats>();
    EXPECT_EQ(stats.shotsFired, hunter.Shots());
    EXPECT_EQ(stats.kills, 20);
    EXPECT_EQ(stats.killsTxt->text, "20");
    EXPECT_EQ(stats.shotsTxt->text, std::to_string(hunter.Shots()));
    EXPECT_EQ(game::SavedKeys::StageStars.Get(GetParam().hubStage + 1, 0), stats.Stars());
    if (GetParam().hubStage == 0) {
        EXPECT_EQ(game::SavedKeys::Stage2UnlockFlag.Get(0), 1);
    } else if (GetParam().hubStage == 1) {
        EXPECT_EQ(game::SavedKeys::Stage3UnlockFlag.Get(0), 1);
    }
    for (const std::string& line : world.log().lines()) {
        EXPECT_NE(line.find("acheived"), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, FairHunter,
                         ::testing::Values(Play{"Level1", 0}, Play{"Level1", 1}, Play{"Level1", 2},
                                           Play{"Level2", 0}, Play{"Level2", 1}, Play{"Level2", 2},
                                           Play{"Level3", 0}, Play{"Level3", 1}, Play{"Level3", 2}));

class SluggishHunter : public PlayLevel, public ::testing::WithParamInterface<Play> {};

// Six seconds a kill keeps up with the early waves but not with the crowded last ones.
TEST_P(SluggishHunter, FallsBehindInTheLaterWaves) {
    level.start(GetParam().scene, GetParam().hubStage);
    Hunter hunter(6.0);
    const StageResult r = playStage(level, hunter);
    EXPECT_TRUE(r.failed);
    EXPECT_GE(r.wavesCleared, 3);
    EXPECT_NE(r.failNote.find(" Killed the "), std::string::npos) << r.failNote;
}

INSTANTIATE_TEST_SUITE_P(Levels, SluggishHunter,
                         ::testing::Values(Play{"Level1", 0}, Play{"Level2", 1}, Play{"Level3", 2}));

} // namespace
} // namespace hg::test
