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
    kit::Gun& rifleInHand() {
        for (int i = 0; i < 60 * 20 && !level.gunInHand(); ++i) {
            world.step(1);
        }
        kit::Gun* gun = level.gunInHand();
        EXPECT_NE(gun, nullptr);
        return *gun;
    }
    // Times a clip of that name started (on `source`, when given) since the record was last cleared.
    int heard(const std::string& clip, const std::string& source = "") {
        int n = 0;
        for (const auto& p : world.service<engine::AudioSystem>().played()) {
            n += p.clip == clip && (source.empty() || p.source == source) ? 1 : 0;
        }
        return n;
    }
    void clear() { world.service<engine::AudioSystem>().clearPlayed(); }
    // The loudest sample of the next 20 ms of what the player hears.
    float mixedPeak() {
        std::vector<float> out(2 * 882);
        world.service<engine::AudioSystem>().mix(out.data(), 882, 2, 44100);
        float p = 0.0f;
        for (float x : out) {
            p = std::max(p, std::abs(x));
        }
        return p;
    }
    void runUntilHeard(const std::string& clip, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && heard(clip) == 0; ++i) {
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
    kit::Gun& gun = rifleInHand();
    ASSERT_TRUE(level.gunInHand());
    clear();

    level.object(LevelNames::kScopeButton).GetComponent<engine::Button>()->onClick.Invoke();
    world.step(2);
    EXPECT_EQ(heard("scopeOpen"), 1);
    auto& slider = *level.object(LevelNames::kZoomSlider).GetComponent<engine::Scrollbar>();
    for (float v : {0.25f, 0.5f, 0.5f, 1.0f}) {
        slider.setValue(v);
        world.step(2);
    }
    EXPECT_EQ(heard("sliderTick"), 3) << "one tick per stop the slider lands on, none when it stays put";
    level.object(LevelNames::kScopeButton).GetComponent<engine::Button>()->onClick.Invoke();
    world.step(2);
    EXPECT_EQ(heard("scopeClose"), 1);
    slider.setValue(0.0f);
    world.step(2);
    EXPECT_EQ(heard("sliderTick"), 3) << "the slider is quiet with the scope down";

    // Straight down from the helicopter: the ground.
    level.view().transform().LookAt(level.view().transform().position() + glm::vec3(0.1f, -1.0f, 0.1f));
    world.step(1);
    ASSERT_FALSE(gun.lastTarget);
    ASSERT_TRUE(gun.Shoot());
    EXPECT_EQ(heard("rifleShot"), 1);
    level.run(1.0);
    EXPECT_EQ(heard("groundHit"), 1);

    engine::GameObject& wolf = level.object("STANDARD_WOLF1");
    runUntilHeard("alertBeep0", 30.0);
    EXPECT_EQ(heard("alertBeep0"), 1) << "the wolf's charge is announced";
    ASSERT_FALSE(level.failed());

    for (int i = 0; i < 30; ++i) {
        level.view().transform().LookAt(LevelRun::bodyCentre(wolf));
        world.step(1);
    }
    ASSERT_TRUE(gun.lastTarget);
    ASSERT_TRUE(gun.Shoot());
    EXPECT_EQ(heard("rifleShot"), 2);
    runUntilHeard("maleCry", 15.0);
    EXPECT_EQ(heard("maleCry"), 1);
    EXPECT_EQ(heard("bulletImpact"), 1) << "the filmed bullet is heard striking";
    EXPECT_EQ(heard("bodyFall", "STANDARD_WOLF1"), 1) << "the body drops on the wolf's own source";

    for (int i = 0; i < 60 * 15 && level.flow().currWave == 1; ++i) {
        world.step(1);
    }
    ASSERT_EQ(level.flow().currWave, 2);
    EXPECT_EQ(heard("waveCleared"), 1);
    level.run(4.0);
    EXPECT_GE(heard("theme1", "Music"), 1) << "wave 2 plays the playlist's next tune";
}

// A shot into a tame animal: the bullet's hit, its cry, and the failed level's lament.
TEST_F(LevelSounds, ATameAnimalShotIsHitAndCriesOut) {
    level.start("Level1", 0);
    kit::Gun& gun = rifleInHand();
    engine::GameObject& goat = level.object("Goat1");
    clear();
    level.view().transform().LookAt(LevelRun::bodyCentre(goat));
    world.step(1);
    level.view().transform().LookAt(LevelRun::bodyCentre(goat));
    ASSERT_TRUE(gun.Shoot());
    level.run(2.0);
    ASSERT_TRUE(goat.GetComponent<game::PreyAnimal>()->dead());
    EXPECT_EQ(heard("bulletImpact"), 1);
    EXPECT_EQ(heard("femaleCry"), 1);
    EXPECT_EQ(heard("groundHit"), 0);
    for (int i = 0; i < 60 * 10 && !level.failed(); ++i) {
        world.step(1);
    }
    ASSERT_TRUE(level.failed());
    EXPECT_EQ(heard("levelFailed"), 1) << "the fail screen comes with its lament";
}

// The settings' sound switch, as saved from the menu, reaches the level: with sound off the rifle's shot on
// its own source is silent, as is every other effect, while the music plays; with sound on both are heard.
class LevelSoundSwitch : public LevelSounds, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelSoundSwitch, TheRifleFollowsTheSwitchAndTheMusicPlaysOn) {
    const bool soundOn = GetParam();
    game::SavedKeys::SoundStatus.Set(soundOn ? 0 : 1);
    level.start("Level1", 0);
    kit::Gun& gun = rifleInHand();
    level.view().transform().LookAt(level.view().transform().position() + glm::vec3(0.1f, -1.0f, 0.1f));
    world.step(1);
    clear();
    ASSERT_TRUE(gun.Shoot());
    ASSERT_EQ(heard("rifleShot"), 1);
    const engine::PlayRecord& shot = world.service<engine::AudioSystem>().played().back();
    EXPECT_EQ(shot.group, engine::AudioGroup::Effects);

    engine::AudioSource& music = *game::hub().ref_soundController->ref_AudioSourceBG;
    ASSERT_TRUE(music.isPlaying());
    EXPECT_GT(mixedPeak(), 0.0f) << "the music is heard";
    music.Stop();
    ASSERT_TRUE(gun.gameObject().GetComponent<engine::AudioSource>()->isPlaying()) << "the shot still rings";
    EXPECT_EQ(mixedPeak() > 0.0f, soundOn) << "the rifle's shot";
}

INSTANTIATE_TEST_SUITE_P(Level, LevelSoundSwitch, ::testing::Bool(),
                         [](const auto& i) { return std::string(i.param ? "SoundOn" : "SoundOff"); });

} // namespace
} // namespace hg::test
