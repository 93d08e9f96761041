#pragma once

#include "engine/audio/AudioBackend.h"

#include <SDL.h>

namespace hg::engine {

class Log;

// The sound card through SDL: opens the default device for float stereo and mixes the world's voices from
// SDL's audio thread. When no device opens (no sound card, a bad SDL_AUDIODRIVER) it says so in the log and
// behaves as the null backend: the voices move on with the frames and nothing is heard.
class SdlAudioBackend final : public AudioBackend {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kFramesPerBuffer = 512;

    explicit SdlAudioBackend(Log& log) : log_(log) {}
    ~SdlAudioBackend() override { stop(); }
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void start(AudioSystem& system) override;
    void stop() override;
    bool PullsVoices() const override { return device_ != 0; }

    bool DeviceOpen() const { return device_ != 0; }
    // What the device settled on; meaningful while it is open.
    int SampleRate() const { return have_.freq; }
    int Channels() const { return have_.channels; }

    // Fills one device buffer of `bytes` with the mix (SDL's callback; public so a test can pull a buffer).
    void fill(Uint8* stream, int bytes);

private:
    static void callback(void* self, Uint8* stream, int bytes);

    Log& log_;
    AudioSystem* system_ = nullptr;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec have_{};
    bool ownsSubsystem_ = false;
};

} // namespace hg::engine
