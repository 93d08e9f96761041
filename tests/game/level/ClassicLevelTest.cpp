// A classic level of the real content, played to its end: won by killing each wave's predators as the kill
// dispatch does, lost by leaving a predator to its prey.
#include "support/TestWorld.h"

#include "content/classic/ClassicLevel.h"
#include "content/classic/ClassicLevelArt.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/GuiSystem.h"
#include "game/animals/PredatorAnimal.h"
#include "game/animals/PreyAnimal.h"
#include "game/core/GameController.h"
#include "game/core/SavedKeys.h"
#include "game/level/GameManagerScript.h"
#include "game/shooting/DestroyTarget.h"
#include "kit/HitReceiver.h"

namespace hg::test {
namespace {

using game::GameManagerScript;

// Runs the levels that the content code builds, at 30 frames a second, so a loop limit of 30 * 120
// frames is 120 seconds of game time. The scenes are only registered here and are built when a
// test loads them.
class ClassicLevel : public ::testing::Test {
protected:
    ClassicLevel() {
        world.scenes().SetBuildList({{"Menu", [](engine::World&) {}},
                                     {"Level1", [](engine::World& w) { content::buildClassicLevel(w, 0); }},
                                     {"Level9", [](engine::World& w) { content::buildClassicLevel(w, 9); }}});
    }

    GameManagerScript& start(int hubStage) {
        // The stage is in the hub before the load, so the scene finds it from its first frame on.
        game::Singleton<game::GameController>::Instance().currStage = hubStage;
        world.scenes().LoadScene("Level1");
        world.step(2);
        GameManagerScript* d = GameManagerScript::InScene();
        EXPECT_NE(d, nullptr);
        return *d;
    }
    // Every predator of the waves in play, as the kill dispatch kills them.
    int KillAll() {
        // Returns how many were killed by this call. Predators already dead can still be found in
        // the scene, and skipping them keeps the caller's sum from counting one twice.
        int n = 0;
        for (auto* p : world.FindObjectsOfType<game::PredatorAnimal>()) {
            if (!p->dead()) {
                game::DestroyTarget::Dispatch(*p->gameObject().GetComponent<kit::HitReceiver>());
                ++n;
            }
        }
        return n;
    }
    // Counts starts of the clip by exact name. The tests here never clear the record, so a cue
    // that sounded twice shows up as 2.
    int Heard(const std::string& clip) {
        int n = 0;
        for (const auto& p : world.service<engine::AudioSystem>().Played()) {
            n += p.clip == clip ? 1 : 0;
        }
        return n;
    }
    const std::vector<engine::GuiDrawCommand>& Drawn() {
        return world.service<engine::GuiSystem>().Commands();
    }

    TestWorld world{1.0 / 30.0};
};

TEST_F(ClassicLevel, KillingEveryWavesPredatorsWinsTheStage) {
    // Cleared first, so that the 1 read at the end must have been written by this win.
    game::SavedKeys::Stage2UnlockFlag.Set(0);
    GameManagerScript& d = start(0);
    EXPECT_EQ(d.gameObject().tag, content::ClassicLevelNames::kDirectorTag);
    int killed = 0;
    // The limit keeps a level that never completes from looping for ever; the assertion after the
    // loop then reports it.
    for (int frame = 0; frame < 30 * 120 && !d.LevelComplete(); ++frame) {
        // Shot once the intro has handed over, as the rifle is only in hand then.
        if (!d.isViewMode) {
            killed += KillAll();
        }
        world.step(1);
        ASSERT_FALSE(d.IsGameOver());
    }
    ASSERT_TRUE(d.LevelComplete());
    EXPECT_TRUE(world.Find(content::ClassicLevelNames::kOrbitCamera)) << "the orbit view behind the dialog";
    // One term for each of the six waves, 20 predators in all.
    EXPECT_EQ(killed, 1 + 2 + 2 + 4 + 5 + 6);
    // The wave number has moved one past the last wave, 6, when the level is complete.
    EXPECT_EQ(d.currWave, 7);
    EXPECT_EQ(game::SavedKeys::Stage2UnlockFlag.Get(0), 1);
    // The last wave sounds its own cue as well, before or beside the single one for the level.
    EXPECT_EQ(Heard("waveCleared"), 6);
    EXPECT_EQ(Heard("levelWon"), 1);
    world.step(1);
    // The level-complete dialog with its painted background and the skin's buttons.
    ASSERT_EQ(Drawn().size(), 3u);
    EXPECT_EQ(Drawn()[0].texture, d.texLevelCompleteBox);
    ASSERT_NE(Drawn()[1].texture, nullptr);
    EXPECT_EQ(Drawn()[1].styleName, "btnRetry");
    EXPECT_EQ(Drawn()[2].styleName, "btnMenu");
}

// Nothing is shot here, so a first-wave wolf gets to its goat and currWave stays at 1.
TEST_F(ClassicLevel, APredatorReachingItsPreyEndsTheGameAndTheDialogSaysSo) {
    GameManagerScript& d = start(0);
    // The orbit camera cannot be found while the level is played; it can once the game is over, as
    // checked after the loop.
    EXPECT_FALSE(world.Find(content::ClassicLevelNames::kOrbitCamera));
    for (int frame = 0; frame < 30 * 40 && !d.IsGameOver(); ++frame) {
        world.step(1);
    }
    ASSERT_TRUE(d.IsGameOver());
    EXPECT_TRUE(world.Find(content::ClassicLevelNames::kOrbitCamera));
    EXPECT_FALSE(d.LevelComplete());
    EXPECT_EQ(d.currWave, 1);
    EXPECT_TRUE(world.log().contains("Wolf Killed the Goat"));
    EXPECT_EQ(Heard("levelFailed"), 1);
    world.step(1);
    ASSERT_FALSE(Drawn().empty());
    EXPECT_EQ(Drawn().front().texture, d.texGameOverBox);
    // Searched by kind and text, so the label's place among the dialog's commands does not matter.
    // The result points into the frame's command list, so it is read before any further step.
    const auto said = std::find_if(Drawn().begin(), Drawn().end(), [](const engine::GuiDrawCommand& c) {
        return c.kind == engine::GuiDrawCommand::Kind::Label && c.text == "Wolf Killed the Goat";
    });
    ASSERT_NE(said, Drawn().end()) << "the game-over dialog tells why";
    EXPECT_EQ(said->styleName, "gameOverNote");
}

TEST_F(ClassicLevel, ALandscapeOutsideTheThreeIsLoggedAndBuildsTheFirst) {
    world.scenes().LoadScene("Level9");
    world.step(2);
    EXPECT_TRUE(world.log().contains("Classic level: there is no landscape 9; building landscape 0"));
    ASSERT_NE(GameManagerScript::InScene(), nullptr);
    // An object that landscape 0 builds, which shows that the level was really built and not just
    // logged.
    EXPECT_NE(world.Find("stage1Wave1"), nullptr);
}

TEST(ClassicLevelSkin, HasEveryStyleTheDirectorDrawsWithPaintedButtons) {
    const engine::GUISkinRef skin = content::makeClassicLevelSkin();
    ASSERT_FALSE(skin->customStyles.empty());
    // Position matters here as well as the name: a style put in front of this one would change how
    // the kill text looks.
    EXPECT_EQ(skin->customStyles.front().name, "killText") << "the kill label takes the first custom style";
    EXPECT_NE(skin->FindStyle("stageText"), nullptr);
    for (const char* name : {"btnResume", "btnMenu", "btnSoundOn", "btnSoundOff", "btnRetry", "btnPause"}) {
        const engine::GUIStyle* style = skin->FindStyle(name);
        // Asserted, since the loop below reads through the pointer.
        ASSERT_NE(style, nullptr) << name;
        for (const auto* state : {&style->normal, &style->hover, &style->active}) {
            ASSERT_NE(state->background, nullptr) << name;
            EXPECT_TRUE(state->background->Valid()) << name;
        }
        // Compares which texture is used, not its pixels: the pressed state must have a texture of
        // its own.
        EXPECT_NE(style->normal.background, style->active.background) << name << " looks pressed";
    }
    for (auto dialog : {content::ClassicDialog::Paused, content::ClassicDialog::GameOver,
                        content::ClassicDialog::LevelComplete}) {
        const engine::TextureRef box = content::makeClassicDialogBox(dialog);
        // Multiplied across, so that no integer division can round a wrong ratio into a match:
        // 1280 by 720 gives 11520 on both sides.
        ASSERT_TRUE(box && box->Valid());
        // 16:9, as the director stretches it over the screen's width.
        EXPECT_EQ(box->width * 9, box->height * 16);
    }
}

} // namespace
} // namespace hg::test
