#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hg::engine {

// A sound: interleaved float PCM with its sample rate and channel count. Read-only once made, so the mixer
// can read it from the device thread while the game shares it between sources.
class AudioClip {
public:
    // Non-finite samples become 0; a channel count or sample rate below 1, or a sample count that is not a
    // whole number of frames, is a content bug and throws std::invalid_argument.
    AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate);
    // A clip of `frames` frames whose samples `make` gives when they are first read (a game without a sound
    // card never reads them): what it gives is cut or padded with silence to that length.
    AudioClip(std::string name, std::size_t frames, int channels, int sampleRate,
              std::function<std::vector<float>()> make);

    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                  int channels = 1, int sampleRate = 44100);
    // A mono sine wave; for tests and placeholders.
    static std::shared_ptr<AudioClip> Tone(std::string name, float hz, float seconds, int sampleRate = 44100,
                                           float amplitude = 1.0f);

    const std::string& name() const { return name_; }
    // Made on the first call, from whichever thread makes it.
    const std::vector<float>& Samples() const;
    bool SamplesMade() const;
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    std::size_t frames() const { return frames_; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(static_cast<double>(frames()) / sampleRate_); }

private:
    void Check() const;
    static void Sanitise(std::vector<float>& samples);

    std::string name_;
    mutable std::vector<float> samples_;
    int channels_;
    int sampleRate_;
    std::size_t frames_;
    std::function<std::vector<float>()> make_; // empty for a clip given its samples
    mutable std::once_flag made_;
    mutable std::atomic<bool> madeYet_{false};
};

using ClipRef = std::shared_ptr<AudioClip>;

} // namespace hg::engine
