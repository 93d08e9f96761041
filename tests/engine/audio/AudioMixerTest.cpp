/*
 * Mixes short, predictable sounds into a buffer and checks the samples that come out, so no sound
 * card is needed. AudioScene brings a world with a camera, a listener and one source; a test sets
 * these up, starts a sound and calls Mix for a number of frames, which also moves playback on.
 * Tones are used where loudness or pitch matters and constant clips where any frame will do. The
 * backend tests check who moves playback, the game's frames or a device that pulls the mix, and
 * the clip tests cover lengths, bad input and samples made late.
 */
#include "AudioScene.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>

namespace {

using hg::engine::AudioBackend;
using hg::engine::AudioClip;
using hg::engine::AudioListener;
using hg::engine::AudioSystem;
using hg::engine::ClipRef;
using hg::test::AudioScene;
using hg::test::peak;

// A flat clip gives the same value at every position, so a test can look at any output frame. The
// defaults make 4410 / 44100 = 0.1 s of mono.
ClipRef constant(float value, int frames = 4410, int channels = 1, int rate = 44100) {
    return AudioClip::FromSamples(
        "dc", std::vector<float>(static_cast<std::size_t>(frames * channels), value), channels, rate);
}

// ---------------------------------------------------------------- levels

enum class Ears { On, Disabled, OnInactiveObject, None };

struct LevelCase {
    const char* name;
    float volume;
    // A negative value picks Play over PlayOneShot, so no row can test a negative scale.
    float oneShotScale; // < 0: the source's clip, not a one-shot
    float master;
    bool mute;
    Ears ears;
    bool paused;
    // 0.8 times volume, scale and master, with volumes first held to 0 to 1: 0.8 * 0.5 * 0.5 = 0.2
    // for the scaled one-shot.
    float expectedPeak; // of a 0.8 tone
};
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioMixLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(AudioMixLevel, PeakIsToneTimesVolumeTimesMaster) {
    const auto& p = GetParam();
    AudioScene s;
    switch (p.ears) {
    case Ears::On:
        break;
    case Ears::Disabled:
        s.listener.SetEnabled(false);
        break;
    case Ears::OnInactiveObject:
        s.camera.SetActive(false);
        break;
    case Ears::None:
        s.world.Destroy(s.listener);
        // A frame is run after the Destroy so that the world has dealt with it before anything is
        // played.
        s.world.step(1);
        break;
    }
    // Volume and pause are static, so they belong to no single listener and also apply when the
    // scene's own is disabled or destroyed.
    AudioListener::SetVolume(p.master);
    AudioListener::SetPause(p.paused);
    s.source.volume = p.volume;
    // Set before the sound starts, and it has to silence one-shots as well as the source's own
    // clip.
    s.source.mute = p.mute;
    // 441 Hz at 44100: one period is exactly 100 frames, its crest on frame 25.
    auto tone = AudioClip::Tone("tone", 441.0f, 0.1f, 44100, 0.8f);
    if (p.oneShotScale < 0) {
        s.source.clip = tone;
        s.source.Play();
    } else {
        s.source.PlayOneShot(tone, p.oneShotScale);
    }
    // 100 frames are one whole period of the tone, so the crest is in the buffer wherever the
    // period begins.
    EXPECT_NEAR(peak(s.Mix(100)), p.expectedPeak, 1e-5);
}

const LevelCase kLevels[] = {
    {"Full", 1.0f, -1, 1.0f, false, Ears::On, false, 0.8f},
    {"SourceVolume", 0.5f, -1, 1.0f, false, Ears::On, false, 0.4f},
    {"MasterVolume", 1.0f, -1, 0.25f, false, Ears::On, false, 0.2f},
    {"SourceTimesMaster", 0.5f, -1, 0.5f, false, Ears::On, false, 0.2f},
    {"OneShotScaleTimesSource", 0.5f, 0.5f, 1.0f, false, Ears::On, false, 0.2f},
    {"VolumesAboveOneCountAsOne", 1.5f, -1, 3.0f, false, Ears::On, false, 0.8f},
    {"NegativeMasterIsSilence", 1.0f, -1, -1.0f, false, Ears::On, false, 0.0f},
    {"Muted", 1.0f, -1, 1.0f, true, Ears::On, false, 0.0f},
    {"MutedOneShot", 1.0f, 1.0f, 1.0f, true, Ears::On, false, 0.0f},
    {"ListenerDisabled", 1.0f, -1, 1.0f, false, Ears::Disabled, false, 0.0f},
    {"ListenerOnInactiveObject", 1.0f, -1, 1.0f, false, Ears::OnInactiveObject, false, 0.0f},
    {"NoListener", 1.0f, -1, 1.0f, false, Ears::None, false, 0.0f},
    {"ListenerPaused", 1.0f, -1, 1.0f, false, Ears::On, true, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(Audio, AudioMixLevel, testing::ValuesIn(kLevels),
                         [](const auto& i) { return std::string(i.param.name); });

// Each group sounds at its own gain, on top of the source's volume and the master volume, and a change of
// gain reaches sounds already playing: an effects source and a music source side by side.
TEST(AudioMixer, EachGroupSoundsAtItsOwnGain) {
    struct Case {
        const char* name;
        float effects, music, master;
        // Tone times gain times master: half effects at half master give 0.8 * 0.5 * 0.5 = 0.2,
        // while music at full gain gives 0.4.
        float effectsPeak, musicPeak; // of a 0.8 tone
    };
    const Case cases[] = {
        {"BothFull", 1.0f, 1.0f, 1.0f, 0.8f, 0.8f},
        {"EffectsOff", 0.0f, 1.0f, 1.0f, 0.0f, 0.8f},
        {"MusicOff", 1.0f, 0.0f, 1.0f, 0.8f, 0.0f},
        {"HalfEffectsTimesMaster", 0.5f, 1.0f, 0.5f, 0.2f, 0.4f},
        {"MasterOffSilencesBoth", 1.0f, 1.0f, 0.0f, 0.0f, 0.0f},
        {"GainsKeptWithinZeroToOne", 2.0f, -1.0f, 1.0f, 0.8f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AudioScene s;
        auto& band = s.world.CreateGameObject("Band").AddComponent<hg::engine::AudioSource>();
        band.group = hg::engine::AudioGroup::Music;
        // 441 Hz at 44100: every 100 frames hold one crest.
        auto tone = AudioClip::Tone("tone", 441.0f, 1.0f, 44100, 0.8f);
        for (auto* src : {&s.source, &band}) {
            src->clip = tone;
            src->Play();
        }
        // The entries are read by index below, so a wrong count has to end the test here.
        ASSERT_EQ(s.audio.Played().size(), 2u);
        // The scene's source was given no group, so this also pins Effects as the default.
        EXPECT_EQ(s.audio.Played()[0].group, hg::engine::AudioGroup::Effects);
        EXPECT_EQ(s.audio.Played()[1].group, hg::engine::AudioGroup::Music);

        // Gains and master are set after both sources have started, so a gain taken once at Play
        // would fail.
        s.audio.SetGroupVolume(hg::engine::AudioGroup::Effects, c.effects);
        s.audio.SetGroupVolume(hg::engine::AudioGroup::Music, c.music);
        AudioListener::SetVolume(c.master);
        // Both play the same tone, so their sum would not tell them apart; pausing one at a time
        // lets each be measured alone.
        band.Pause();
        EXPECT_NEAR(peak(s.Mix(100)), c.effectsPeak, 1e-5);
        // Music was paused through the first mix and starts its first period now. The 1 s tone is
        // far longer than the 200 frames mixed in all.
        band.UnPause();
        s.source.Pause();
        EXPECT_NEAR(peak(s.Mix(100)), c.musicPeak, 1e-5);
    }
}

TEST(AudioListener, MasterVolumeIsKeptWithinZeroToOne) {
    AudioScene s;
    // Although the volume is static, a fresh scene has to start at full, whatever tests before it
    // in the same run have set.
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(0.3f);
    EXPECT_EQ(AudioListener::volume(), 0.3f);
    AudioListener::SetVolume(2.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(std::nanf(""));
    // NaN counts as silence, not as full volume, and must not get into the mix, where it would
    // spoil every sample.
    EXPECT_EQ(AudioListener::volume(), 0.0f);
}

TEST(AudioMixer, SilentSourcesStillMoveOn) {
    AudioScene s;
    s.source.mute = true;
    s.source.clip = constant(0.5f, 4410);
    s.source.Play();
    s.Mix(2205);
    // 2205 frames at 44100 are 0.05 s, so a source that is unmuted later carries on from where it
    // would have been.
    EXPECT_NEAR(s.source.time(), 0.05, 1e-6);
}

TEST(AudioMixer, SumsVoicesAndClampsTheTotal) {
    AudioScene s;
    auto& wolf = s.world.CreateGameObject("Wolf").AddComponent<hg::engine::AudioSource>();
    s.source.PlayOneShot(constant(0.3f));
    wolf.PlayOneShot(constant(0.3f));
    auto out = s.Mix(10);
    // Two voices from different sources add up without being scaled down: 0.3 + 0.3 = 0.6.
    EXPECT_NEAR(out[5], 0.6f, 1e-6);

    s.source.PlayOneShot(constant(0.3f));
    s.source.PlayOneShot(constant(0.3f));
    // The first two sounds are only 10 frames in and still playing, so four voices make 1.2, which
    // is cut to 1.
    EXPECT_EQ(s.Mix(10)[5], 1.0f);

    // Stop has to end one-shots too: were the four voices still there, the sum would be 1.2 - 1.4
    // = -0.2 and not the floor of -1.
    s.source.Stop();
    wolf.Stop();
    wolf.PlayOneShot(constant(-0.7f));
    wolf.PlayOneShot(constant(-0.7f));
    EXPECT_EQ(s.Mix(10)[5], -1.0f);
}

// ---------------------------------------------------------------- resampling and channels

struct RateCase {
    const char* name;
    int clipRate;
    int outRate;
    float pitch;
};
void PrintTo(const RateCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioResample : public testing::TestWithParam<RateCase> {};

TEST_P(AudioResample, ToneComesOutAtItsFrequencyTimesPitch) {
    // For each output frame the clip moves on by clipRate * pitch / outRate frames: 0.5 for the
    // clip at half the rate, 2 for double pitch.
    const auto& p = GetParam();
    AudioScene s;
    constexpr float hz = 300.0f;
    // A 1 s clip outlasts every case; the furthest, at double pitch, reads 2000 * 2 / 44100, about
    // 0.09 s of it.
    s.source.clip = AudioClip::Tone("tone", hz, 1.0f, p.clipRate, 0.5f);
    s.source.pitch = p.pitch;
    s.source.Play();
    const int frames = 2000;
    const auto out = s.Mix(frames, 1, p.outRate);
    for (int i = 0; i < frames; ++i) {
        const double want = 0.5 * std::sin(2.0 * std::numbers::pi * hz * p.pitch * i / p.outRate);
        // The tolerance calls for interpolation. With the clip at 22050 Hz every second output
        // frame falls between two samples, where taking the nearest would be off by up to about
        // 0.02, but a straight line between them by less than 0.0005.
        ASSERT_NEAR(out[static_cast<std::size_t>(i)], want, 1e-3) << "frame " << i;
    }
    // The source's time is measured in the clip, so pitch counts: 2000 frames at half pitch and
    // 48000 Hz are about 0.021 s.
    EXPECT_NEAR(s.source.time(), frames * p.pitch / p.outRate, 1e-6);
}

const RateCase kRates[] = {
    {"SameRate", 44100, 44100, 1.0f},
    {"ClipAtHalfTheRate", 22050, 44100, 1.0f},
    {"ClipAboveTheRate", 48000, 44100, 1.0f},
    {"DoublePitch", 44100, 44100, 2.0f},
    {"HalfPitchAcrossRates", 22050, 48000, 0.5f},
};
INSTANTIATE_TEST_SUITE_P(Audio, AudioResample, testing::ValuesIn(kRates),
                         [](const auto& i) { return std::string(i.param.name); });

struct ChannelCase {
    // One frame of the clip, with one value per channel; its size is the clip's channel count.
    const char* name;
    std::vector<float> clipFrame;
    int outChannels;
    std::vector<float> outFrame;
};
void PrintTo(const ChannelCase& c, std::ostream* os) {
    *os << c.name;
}

class AudioChannels : public testing::TestWithParam<ChannelCase> {};

TEST_P(AudioChannels, ClipFramesMapOntoTheDevice) {
    const auto& p = GetParam();
    AudioScene s;
    const int cc = static_cast<int>(p.clipFrame.size());
    std::vector<float> samples;
    // The same frame is repeated 100 times, so the expected output does not depend on the position
    // read.
    for (int f = 0; f < 100; ++f) {
        samples.insert(samples.end(), p.clipFrame.begin(), p.clipFrame.end());
    }
    s.source.PlayOneShot(AudioClip::FromSamples("c", samples, cc, 44100));
    const auto out = s.Mix(10, p.outChannels);
    // Cuts out the sixth frame; samples are interleaved, so in stereo it is elements 10 and 11.
    const std::vector<float> frame(out.begin() + 5 * p.outChannels, out.begin() + 6 * p.outChannels);
    // The values are exact in binary, the average (0.5 - 0.25) / 2 = 0.125 included, so they can
    // be compared without a tolerance.
    EXPECT_EQ(frame, p.outFrame);
}

const ChannelCase kChannels[] = {
    {"MonoToStereoFillsBoth", {0.5f}, 2, {0.5f, 0.5f}},
    {"StereoKeepsItsSides", {0.5f, -0.25f}, 2, {0.5f, -0.25f}},
    {"StereoToMonoAverages", {0.5f, -0.25f}, 1, {0.125f}},
};
INSTANTIATE_TEST_SUITE_P(Audio, AudioChannels, testing::ValuesIn(kChannels),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- backends

// Stands for a sound card: it pulls the voices through mix from its own callback.
class FakeDevice final : public AudioBackend {
public:
    // Keeps a reference to the caller's list, which has to live until the last stop has been
    // noted.
    explicit FakeDevice(std::vector<std::string>& calls) : calls_(calls) {}
    void start(AudioSystem&) override { calls_.push_back("start"); }
    void stop() override { calls_.push_back("stop"); }
    // This answer hands playback over to the device: frames of the game no longer move the voices
    // on, only mixing does.
    bool PullsVoices() const override { return true; }

private:
    std::vector<std::string>& calls_;
};

TEST(AudioBackend, ADevicePullingTheMixDrivesPlaybackInsteadOfTheFrames) {
    std::vector<std::string> calls; // outlives the scene, whose end stops the device again
    AudioScene s;
    s.audio.SetBackend(std::make_unique<FakeDevice>(calls));
    EXPECT_EQ(calls, std::vector<std::string>{"start"});

    s.source.clip = constant(0.5f, 4410); // 0.1 s
    s.source.Play();
    EXPECT_TRUE(s.audio.Played().empty()); // only the null backend keeps the record
    s.run(1.0);
    EXPECT_TRUE(s.source.isPlaying());
    // A second of game frames is ten times the clip's length, yet nothing has pulled the mix, so
    // the source is still at its start.
    EXPECT_EQ(s.source.time(), 0.0f);

    // 0.15 s of device time: the clip, then silence, and the source has ended.
    const auto out = s.Mix(6615);
    // The clip's 4410 frames fill indexes 0 to 4409, and the rest of the 6615 has to be written as
    // silence.
    EXPECT_EQ(out[4409], 0.5f);
    EXPECT_EQ(out[4410], 0.0f);
    EXPECT_EQ(out.back(), 0.0f);
    EXPECT_FALSE(s.source.isPlaying());

    s.world.Shutdown();
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "stop"}));
}

TEST(AudioBackend, SwappingBackTheNullBackendStopsTheDevice) {
    std::vector<std::string> calls; // outlives the scene, whose end stops the device again
    AudioScene s;
    s.audio.SetBackend(std::make_unique<FakeDevice>(calls));
    // Passing nullptr brings back the null backend, and the device must be stopped when it is
    // replaced, not only at shutdown.
    s.audio.SetBackend(nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "stop"}));
    s.source.clip = constant(0.5f, 4410);
    s.source.Play();
    // With no device the game's frames move playback again, and 0.2 s outlasts the 0.1 s clip.
    s.run(0.2);
    EXPECT_FALSE(s.source.isPlaying());
    EXPECT_EQ(s.audio.Played().size(), 1u);
}

// ---------------------------------------------------------------- clips

// A clip worked out when first heard: its length is known before, a game without a sound card never makes
// it, and a sound card gets it made once, on the game's thread as it starts playing.
TEST(AudioClip, DeferredSamplesAreMadeOnceAndOnlyWhenASoundCardWillHearThem) {
    int made = 0;
    auto deferred = [&made] {
        // The frame count is given up front, which is how length() can be answered before the
        // samples exist.
        return std::make_shared<AudioClip>("later", 4, 1, 8000, [&made] {
            ++made;
            return std::vector<float>{1.0f, std::numeric_limits<float>::quiet_NaN(), 0.5f}; // one short
        });
    };
    // Each call of deferred gives a new clip with its samples still to be made, while all of them
    // add to the same counter.
    const auto clip = deferred();
    EXPECT_EQ(clip->frames(), 4u);
    EXPECT_FLOAT_EQ(clip->length(), 4.0f / 8000.0f);

    AudioScene headless;
    headless.source.clip = clip;
    headless.source.Play();
    // The clip lasts only 0.0005 s, so it is played to its end here without its samples being
    // needed.
    headless.run(0.1);
    EXPECT_EQ(made, 0) << "played without a sound card";
    EXPECT_FALSE(clip->SamplesMade());
    // Asking for the samples makes them now and fits them to the 4 frames promised: the missing
    // one becomes 0, and so does the NaN.
    EXPECT_EQ(clip->Samples(), (std::vector<float>{1.0f, 0.0f, 0.5f, 0.0f})) << "padded, the NaN silenced";
    // A second request must return the stored samples, so the counter stays at 1.
    clip->Samples();
    EXPECT_EQ(made, 1);

    std::vector<std::string> calls;
    AudioScene withCard;
    withCard.audio.SetBackend(std::make_unique<FakeDevice>(calls));
    withCard.source.clip = deferred();
    withCard.source.Play();
    EXPECT_TRUE(withCard.source.clip->SamplesMade()) << "made before the card's thread reads it";
    // One for each of the two clips: the second is a separate object and makes its own samples in
    // Play.
    EXPECT_EQ(made, 2);
    withCard.world.Shutdown();
}

TEST(AudioClip, LengthCountsFramesNotSamples) {
    // 22050 stereo frames are 44100 samples; dividing the samples by the rate would wrongly give a
    // full second.
    EXPECT_FLOAT_EQ(constant(0.1f, 22050, 2, 44100)->length(), 0.5f);
    EXPECT_FLOAT_EQ(AudioClip::Tone("t", 440.0f, 0.25f, 8000)->length(), 0.25f);
}

TEST(AudioClip, MalformedBuffersAreRefused) {
    // Three samples do not divide into stereo frames. Zero channels or a zero rate are refused as
    // well, since frame count and length are divided by them.
    EXPECT_THROW(AudioClip("a", {0, 0, 0}, 2, 44100), std::invalid_argument);
    EXPECT_THROW(AudioClip("b", {0, 0}, 0, 44100), std::invalid_argument);
    EXPECT_THROW(AudioClip("c", {0, 0}, 1, 0), std::invalid_argument);
    AudioClip d("d", {std::nanf(""), 0.5f}, 1, 44100);
    // A NaN sample is no reason to refuse a clip: it is replaced by silence as the clip is made.
    EXPECT_EQ(d.Samples()[0], 0.0f);
}

} // namespace
