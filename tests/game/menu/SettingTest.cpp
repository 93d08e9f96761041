/*
 * Checks the settings screen against the saved values in both directions: opening shows what is
 * saved, and toggles and slider moves save what the player picks. The saved flags are inverted,
 * with 1 meaning off for sound and music alike. Icons are compared with the sprites in m, which
 * survive a rebuild of the scene.
 */
#include "game/menu/MenuScene.h"

#include "engine/audio/AudioSource.h"
#include "game/core/Constants.h"

#include <limits>
#include <utility>

namespace hg::test {
namespace {

using game::SavedKeys;

class SettingScreen : public MenuSceneFixture {
protected:
    // Sounds are cleared after the bar button is pressed, so Clicks counts only what the test does
    // on the screen itself.
    void OpenSettings() {
        OpenMenu();
        m.bar->SettingBtnPressed();
        ClearSounds();
    }
};

// The toggles click through the settings accessor only when sound has just been turned on.
TEST_F(SettingScreen, SoundToggleShowsItsStateAndClicksOnlyWhenTurnedOn) {
    OpenSettings();
    EXPECT_EQ(m.soundImg->sprite, m.soundOn);
    m.setting->SetSoundValue();
    EXPECT_FALSE(m.constants->GetSoundStatus());
    EXPECT_EQ(SavedKeys::SoundStatus.Get(-1), 1);
    EXPECT_EQ(m.soundImg->sprite, m.soundOff);
    EXPECT_EQ(Clicks(), 0);
    m.setting->SetSoundValue();
    EXPECT_TRUE(m.constants->GetSoundStatus());
    EXPECT_EQ(m.soundImg->sprite, m.soundOn);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(SettingScreen, MusicToggleStartsAndStopsTheMusicSilently) {
    // Saved before the menu is built, so the scene starts with music off and the first toggle
    // turns it on.
    SavedKeys::MusicStatus.Set(1);
    OpenSettings();
    EXPECT_EQ(m.musicImg->sprite, m.musicOff);
    EXPECT_FALSE(m.music->isPlaying());
    m.setting->SetMusicValue();
    EXPECT_EQ(m.musicImg->sprite, m.musicOn);
    EXPECT_TRUE(m.music->isPlaying());
    m.setting->SetMusicValue();
    EXPECT_EQ(m.musicImg->sprite, m.musicOff);
    EXPECT_FALSE(m.music->isPlaying());
    EXPECT_EQ(Clicks(), 0);
}

TEST_F(SettingScreen, OpensOnTheSavedStateAndSavesEverySliderChange) {
    SavedKeys::SoundStatus.Set(1);
    OpenSettings();
    EXPECT_EQ(m.soundImg->sprite, m.soundOff);
    EXPECT_EQ(m.musicImg->sprite, m.musicOn);
    EXPECT_FLOAT_EQ(m.slider->value(), 2.0f); // the first-start sensitivity
    for (float v : {1.25f, 3.5f, 4.0f}) {
        m.slider->SetValue(v);
        EXPECT_FLOAT_EQ(SavedKeys::Sensitivity.Get(-1.0f), v);
    }
    m.bar->BackBtnPressed();
    // Moves the handle without calling the listener, so 4.0 stays saved. Reopening has to load it
    // again, or the slider would still show 0.5.
    m.slider->SetValueWithoutNotify(0.5f);
    m.bar->SettingBtnPressed();
    EXPECT_FLOAT_EQ(m.slider->value(), 4.0f);
}

// The level and the screen read a saved value the slider cannot hold as the slider's nearest end.
TEST_F(SettingScreen, SavedSensitivityReadsWithinTheSlidersRange) {
    // NaN has no nearest end, so it reads as 2.0, the first-start sensitivity.
    const std::pair<float, float> cases[] = {
        {-50.0f, 0.5f},
        {0.0f, 0.5f},
        {3.4e38f, 5.0f},
        {-std::numeric_limits<float>::infinity(), 0.5f},
        {std::numeric_limits<float>::quiet_NaN(), 2.0f},
        {1.25f, 1.25f},
    };
    OpenMenu();
    for (const auto& [saved, read] : cases) {
        SCOPED_TRACE(saved);
        SavedKeys::Sensitivity.Set(saved);
        EXPECT_FLOAT_EQ(m.constants->GetSensitivityVal(), read);
    }
}

// Showing a saved value that the slider cannot hold does not overwrite it.
TEST_F(SettingScreen, OpeningDoesNotRewriteTheSavedSensitivity) {
    // 9.0 lies above the slider's maximum of 5.0. If showing it went through the listener, 5.0
    // would replace it in the store.
    SavedKeys::Sensitivity.Set(9.0f);
    OpenSettings();
    EXPECT_FLOAT_EQ(m.slider->value(), 5.0f);
    EXPECT_FLOAT_EQ(SavedKeys::Sensitivity.Get(-1.0f), 9.0f);
}

} // namespace
} // namespace hg::test
