// What the player hears in a level, through the audio layer: each event of a hunt starts its own sound.
#include "game/content/LevelRun.h"

#include "content/levels/LevelNames.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scrollbar.h"
#include "game/animals/PredatorAnimal.h"
#include "game/animals/PreyAnimal.h"
#include "game/core/GameController.h"
#include "game/core/SavedKeys.h"
#include "game/core/SoundController.h"
#include "game/level/LevelManager2.h"
#include "kit/Gun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace hg::test {
namespace {

using content::LevelNames;

class LevelSounds : public ::testing::Test {
protected:
    kit::Gun& RifleInHand() {
        for (int i = 0; i < 60 * 20 && !level.GunInHand(); ++i) {
            world.step(1);
        }
        kit::Gun* gun = level.GunInHand();
        EXPECT_NE(gun, nullptr);
        return *gun;
    }
    // Times a clip of that name started (on `source`, when given) since the record was last cleared.
    int Heard(const std::string& clip, const std::string& source = "") {
        int n = 0;
        for (const auto& p : world.service<engine::AudioSystem>().Played()) {
            n += p.clip == clip && (source.empty() || p.source == source) ? 1 : 0;
        }
        return n;
    }
    void Clear() { world.service<engine::AudioSystem>().ClearPlayed(); }
    // The loudest sample of the next 20 ms of what the player hears.
    float MixedPeak() {
        std::vector<float> out(2 * 882);
        world.service<engine::AudioSystem>().Mix(out.data(), 882, 2, 44100);
        float p = 0.0f;
        for (float x : out) {
            p = std::max(p, std::abs(x));
        }
        return p;
    }
    void RunUntilHeard(const std::string& clip, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && Heard(clip) == 0; ++i) {
            world.step(1);
        }
    }

    TestWorld world{LevelRun::kStep};
    LevelRun level{world};
};

// The first wave played through: the scope up, zoomed stop by stop and down again, a miss into the ground,
// the wolf's charge, the killing shot and the next wave's tune.
TEST_F(LevelSounds, EveryMomentOfAHuntIsHeard) {
    level.start("Level1", 0);
    kit::Gun& gun = RifleInHand();
    ASSERT_TRUE(level.GunInHand());
    Clear();

    level.object(LevelNames::kScopeButton).GetComponent<engine::Button>()->onClick.Invoke();
    world.step(2);
    EXPECT_EQ(Heard("scopeOpen"), 1);
    auto& slider = *level.object(LevelNames::kZoomSlider).GetComponent<engine::Scrollbar>();
    for (float v : {0.25f, 0.5f, 0.5f, 1.0f}) {
        slider.SetValue(v);
        world.step(2);
    }
    EXPECT_EQ(Heard("sliderTick"), 3) << "one tick per stop the slider lands on, none when it stays put";
    level.object(LevelNames::kScopeButton).GetComponent<engine::Button>()->onClick.Invoke();
    world.step(2);
    EXPECT_EQ(Heard("scopeClose"), 1);
    slider.SetValue(0.0f);
    world.step(2);
    EXPECT_EQ(Heard("sliderTick"), 3) << "the slider is quiet with the scope down";

    // Straight down from the helicopter: the ground.
    level.view().transform().LookAt(level.view().transform().position() + glm::vec3(0.1f, -1.0f, 0.1f));
    world.step(1);
    ASSERT_FALSE(gun.lastTarget);
    ASSERT_TRUE(gun.Shoot());
    EXPECT_EQ(Heard("rifleShot"), 1);
    level.run(1.0);
    EXPECT_EQ(Heard("groundHit"), 1);

    engine::GameObject& wolf = level.object("STANDARD_WOLF1");
    RunUntilHeard("alertBeep0", 30.0);
    EXPECT_EQ(Heard("alertBeep0"), 1) << "the wolf's charge is announced";
    ASSERT_FALSE(level.Failed());

    for (int i = 0; i < 30; ++i) {
        level.view().transform().LookAt(LevelRun::BodyCentre(wolf));
        world.step(1);
    }
    ASSERT_TRUE(gun.lastTarget);
    ASSERT_TRUE(gun.Shoot());
    EXPECT_EQ(Heard("rifleShot"), 2);
    RunUntilHeard("maleCry", 15.0);
    EXPECT_EQ(Heard("maleCry"), 1);
    EXPECT_EQ(Heard("bulletImpact"), 1) << "the filmed bullet is heard striking";
    EXPECT_EQ(Heard("bodyFall", "STANDARD_WOLF1"), 1) << "the body drops on the wolf's own source";

    for (int i = 0; i < 60 * 15 && level.Flow().currWave == 1; ++i) {
        world.step(1);
    }
    ASSERT_EQ(level.Flow().currWave, 2);
    EXPECT_EQ(Heard("waveCleared"), 1);
    level.run(4.0);
    EXPECT_GE(Heard("theme1", "Music"), 1) << "wave 2 plays the playlist's next tune";
}

// A shot into a tame animal: the bullet's hit, its cry, and the failed level's lament.
TEST_F(LevelSounds, ATameAnimalShotIsHitAndCriesOut) {
    level.start("Level1", 0);
    kit::Gun& gun = RifleInHand();
    engine::GameObject& goat = level.object("Goat1");
    Clear();
    level.view().transform().LookAt(LevelRun::BodyCentre(goat));
    world.step(1);
    level.view().transform().LookAt(LevelRun::BodyCentre(goat));
    ASSERT_TRUE(gun.Shoot());
    level.run(2.0);
    ASSERT_TRUE(goat.GetComponent<game::PreyAnimal>()->dead());
    EXPECT_EQ(Heard("bulletImpact"), 1);
    EXPECT_EQ(Heard("femaleCry"), 1);
    EXPECT_EQ(Heard("groundHit"), 0);
    for (int i = 0; i < 60 * 10 && !level.Failed(); ++i) {
        world.step(1);
    }
    ASSERT_TRUE(level.Failed());
    EXPECT_EQ(Heard("levelFailed"), 1) << "the fail screen comes with its lament";
}

// The settings' sound switch, as saved from the menu, reaches the level: with sound off the rifle's shot on
// its own source is silent, as is every other effect, while the music plays; with sound on both are heard.
class LevelSoundSwitch : public LevelSounds, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelSoundSwitch, TheRifleFollowsTheSwitchAndTheMusicPlaysOn) {
    const bool soundOn = GetParam();
    game::SavedKeys::SoundStatus.Set(soundOn ? 0 : 1);
    level.start("Level1", 0);
    kit::Gun& gun = RifleInHand();
    level.view().transform().LookAt(level.view().transform().position() + glm::vec3(0.1f, -1.0f, 0.1f));
    world.step(1);
    Clear();
    ASSERT_TRUE(gun.Shoot());
    ASSERT_EQ(Heard("rifleShot"), 1);
    const engine::PlayRecord& shot = world.service<engine::AudioSystem>().Played().back();
    EXPECT_EQ(shot.group, engine::AudioGroup::Effects);

    engine::AudioSource& music = *game::hub().ref_soundController->ref_AudioSourceBG;
    ASSERT_TRUE(music.isPlaying());
    EXPECT_GT(MixedPeak(), 0.0f) << "the music is heard";
    music.Stop();
    ASSERT_TRUE(gun.gameObject().GetComponent<engine::AudioSource>()->isPlaying()) << "the shot still rings";
    EXPECT_EQ(MixedPeak() > 0.0f, soundOn) << "the rifle's shot";
}

INSTANTIATE_TEST_SUITE_P(Level, LevelSoundSwitch, ::testing::Bool(),
                         [](const auto& i) { return std::string(i.param ? "SoundOn" : "SoundOff"); });

} // namespace
} // namespace hg::test
