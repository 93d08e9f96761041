/*
 * Holds PCM samples that are either given at construction or made on the first Samples() call. The
 * frame count is fixed at construction in both cases, so length and format are known without
 * making any samples. Both kinds pass through Check() and Sanitise(), the second only once its
 * samples exist.
 */
#include "engine/audio/AudioClip.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace hg::engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate),
      frames_(0) {
    // Has to precede the modulo, which would divide by zero for 0 channels.
    Check();
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
        throw std::invalid_argument(
            fmt::format("audio clip '{}': {} samples do not make whole {}-channel frames", name_,
                        samples_.size(), channels_));
    }
    // Six samples in 2 channels make 3 frames; five would have thrown above.
    frames_ = samples_.size() / static_cast<std::size_t>(channels_);
    Sanitise(samples_);
}

AudioClip::AudioClip(std::string name, std::size_t frames, int channels, int sampleRate,
                     std::function<std::vector<float>()> make)
    : name_(std::move(name)), channels_(channels), sampleRate_(sampleRate), frames_(frames),
      make_(std::move(make)) {
    Check();
}

void AudioClip::Check() const {
    if (channels_ < 1 || sampleRate_ < 1) {
        throw std::invalid_argument(
            fmt::format("audio clip '{}': {} channels at {} Hz", name_, channels_, sampleRate_));
    }
}

void AudioClip::Sanitise(std::vector<float>& samples) {
    for (auto& s : samples) {
        if (!std::isfinite(s)) {
            s = 0.0f;
        }
    }
}

const std::vector<float>& AudioClip::Samples() const {
    if (make_) {
        // Threads that arrive together wait for one to finish. If make_ throws, the flag stays
        // unset and the next call tries again.
        std::call_once(made_, [this] {
            std::vector<float> s = make_();
            s.resize(frames_ * static_cast<std::size_t>(channels_), 0.0f);
            Sanitise(s);
            samples_ = std::move(s);
            // Set last, so SamplesMade() turns true only when samples_ is complete.
            madeYet_ = true;
        });
    }
    return samples_;
}

bool AudioClip::SamplesMade() const {
    return !make_ || madeYet_.load();
}

ClipRef AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels, int sampleRate) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

ClipRef AudioClip::Tone(std::string name, float hz, float seconds, int sampleRate, float amplitude) {
    // Half a second at 44100 Hz gives 22050 samples; a negative duration counts as 0 and gives an
    // empty clip.
    const auto n =
        static_cast<std::size_t>(std::lround(std::max(0.0, static_cast<double>(seconds)) * sampleRate));
    std::vector<float> s(n);
    // The phase step per sample: 441 Hz at 44100 Hz is a hundredth of a turn, so a cycle takes 100
    // samples.
    const double w = 2.0 * std::numbers::pi * hz / sampleRate;
    for (std::size_t i = 0; i < n; ++i) {
        s[i] = amplitude * static_cast<float>(std::sin(w * static_cast<double>(i)));
    }
    return FromSamples(std::move(name), std::move(s), 1, sampleRate);
}

} // namespace hg::engine
