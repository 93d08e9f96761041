/*
 * Checks what a detection step does to the rifle's stored target, and how the detector's switch
 * affects it. A table of scenes drives one parameterised test: it plants an earlier find, places
 * the scene, runs a single step by hand and compares the gun's flag, object and hit point with the
 * expected outcome. Two further tests let the world's frames drive the detector, once with the
 * switch turned off after a find and once with it left on.
 */
#include "game/shooting/lastbullet/LastBulletScene.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/SavedKeys.h"
#include "game/shooting/AR_BulletController.h"
#include "game/shooting/TargetDetector.h"
#include "kit/Gun.h"

#include <glm/geometric.hpp>

#include <functional>
#include <ostream>

namespace hg::test {
namespace {

using engine::GameObject;

// What one detection step leaves in the rifle.
enum class Outcome { Cleared, Kept, Stored };

// The placing function runs after the earlier find is planted and just before the step. The name
// becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct DetectCase {
    const char* name;
    std::function<void(LastBulletScene&)> place;
    Outcome outcome;
};

// GoogleTest finds this by argument lookup and prints the case name in messages instead of the raw
// bytes of the struct.
void PrintTo(const DetectCase& c, std::ostream* os) {
    *os << c.name;
}

// Hitting something unfit clears the find, while hitting nothing keeps it. Where an unfit object
// stands at 10, a wolf waits at 20: a ray that went on past the first hit would store the wolf and
// fail the case. The wolf at 2100 has its near face at 2099, beyond the ray's reach, so it counts
// as nothing hit.
const DetectCase kDetectCases[] = {
    {"PlayerTagInFrontOfAWolf",
     [](LastBulletScene& s) {
         s.AddTarget("Hunter", "Player", 10.0f);
         s.AddTarget("Wolf", "Wolf", 20.0f);
     },
     Outcome::Cleared},
    {"TheRifleItself",
     [](LastBulletScene& s) {
         GameObject& rifle = s.rifle();
         // A collider's center is in the rifle's local space, so the world point 10 ahead is
         // converted; the rifle itself does not move.
         rifle.AddComponent<engine::BoxCollider>().center =
             rifle.transform().InverseTransformPoint(s.Ahead(10));
         // With a receiver and its action flag present, being the rifle is the only reason left to
         // refuse this hit.
         rifle.AddComponent<RecordingReceiver>().hasAction = true;
         s.AddTarget("Wolf", "Wolf", 20.0f);
     },
     Outcome::Cleared},
    {"GroundWithoutReceiver",
     [](LastBulletScene& s) {
         s.AddGround(10.0f);
         s.AddTarget("Wolf", "Wolf", 20.0f);
     },
     Outcome::Cleared},
    {"ReceiverWithoutAction", [](LastBulletScene& s) { s.AddTarget("Wolf", "Wolf", 20.0f, false); },
     Outcome::Cleared},
    {"DisabledReceiver",
     [](LastBulletScene& s) { s.ReceiverOf(s.AddTarget("Wolf", "Wolf", 20.0f)).SetEnabled(false); },
     Outcome::Cleared},
    // Tame animals carry the action flag so that a regular shot fails the level; the last bullet passes
    // them over.
    {"TameGoat", [](LastBulletScene& s) { s.AddTarget("Goat", "Goat", 20.0f); }, Outcome::Cleared},
    {"TameStag", [](LastBulletScene& s) { s.AddTarget("Stag", "Stag", 20.0f); }, Outcome::Cleared},
    {"TameSheep", [](LastBulletScene& s) { s.AddTarget("Sheep", "Sheep", 20.0f); }, Outcome::Cleared},
    {"TameCow", [](LastBulletScene& s) { s.AddTarget("cow", "cow", 20.0f); }, Outcome::Cleared},
    {"TameZebra", [](LastBulletScene& s) { s.AddTarget("zebra", "zebra", 20.0f); }, Outcome::Cleared},
    {"BodyPartOfATameAnimal",
     [](LastBulletScene& s) {
         GameObject& goat = s.AddGoat(20.0f);
         // "Head" is not a tame tag itself, so the refusal has to come from the goat it hangs
         // under.
         s.AddTarget("Head", "Head", 10.0f, true, &goat);
     },
     Outcome::Cleared},
    {"Sky", [](LastBulletScene&) {}, Outcome::Kept},
    {"WolfBeyondTheRay", [](LastBulletScene& s) { s.AddTarget("Wolf", "Wolf", 2100.0f); }, Outcome::Kept},
    {"Wolf", [](LastBulletScene& s) { s.AddTarget("Wolf", "Wolf", 20.0f); }, Outcome::Stored},
    {"WolfBehindAStag",
     [](LastBulletScene& s) {
         s.AddTarget("Stag", "Stag", 10.0f);
         s.AddTarget("Wolf", "Wolf", 20.0f);
     },
     Outcome::Cleared},
};

class DetectorStep : public LastBulletScene, public ::testing::WithParamInterface<DetectCase> {};

TEST_P(DetectorStep, LeavesTheRiflesTargetAsItsRuleSays) {
    StartInHands();
    game::SavedKeys::gun_Selected.Set(1);
    // The direct call below does not depend on the switch: the Wolf case still expects a stored
    // target.
    lvl.detector->isEnableLastBullet = false; // one step, by hand
    GameObject& earlier = world.CreateGameObject("EarlierTarget");
    kit::Gun& gun = *lvl.gun;
    // A planted find makes the outcomes distinguishable; with an empty gun, Cleared and Kept would
    // look alike. The point (9, 9, 9) is off the view axis, so no hit could produce it.
    gun.lastTarget = true;
    gun.targetObject = earlier;
    gun.targetHit.point = glm::vec3(9.0f);
    GetParam().place(*this);

    lvl.detector->FirstDetectTarget();

    switch (GetParam().outcome) {
    case Outcome::Cleared:
        EXPECT_FALSE(gun.lastTarget);
        // Clearing drops only the flag. The old object stays in place, so targetObject means
        // nothing unless lastTarget is set.
        EXPECT_EQ(gun.targetObject.get(), &earlier);
        break;
    case Outcome::Kept:
        EXPECT_TRUE(gun.lastTarget);
        EXPECT_EQ(gun.targetObject.get(), &earlier);
        EXPECT_EQ(gun.targetHit.point, glm::vec3(9.0f));
        break;
    case Outcome::Stored: {
        GameObject* wolf = world.Find("Wolf");
        ASSERT_NE(wolf, nullptr);
        EXPECT_TRUE(gun.lastTarget);
        EXPECT_EQ(gun.targetObject.get(), wolf);
        // The 2 m box is centred at 20, so the ray meets it at 19.
        EXPECT_NEAR(glm::distance(gun.targetHit.point, Ahead(19.0f)), 0.0f, 1e-3f);
        EXPECT_EQ(gun.targetHit.collider->gameObject().name, "Wolf");
        // The figure of the saved weapon faces the point; the other stays as it was.
        const glm::vec3 toPoint = glm::normalize(gun.targetHit.point - figures[1]->transform().position());
        // A dot product above 0.9999 allows an error of about 0.8 degrees. The figure is turned
        // while still inactive, before any shot.
        EXPECT_GT(glm::dot(figures[1]->transform().Forward(), toPoint), 0.9999f);
        EXPECT_EQ(figures[0]->transform().Forward(), glm::vec3(0, 0, 1));
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Aims, DetectorStep, ::testing::ValuesIn(kDetectCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Switched off, the detector leaves an earlier find alone, and the rifle still spends its last bullet on it.
TEST_F(LastBulletScene, SwitchedOffDetectorKeepsAnEarlierFindForTheNextShot) {
    StartInHands();
    GameObject& wolf = AddTarget("Wolf", "Wolf", 20.0f);
    world.step(1);
    ASSERT_TRUE(lvl.gun->lastTarget);

    // The switch goes off before the scene changes; otherwise the ground box, with its face at 9,
    // would clear the find on the next frame.
    lvl.detector->isEnableLastBullet = false;
    wolf.SetActive(false);
    AddGround(10.0f);
    world.step(5);
    EXPECT_TRUE(lvl.gun->lastTarget);
    // Shoot is called directly because AimAndFire would turn the switch back on and detect again,
    // losing the earlier find.
    lvl.gun->Shoot();
    ASSERT_NE(LastBullet(), nullptr);
    EXPECT_EQ(LastBullet()->enemy.get(), &wolf);
}

TEST_F(LastBulletScene, SwitchedOnDetectorLooksEveryFrame) {
    StartInHands();
    AddTarget("Wolf", "Wolf", 20.0f);
    world.step(1);
    ASSERT_TRUE(lvl.gun->lastTarget);
    // The wolf stays where it was and the ground now covers it, so the flag can drop only if this
    // frame looked again.
    AddGround(10.0f);
    world.step(1);
    EXPECT_FALSE(lvl.gun->lastTarget);
}

} // namespace
} // namespace hg::test
