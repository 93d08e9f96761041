/*
 * Drives the sound controller through a small scene and checks it in two ways: by the names of the
 * clips that were started, and by the loudest sample of the mix that would be heard. The two
 * differ when sound is off, since an effect can start and still be silent. The fixture registers
 * the scenes in SetUp, but the pointers in s are filled only when a scene loads, so saved settings
 * go in before start() and objects are used after it. The later tests build their own worlds, to
 * vary the clip lists or to reopen a saved file.
 */
#include "game/core/SoundScene.h"

#include "engine/prefs/PrefsService.h"
#include "game/core/GameController.h"
#include "game/core/SavedKeys.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace hg::test {
namespace {

using game::SavedKeys;

struct SoundFixture : ::testing::Test {
    TestWorld world;
    SoundObjects s;
    void SetUp() override { addSoundScenes(world, s); }
    void start() {
        load(world, "Sounds");
        // Drops what the load itself started, so that a test's list holds only the clips it asked
        // for.
        world.service<engine::AudioSystem>().ClearPlayed();
    }
    // The loudest sample of the next 10 ms of the mix.
    float HeardPeak() {
        // 441 samples of one channel at 44100 a second make the 10 ms, over two cycles of the 220
        // Hz theme, so the tone's peak falls inside.
        std::vector<float> out(441);
        world.service<engine::AudioSystem>().Mix(out.data(), 441, 1, 44100);
        float p = 0.0f;
        for (float x : out) {
            p = std::max(p, std::abs(x));
        }
        return p;
    }
};

// Sound off is silence for every effect, the controller's and those on their own sources (the rifle's shot,
// an animal's call), while the music plays on; they still start, so that turning sound on mid-way is heard.
TEST_F(SoundFixture, SoundOffSilencesEveryEffectButTheMusic) {
    // A stored status of 1 means off and 0 means on.
    SavedKeys::SoundStatus.Set(1);
    start();
    auto& rifle = world.CreateGameObject("Rifle").AddComponent<engine::AudioSource>();
    rifle.clip = engine::AudioClip::Tone("shot", 1000, 1);
    s.sound->BtnSound();
    s.sound->PlayMetalSound();
    s.sound->PlayCageFallingSound();
    s.sound->PlayMaleDeathSound();
    s.sound->PlayFemaleDeathSound();
    s.sound->RewardSound();
    s.sound->PlayEnemyAlertSound();
    rifle.Play();
    // No "click" in the list: the button sound is not even started while sound is off, unlike the
    // other effects.
    EXPECT_EQ(played(world),
              (std::vector<std::string>{"metal", "cage", "male", "female", "reward", "alert0", "shot"}));
    // The theme plays at volume 0.5, so its peak lies just above this bound.
    EXPECT_GT(HeardPeak(), 0.4f) << "the music";
    // The music would hide whether the effects are silent, so it stops before the exact check for
    // 0.
    s.music->Stop();
    EXPECT_EQ(HeardPeak(), 0.0f) << "no effect is heard";

    // The setter plays the click itself, which is why one is counted without a call to BtnSound.
    s.constants->SetSoundStatus(0);
    EXPECT_EQ(playedCount(world, "click"), 1);
    EXPECT_GT(HeardPeak(), 0.9f) << "the effects still playing are heard again";
    // The shot's long tone would pass the next check on its own.
    rifle.Stop();
    s.sound->PlayMaleDeathSound();
    EXPECT_GT(HeardPeak(), 0.9f) << "a new effect is heard";
}

// The click answers turning sound on and is heard; turning sound off is silent.
TEST_F(SoundFixture, TheClickIsHeardOnlyWhenSoundIsTurnedOn) {
    start();
    s.music->Stop();
    s.constants->SetSoundStatus(1);
    EXPECT_EQ(playedCount(world, "click"), 0);
    EXPECT_EQ(HeardPeak(), 0.0f);
    s.constants->SetSoundStatus(0);
    EXPECT_EQ(playedCount(world, "click"), 1);
    EXPECT_GT(HeardPeak(), 0.9f);
}

TEST_F(SoundFixture, ClickIsSkippedWithoutSettings) {
    start();
    world.Destroy(s.constants->gameObject());
    // Lets the destroyed settings object go before the button sound looks for it.
    world.step(1);
    s.sound->BtnSound();
    EXPECT_EQ(playedCount(world, "click"), 0);
}

TEST_F(SoundFixture, MusicOffLeavesTheMusicSourceAlone) {
    start();
    ASSERT_TRUE(s.music->isPlaying());
    SavedKeys::MusicStatus.Set(1); // stored behind the setter's back, so that only the three operations act
    s.sound->Stop_backGroundMusic();
    s.sound->Change_Truck_Music();
    EXPECT_TRUE(s.music->isPlaying());
    EXPECT_EQ(s.music->clip->name(), "theme");
    // The setter, unlike the three operations, does stop the source; Play_backGroundMusic must
    // then not restart it.
    s.constants->SetMusicStatus(1);
    EXPECT_FALSE(s.music->isPlaying());
    s.sound->Play_backGroundMusic();
    EXPECT_FALSE(s.music->isPlaying());
}

// Tracks step on before they play, so three clips give track1, track2, track0; alerts play first
// and then step on, so they begin at alert0. The fourth call shows the wrap.
TEST(SoundRotation, TrackChangesAndAlertsGoRoundTheirLists) {
    struct Case {
        int clips;
        std::vector<std::string> tracks;
        std::vector<std::string> alerts;
    };
    const Case cases[] = {
        {3, {"track1", "track2", "track0", "track1"}, {"alert0", "alert1", "alert2", "alert0"}},
        {1, {"track0", "track0", "track0", "track0"}, {"alert0", "alert0", "alert0", "alert0"}},
        {0, {}, {}},
    };
    for (const auto& c : cases) {
        TestWorld world;
        SoundObjects s;
        addSoundScenes(world, s, c.clips, c.clips);
        load(world, "Sounds");
        std::vector<std::string> tracks;
        for (int i = 0; i < 4; ++i) {
            s.sound->Change_Truck_Music();
            // With an empty list the source keeps its "theme" clip, which is left out here so that
            // the case without clips expects no tracks.
            if (s.music->clip->name() != "theme") {
                tracks.push_back(s.music->clip->name());
            }
        }
        world.service<engine::AudioSystem>().ClearPlayed();
        for (int i = 0; i < 4; ++i) {
            s.sound->PlayEnemyAlertSound();
        }
        EXPECT_EQ(tracks, c.tracks) << c.clips << " clips";
        EXPECT_EQ(played(world), c.alerts) << c.clips << " clips";
    }
}

TEST_F(SoundFixture, SecondControllerGivesWayWhileTheFirstLives) {
    start();
    // Kept only to compare addresses: the object is gone after the second load, and s.sound is
    // rewritten by it.
    auto* first = s.sound;
    auto& extra = world.CreateGameObject("Extra");
    extra.AddComponent<game::SoundController>();
    // The Ref can tell that the object has been destroyed, which the plain reference cannot.
    engine::Ref<engine::GameObject> extraRef(extra);
    world.step(1);
    EXPECT_FALSE(extraRef.Alive());
    EXPECT_EQ(game::Singleton<game::GameController>::Instance().ref_soundController.get(), first);
    // The first goes with its scene; the next scene's controller takes over.
    load(world, "SoundsAgain");
    EXPECT_NE(s.sound, first);
    EXPECT_TRUE(s.sound->Alive());
    EXPECT_EQ(game::Singleton<game::GameController>::Instance().ref_soundController.get(), s.sound);
}

// Toggling stores a status under the volume's key; the volume must not read as 0 afterwards.
TEST(SoundVolumes, StayAudibleAfterTogglesSceneLoadsAndRestarts) {
    const auto file =
        std::filesystem::temp_directory_path() /
        ("hg-sound-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
    // A file left by an earlier run with the same seed would bring its own volumes.
    std::filesystem::remove(file);
    {
        TestWorld world;
        // Opened before the scene loads, so that the controller reads its volumes from this file.
        world.service<engine::PrefsService>().store().Open(file);
        SoundObjects s;
        addSoundScenes(world, s);
        auto& audio = world.service<engine::AudioSystem>();
        load(world, "Sounds");
        EXPECT_FLOAT_EQ(audio.GroupVolume(engine::AudioGroup::Effects), 1.0f);
        EXPECT_FLOAT_EQ(s.music->volume, 0.5f);
        // Each pair ends by storing 0, "on", which read as a volume would be silence; the loads
        // below must still give 1 and 0.5.
        s.constants->SetSoundStatus(1);
        s.constants->SetSoundStatus(0);
        s.constants->SetMusicStatus(1);
        s.constants->SetMusicStatus(0);
        load(world, "SoundsAgain");
        EXPECT_FLOAT_EQ(audio.GroupVolume(engine::AudioGroup::Effects), 1.0f);
        EXPECT_FLOAT_EQ(s.music->volume, 0.5f);
        EXPECT_TRUE(s.music->isPlaying());
        world.Shutdown();
    }
    {
        TestWorld world; // the next start of the game, on the same saved file
        world.service<engine::PrefsService>().store().Open(file);
        SoundObjects s;
        addSoundScenes(world, s);
        load(world, "Sounds");
        // The getter answers true for sound on, the reverse of the stored number.
        EXPECT_TRUE(s.constants->GetSoundStatus());
        EXPECT_FLOAT_EQ(world.service<engine::AudioSystem>().GroupVolume(engine::AudioGroup::Effects), 1.0f);
        EXPECT_FLOAT_EQ(s.music->volume, 0.5f);
        world.Shutdown();
    }
    std::filesystem::remove(file);
}

TEST_F(SoundFixture, MusicOffAtSceneStartThenOnPlaysAtItsVolume) {
    // Stored before the load, so the source must stay quiet although it is set to play on awake.
    SavedKeys::MusicStatus.Set(1);
    start();
    EXPECT_FALSE(s.music->isPlaying());
    s.constants->SetMusicStatus(0);
    EXPECT_TRUE(s.music->isPlaying());
    EXPECT_FLOAT_EQ(s.music->volume, 0.5f);
}

// The saved effects volume reaches every effect once, the controller's and those on their own sources alike.
TEST_F(SoundFixture, SavedVolumesApplyAtStart) {
    SavedKeys::SoundVolume.Set(0.25f);
    SavedKeys::MusicVolume.Set(0.75f);
    start();
    EXPECT_FLOAT_EQ(s.music->volume, 0.75f);
    s.music->Stop();
    s.sound->PlayMaleDeathSound();
    // Applied twice, 0.25 would come out as 0.0625, well outside the tolerance.
    EXPECT_NEAR(HeardPeak(), 0.25f, 0.01f) << "the controller's effects source";
    // Leaves the shot alone in the mix, so that its peak is measured by itself.
    s.effects->Stop();
    auto& rifle = world.CreateGameObject("Rifle").AddComponent<engine::AudioSource>();
    rifle.PlayOneShot(engine::AudioClip::Tone("shot", 1000, 1));
    EXPECT_NEAR(HeardPeak(), 0.25f, 0.01f) << "an effect on its own source";
}

} // namespace
} // namespace hg::test
