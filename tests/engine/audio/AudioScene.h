#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hg::test {

// The smallest scene that sounds: a camera with the listener and a bear with a source, on 1/60 s frames.
struct AudioScene {
    static constexpr double kFrame = 1.0 / 60.0;

    TestWorld world{kFrame};
    engine::AudioSystem& audio = world.service<engine::AudioSystem>();
    engine::GameObject& camera = world.CreateGameObject("Camera");
    engine::AudioListener& listener = camera.AddComponent<engine::AudioListener>();
    engine::GameObject& bear = world.CreateGameObject("Bear");
    engine::AudioSource& source = bear.AddComponent<engine::AudioSource>();

    // Frames covering `seconds` of real time.
    void run(double seconds) { world.step(static_cast<int>(std::lround(seconds / kFrame))); }

    std::vector<float> Mix(int frames, int channels = 1, int sampleRate = 44100) {
        std::vector<float> out(static_cast<std::size_t>(frames * channels), 99.0f);
        audio.Mix(out.data(), frames, channels, sampleRate);
        return out;
    }
};

inline float peak(const std::vector<float>& v) {
    float p = 0.0f;
    for (float x : v) {
        p = std::max(p, std::abs(x));
    }
    return p;
}

} // namespace hg::test
