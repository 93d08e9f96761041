/*
 * Plays synthetic tones through an AudioSource and checks when they sound, where they stand and
 * what gets recorded. A test builds an AudioScene, sets the source's fields, starts a sound, then
 * steps the world in 1/60 s frames, since that is how playback moves on. Results are read from the
 * source (isPlaying, time) and from the audio system, whose VoiceCount tells what sounds now and
 * whose Played list tells what was started. The two parameterised suites run one body over a
 * table, of pitches and time scales or of ways to silence a source.
 */
#include "AudioScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using hg::engine::AudioClip;
using hg::engine::AudioListener;
using hg::engine::AudioSource;
using hg::engine::ClipRef;
using hg::engine::World;
using hg::test::AudioScene;

// Only marks the looping rows; the test picks a fixed 3.6 s for those, so infinity never enters
// the arithmetic.
constexpr double kForever = std::numeric_limits<double>::infinity();

// A one-second clip; a low rate keeps the tests cheap.
ClipRef growl() {
    return AudioClip::Tone("growl", 200.0f, 1.0f, 8000);
}

// ---------------------------------------------------------------- playing over frames

struct PlaybackCase {
    const char* name;
    bool loop;
    float pitch;
    float timeScale;
    double soundsFor; // real seconds of a one-second clip
};
void PrintTo(const PlaybackCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioPlayback : public testing::TestWithParam<PlaybackCase> {};

// Checks the clip just before and just after its expected end. Time scale is set but appears in
// none of the expected values, so a frozen or slowed game must leave playback unchanged.
TEST_P(AudioPlayback, SoundsForTheClipLengthOverPitchInRealTime) {
    const auto& p = GetParam();
    AudioScene s;
    s.world.time().timeScale = p.timeScale;
    s.source.clip = growl();
    s.source.loop = p.loop;
    s.source.pitch = p.pitch;
    s.source.Play();
    ASSERT_TRUE(s.source.isPlaying());

    // A clip that ends is checked at 90% of its play time: at pitch 2 that is 0.45 s, or 27
    // frames. A loop runs 3.6 s, long enough to wrap several times.
    const double early = p.loop ? 3.6 : 0.9 * p.soundsFor;
    s.run(early);
    EXPECT_TRUE(s.source.isPlaying());
    // Position is real time times pitch, wrapped at the one-second length. The loop at pitch 1.5
    // covers 3.6 * 1.5 = 5.4 s of clip and stands at 0.4; the non-looping rows all stand at 0.9.
    EXPECT_NEAR(s.source.time(), std::fmod(early * p.pitch, 1.0), 1e-3);

    if (!p.loop) {
        // Brings the total to 110% of the play time, past the end. The position then reads exactly
        // 0 and the voice is released, with no call to Stop.
        s.run(0.2 * p.soundsFor);
        EXPECT_FALSE(s.source.isPlaying());
        EXPECT_EQ(s.source.time(), 0.0f);
        EXPECT_EQ(s.audio.VoiceCount(), 0);
    }
}

// For the rows that end, soundsFor must equal the one-second length divided by pitch, so a new row
// has to keep the two in step.
const PlaybackCase kPlayback[] = {
    {"PlainClipEndsByItself", false, 1.0f, 1.0f, 1.0},
    {"DoublePitchHalvesThePlayTime", false, 2.0f, 1.0f, 0.5},
    {"HalfPitchDoublesThePlayTime", false, 0.5f, 1.0f, 2.0},
    {"GoesOnWhileTimeIsFrozen", false, 1.0f, 0.0f, 1.0},
    {"GoesOnInSlowMotion", false, 1.0f, 0.02f, 1.0},
    {"LoopKeepsGoing", true, 1.0f, 1.0f, kForever},
    {"LoopKeepsGoingFasterWithPitch", true, 1.5f, 0.0f, kForever},
};
INSTANTIATE_TEST_SUITE_P(Audio, AudioPlayback, testing::ValuesIn(kPlayback),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- controls

TEST(AudioSource, StopEndsTheClipAndTheOneShotsAndPlayStartsOver) {
    AudioScene s;
    s.source.clip = growl();
    s.source.Play();
    s.source.PlayOneShot(growl());
    // Half a second in, both one-second sounds are still going, so the zero voice count below
    // comes from Stop and not from their running out.
    s.run(0.5);
    s.source.Stop();
    EXPECT_FALSE(s.source.isPlaying());
    EXPECT_EQ(s.audio.VoiceCount(), 0);

    s.source.Play();
    EXPECT_EQ(s.source.time(), 0.0f);
    s.run(0.5);
    s.source.Play(); // playing again restarts rather than adding a second clip
    EXPECT_EQ(s.source.time(), 0.0f);
    EXPECT_EQ(s.audio.VoiceCount(), 1);
    // Without the restart the clip would have been at 0.5 + 0.9 = 1.4 s and over; counted from the
    // second Play it is at 0.9 s.
    s.run(0.9);
    EXPECT_TRUE(s.source.isPlaying());
}

TEST(AudioSource, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
    AudioScene s;
    s.source.clip = growl();
    s.source.Play();
    s.run(0.25);
    s.source.Pause();
    EXPECT_FALSE(s.source.isPlaying());
    // Twice the clip's length, so a pause that let time run on would have ended it.
    s.run(2.0);
    EXPECT_NEAR(s.source.time(), 0.25, 1e-3);

    s.source.UnPause();
    EXPECT_TRUE(s.source.isPlaying());
    s.run(0.5);
    EXPECT_NEAR(s.source.time(), 0.75, 1e-3);
    // From 0.75 another half second passes the end at 1.0.
    s.run(0.5);
    EXPECT_FALSE(s.source.isPlaying());
}

TEST(AudioSource, OneShotsOverlapAndAreRecordedWithTheirVolumeAndGameTime) {
    AudioScene s;
    s.world.time().timeScale = 0.5f;
    s.run(0.5); // 0.25 s of game time
    s.source.volume = 0.5f;
    auto cry = AudioClip::Tone("maleDeath", 300.0f, 0.5f, 8000);
    // The recorded volume is the source's times the call's: 0.5 * 0.7 = 0.35. The next call gives
    // no volume and is recorded at 0.5, so the default factor is 1.
    s.source.PlayOneShot(cry, 0.7f);
    s.source.PlayOneShot(cry);

    ASSERT_EQ(s.audio.Played().size(), 2u);
    const auto& r = s.audio.Played()[0];
    EXPECT_EQ(r.clip, "maleDeath");
    EXPECT_EQ(r.source, "Bear");
    EXPECT_FLOAT_EQ(r.volume, 0.35f);
    EXPECT_TRUE(r.oneShot);
    EXPECT_NEAR(r.time, 0.25, 1e-6);
    EXPECT_FLOAT_EQ(s.audio.Played()[1].volume, 0.5f);
    EXPECT_EQ(s.audio.VoiceCount(), 2);

    // A one-shot alone keeps the source playing; the clip has no place in it.
    EXPECT_TRUE(s.source.isPlaying());
    EXPECT_EQ(s.source.time(), 0.0f);

    // Starting the clip does not cut the one-shots.
    s.source.clip = growl();
    s.source.Play();
    // No frame has passed since the one-shots began, so both still sound beside the clip.
    EXPECT_EQ(s.audio.VoiceCount(), 3);
    EXPECT_FALSE(s.audio.Played()[2].oneShot);

    s.audio.ClearPlayed();
    EXPECT_TRUE(s.audio.Played().empty());
    // Clears the earlier voices so that isPlaying below depends on the new one-shot alone. That
    // lasts 0.5 s: still heard at 0.45, gone at 0.55.
    s.source.Stop();
    s.source.PlayOneShot(cry);
    s.run(0.45);
    EXPECT_TRUE(s.source.isPlaying());
    s.run(0.1);
    EXPECT_FALSE(s.source.isPlaying());
}

TEST(AudioSource, ChangesToAPlayingSoundTakeEffect) {
    AudioScene s;
    s.source.clip = growl();
    s.source.loop = true;
    s.source.Play();
    s.run(1.5);
    // At 1.5 s the loop is halfway through its second turn, which ends at 2.0: it still plays at
    // 1.9 and has ended at 2.1.
    s.source.loop = false; // it finishes the turn it is in
    s.run(0.4);
    EXPECT_TRUE(s.source.isPlaying());
    s.run(0.2);
    EXPECT_FALSE(s.source.isPlaying());

    s.source.Play();
    s.run(0.5);
    // From 0.5 the position now moves two clip seconds per real second: 0.2 s brings it to 0.9,
    // and 0.1 s more takes it past the end.
    s.source.pitch = 2.0f; // the second half takes a quarter second
    s.run(0.2);
    EXPECT_TRUE(s.source.isPlaying());
    s.run(0.1);
    EXPECT_FALSE(s.source.isPlaying());
}

TEST(AudioSource, PlayOnAwakeStartsEachTimeTheSourceBecomesActive) {
    AudioScene s;
    {
        // The scope lets clip and playOnAwake be set before the source wakes; the sound has
        // started once the scope closes.
        World::BuildScope build(s.world);
        auto& lion = s.world.CreateGameObject("Lion");
        auto& src = lion.AddComponent<AudioSource>();
        src.clip = growl();
        src.playOnAwake = true;
    }
    auto* lion = s.world.Find("Lion")->GetComponent<AudioSource>();
    EXPECT_TRUE(lion->isPlaying());
    lion->gameObject().SetActive(false);
    lion->gameObject().SetActive(true);
    EXPECT_TRUE(lion->isPlaying());
    // One entry from the build and one from switching the object back on.
    ASSERT_EQ(s.audio.Played().size(), 2u);
    EXPECT_EQ(s.audio.Played()[1].source, "Lion");

    // The default waits to be told.
    s.source.clip = growl();
    s.bear.SetActive(false);
    s.bear.SetActive(true);
    EXPECT_FALSE(s.source.isPlaying());
}

TEST(AudioSource, MissingClipsPlayNothing) {
    AudioScene s;
    s.source.Play();
    s.source.PlayOneShot(nullptr);
    EXPECT_FALSE(s.source.isPlaying());
    EXPECT_TRUE(s.audio.Played().empty());
    EXPECT_TRUE(s.world.log().contains("called with no clip"));
}

// ---------------------------------------------------------------- sources that must not sound

struct SilenceCase {
    const char* name;
    // Both functions get the source and its parent object, and a row uses whichever it needs. undo
    // must reverse exactly what silence did.
    std::function<void(AudioSource&, hg::engine::GameObject& parent)> silence;
    std::function<void(AudioSource&, hg::engine::GameObject& parent)> undo;
};
void PrintTo(const SilenceCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioSilenced : public testing::TestWithParam<SilenceCase> {
protected:
    // Must stay above herd, whose initialiser creates the object in this scene's world.
    AudioScene s;
    hg::engine::GameObject& herd = s.world.CreateGameObject("Herd");
    void SetUp() override {
        // Hangs the bear under the herd so that switching off the parent reaches the source.
        s.bear.transform().SetParent(&herd.transform(), false);
        s.source.clip = growl();
    }
};

TEST_P(AudioSilenced, PlayStartsNothing) {
    GetParam().silence(s.source, herd);
    s.source.Play();
    s.source.PlayOneShot(growl());
    EXPECT_FALSE(s.source.isPlaying());
    EXPECT_EQ(s.audio.VoiceCount(), 0);
    EXPECT_TRUE(s.audio.Played().empty());
    EXPECT_TRUE(s.world.log().contains("cannot play a disabled audio source"));
}

TEST_P(AudioSilenced, StopsWhatPlaysAndDoesNotResume) {
    // Looping, and a one-second one-shot over just 0.2 s of frames, mean neither sound could end
    // by itself; silence at the end is due to the switch-off.
    s.source.loop = true;
    s.source.Play();
    s.source.PlayOneShot(growl());
    s.run(0.1);
    GetParam().silence(s.source, herd);
    // Checked before another frame is stepped: the voices must go during the switch-off call
    // itself.
    EXPECT_EQ(s.audio.VoiceCount(), 0);
    GetParam().undo(s.source, herd);
    s.run(0.1);
    EXPECT_FALSE(s.source.isPlaying());
}

const SilenceCase kSilence[] = {
    {"InactiveObject", [](AudioSource& a, auto&) { a.gameObject().SetActive(false); },
     [](AudioSource& a, auto&) { a.gameObject().SetActive(true); }},
    {"InactiveParent", [](AudioSource&, auto& p) { p.SetActive(false); },
     [](AudioSource&, auto& p) { p.SetActive(true); }},
    {"DisabledSource", [](AudioSource& a, auto&) { a.SetEnabled(false); },
     [](AudioSource& a, auto&) { a.SetEnabled(true); }},
};
INSTANTIATE_TEST_SUITE_P(Audio, AudioSilenced, testing::ValuesIn(kSilence),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(AudioSource, DestroyingTheObjectStopsItsSounds) {
    AudioScene s;
    s.source.clip = growl();
    s.source.loop = true;
    s.source.Play();
    s.source.PlayOneShot(growl());
    s.world.Destroy(s.bear);
    // Destruction waits for the end of the frame, so one frame has to run before the voices are
    // counted.
    s.world.step(1);
    EXPECT_EQ(s.audio.VoiceCount(), 0);
}

// ---------------------------------------------------------------- the listener

TEST(AudioListener, PauseHoldsEverySourceWithoutEndingIt) {
    AudioScene s;
    s.source.clip = growl();
    s.source.Play();
    s.run(0.25);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    s.run(2.0);
    // Unlike the source's own Pause, the listener's leaves isPlaying true while the position
    // stands still.
    EXPECT_TRUE(s.source.isPlaying());
    EXPECT_NEAR(s.source.time(), 0.25, 1e-3);
    AudioListener::SetPause(false);
    s.run(0.5);
    EXPECT_NEAR(s.source.time(), 0.75, 1e-3);
}

} // namespace
