/*
 * Connects the mixer to SDL's audio thread. start() opens a device and unpauses it, after which
 * SDL calls callback(), and fill() has the AudioSystem mix straight into SDL's buffer. The
 * AudioSystem must outlive the open device, because the audio thread reaches it through a plain
 * pointer.
 */
#include "engine/platform/SdlAudioBackend.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <cstring>

namespace hg::engine {

void SdlAudioBackend::callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudioBackend*>(self)->fill(stream, bytes);
}

void SdlAudioBackend::fill(Uint8* stream, int bytes) {
    // Before a device has opened, have_ has no channels and frameBytes is 0, so the test below
    // also prevents a division by zero. With float stereo a frame is 8 bytes, and 4096 bytes make
    // 512 frames.
    const int frameBytes = static_cast<int>(sizeof(float)) * have_.channels;
    if (!system_ || frameBytes <= 0 || bytes <= 0) {
        if (stream && bytes > 0) {
            std::memset(stream, 0, static_cast<size_t>(bytes));
        }
        return;
    }
    // SDL hands a byte buffer aligned for the sample format it was opened with: floats.
    system_->Mix(reinterpret_cast<float*>(stream), bytes / frameBytes, have_.channels, have_.freq);
}

void SdlAudioBackend::start(AudioSystem& system) {
    // Lets start() be called again while a device is open.
    stop();
    system_ = &system;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log_.Write(fmt::format("Audio: no sound ({}); playing silently", SDL_GetError()));
            return;
        }
        // Only a subsystem started here is shut down by stop(); one that was already running is
        // left to its owner.
        ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kFramesPerBuffer;
    want.callback = &SdlAudioBackend::callback;
    want.userdata = this;
    // Any rate and channel count the mixer can serve; SDL converts anything else.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have_,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        log_.Write(fmt::format("Audio: cannot open a sound device ({}); playing silently", SDL_GetError()));
        stop();
        return;
    }
    log_.Write(fmt::format("Audio: {} Hz, {} channels through '{}'", have_.freq,
                           static_cast<int>(have_.channels),
                           SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    // SDL opens devices paused, so the callback first runs here, once have_ and system_ are set.
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioBackend::stop() {
    if (device_ != 0) {
        // Returns once the callback has run for the last time.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (ownsSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
    }
}

} // namespace hg::engine
