// A level directed by GameManagerScript has no LevelManager2: the kill dispatch, the tame animals' deaths
// and the helicopter rig find the classic director instead, and say so in the log.
#include "game/animals/AnimalScene.h"
#include "game/level/DirectorFixture.h"

#include "engine/core/GameObject.h"
#include "game/core/GameController.h"
#include "game/level/GameManagerScript.h"
#include "game/level/LevelManager2.h"
#include "game/shooting/DestroyTarget.h"
#include "game/shooting/MyCameraRotation.h"
#include "kit/Gun.h"
#include "kit/HitReceiver.h"

namespace hg::test {
namespace {

// The level comes from DirectorFixture; each test adds the animals it needs after the level has
// started.
class ClassicBindings : public DirectorFixture {
protected:
    // A wolf with the hit receiver a shot lands on, stalking a far goat.
    kit::HitReceiver& WolfReceiver() {
        engine::GameObject& goat =
            *makePrey(world, preyMember(game::prey::Goat), {.at = {0, 0, 80}, .route = {}}).obj;
        // Entry 2 of the table is the wolf, the name that the expected log lines carry. Goat and
        // wolf start 80 units apart.
        PredatorObjects wolf = makePredator(world, kPredatorMembers[2], goat, {.at = {0, 0, 0}});
        return wolf.obj->AddComponent<kit::HitReceiver>();
    }
};

// Wave 1 of the fixture needs a single kill. The dispatch only raises the count; the director
// moves on to wave 2 in its next frame, hence the step between the two checks.
TEST_F(ClassicBindings, TheKillDispatchCountsForTheDirectorAndTheWaveClears) {
    StartLevel(0);
    UntilPlay();
    kit::HitReceiver& wolf = WolfReceiver();
    // The precondition of the fallback: with a live LevelManager2 the kill would not have to go to
    // the classic director.
    ASSERT_FALSE(Hub().ref_LevelManager2.Alive());
    game::DestroyTarget::Dispatch(wolf);
    EXPECT_TRUE(wolf.gameObject().GetComponent<game::PredatorAnimal>()->dead());
    EXPECT_EQ(lvl.director->kills, 1);
    EXPECT_TRUE(world.log().contains("no LevelManager2, 'Wolf' counts for the GameManagerScript"));
    world.step(1);
    EXPECT_EQ(lvl.director->currWave, 2);
}

TEST_F(ClassicBindings, WithNeitherDirectorTheKillIsOnlyLogged) {
    StartLevel(0);
    kit::HitReceiver& wolf = WolfReceiver();
    // The director object and its script stay alive; losing the tag alone is enough for the
    // dispatch not to find it, so its count stays 0.
    lvl.director->gameObject().tag = "Untagged";
    game::DestroyTarget::Dispatch(wolf);
    EXPECT_EQ(lvl.director->kills, 0);
    EXPECT_TRUE(world.log().contains("'Wolf' was killed with no level to count it"));
}

// The death clip lasts 0.5 seconds: after 0.4 the game still runs, and after 0.6 it is over.
TEST_F(ClassicBindings, ATameAnimalsDeathEndsTheGameWhenItsDeathClipHasRun) {
    StartLevel(0);
    UntilPlay();
    PreyObjects stag = makePrey(world, preyMember(game::prey::Stag), {.route = {}, .dieLength = 0.5f});
    stag.prey->Hit("Wolf Killed the Stag");
    run(0.4);
    EXPECT_FALSE(lvl.director->IsGameOver());
    run(0.2);
    EXPECT_TRUE(lvl.director->IsGameOver());
    EXPECT_TRUE(
        world.log().contains("StagScript on 'Stag': no LevelManager2, the GameManagerScript's game is over"));
    // The dialog is drawn by a frame that begins with the game already over.
    world.step(1);
    ASSERT_FALSE(Drawn().empty());
    EXPECT_EQ(Drawn().front().texture, lvl.director->texGameOverBox);
}

TEST_F(ClassicBindings, TheHelicopterFliesToTheDirectorsWaveAndHandsTheRifleBack) {
    StartLevel(0);
    UntilPlay();
    clearWave();
    ASSERT_EQ(lvl.director->currWave, 2);
    // Put away by hand, so that finding it active at the end shows that the arrival handed it
    // back.
    lvl.gun->setActive(false);
    // The frame limit ends the loop if the helicopter never arrives; the log check below then
    // fails instead of the test hanging.
    for (int i = 0; i < 2000 && !lvl.rig->positionAcheived; ++i) {
        world.step(1);
    }
    EXPECT_TRUE(world.log().contains("position2 acheived"));
    EXPECT_TRUE(world.log().contains("MyCameraRotation on 'HeliPlayer': no LevelManager2, flying to the "
                                     "GameManagerScript's wave"));
    EXPECT_TRUE(lvl.gun->active);
    EXPECT_GT(lvl.heliPlayer->transform().position().x, 0.0f) << "on the centre's +x side";
}

// The rig has a target and is marked as not yet arrived, so the missing director is what keeps it
// in place. The position is compared exactly, as even a small drift over the 30 frames would be
// wrong.
TEST(ClassicBindingsAlone, ARigWithNoDirectorAtAllStaysWhereItIs) {
    TestWorld world;
    auto& centre = world.CreateGameObject("Centre");
    auto& heli = world.CreateGameObject("HeliPlayer");
    heli.transform().SetPosition({0, 20, -40});
    auto& rig = heli.AddComponent<game::MyCameraRotation>();
    rig.target = centre;
    rig.positionAcheived = false;
    world.step(30);
    EXPECT_EQ(heli.transform().position(), glm::vec3(0, 20, -40));
    EXPECT_TRUE(world.log().contains("no LevelManager2, and no director: staying put"));
}

} // namespace
} // namespace hg::test
