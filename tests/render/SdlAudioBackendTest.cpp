/*
 * Runs the SDL audio backend on SDL's dummy driver and on a driver name that does not exist, so no
 * sound card is needed. With a device, the test pulls a buffer itself and measures the mix;
 * without one, the world's steps carry the voices forward. The driver variable must be set before
 * Install, because the tests expect the device to be open or refused as soon as that returns.
 */
#include "support/TestWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/SdlAudioBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace hg::test {
namespace {

using engine::SdlAudioBackend;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, because the pointer from getenv may not survive the setenv
            // below.
            old_ = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            // A variable that was not set before is removed, not left behind empty.
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

// A listener and a source playing a looping tone.
struct SoundScene : testing::Test {
    TestWorld world;
    engine::AudioSystem& audio = world.service<engine::AudioSystem>();
    engine::AudioSource* source = nullptr;

    SoundScene() {
        world.MakeCurrent();
        world.CreateGameObject("Camera").AddComponent<engine::AudioListener>();
        source = &world.CreateGameObject("Bear").AddComponent<engine::AudioSource>();
    }

    SdlAudioBackend& Install() {
        auto b = std::make_unique<SdlAudioBackend>(world.log());
        // Taken before the move, which leaves b empty; the reference holds only while the audio
        // system keeps this backend.
        SdlAudioBackend& ref = *b;
        audio.SetBackend(std::move(b));
        return ref;
    }
};

TEST_F(SoundScene, DummyDeviceOpensAndMixesTheVoices) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    SdlAudioBackend& backend = Install();
    ASSERT_TRUE(backend.DeviceOpen()) << SDL_GetError();
    EXPECT_TRUE(backend.PullsVoices());
    EXPECT_GT(backend.SampleRate(), 0);
    EXPECT_GE(backend.Channels(), 1);

    source->clip = engine::AudioClip::Tone("Roar", 440.0f, 1.0f, 44100, 0.5f);
    source->loop = true;
    source->Play();
    // One device buffer, pulled the way SDL's thread pulls it.
    const int frames = 256;
    // The 9.0 filler shows up samples that fill leaves unwritten, as they would break the upper
    // limit on the peak.
    std::vector<float> buffer(static_cast<size_t>(frames * backend.Channels()), 9.0f);
    backend.fill(reinterpret_cast<Uint8*>(buffer.data()), static_cast<int>(buffer.size() * sizeof(float)));
    float peak = 0.0f;
    for (float v : buffer) {
        peak = std::max(peak, std::abs(v));
    }
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 0.5f + 1e-4f);

    backend.stop();
    EXPECT_FALSE(backend.DeviceOpen());
    EXPECT_FALSE(backend.PullsVoices());
    backend.stop(); // a second stop is harmless
}

TEST_F(SoundScene, NoDeviceLogsAndPlaysOnSilently) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    SdlAudioBackend& backend = Install();
    EXPECT_FALSE(backend.DeviceOpen());
    EXPECT_FALSE(backend.PullsVoices());
    EXPECT_TRUE(world.log().contains("playing silently"));

    // The voices move on with the frames, as without a sound card.
    source->clip = engine::AudioClip::Tone("Shot", 440.0f, 0.1f);
    source->Play();
    // The tone lasts 0.1 s: two steps end before that, twelve in all go past it.
    world.step(2);
    EXPECT_TRUE(source->isPlaying());
    world.step(10);
    EXPECT_FALSE(source->isPlaying());
}

} // namespace
} // namespace hg::test
