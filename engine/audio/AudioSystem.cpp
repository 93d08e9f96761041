/*
 * Keeps a list of voices, one for each sound in progress, and moves them through their clips. The
 * game thread adds and removes voices and, in FrameStart, copies the sources' current fields into
 * them. Time then passes in one of two ways: a backend that pulls voices moves them by calling
 * Mix, otherwise FrameStart calls Advance. The mutex is not recursive, so the public methods take
 * it while step, DropFinished and MixVoice rely on their caller holding it.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace hg::engine {

namespace {

// A value the game handed in, made safe for the mixer: NaN becomes `fallback`, then it is clamped.
float sane(float v, float lo, float hi, float fallback) {
    if (std::isnan(v)) {
        return fallback;
    }
    return std::clamp(v, lo, hi);
}

} // namespace

// The backend starts in the body, when the mutex and the voice list it may reach through this
// object have been built.
AudioSystem::AudioSystem(World& world) : world_(world), backend_(std::make_unique<NullAudioBackend>()) {
    backend_->start(*this);
}

AudioSystem::~AudioSystem() {
    // The device must be quiet before the voices go.
    backend_->stop();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) {
        backend = std::make_unique<NullAudioBackend>();
    }
    // Not under the mutex: stopping a device waits for its last mix, which takes it.
    backend_->stop();
    // The old backend is destroyed here, already stopped, and the new one starts only once it is
    // in place.
    backend_ = std::move(backend);
    backend_->start(*this);
}

void AudioSystem::Shutdown() {
    // The backend stays installed and the destructor stops it again, so a backend's stop() must
    // accept a second call.
    backend_->stop();
}

float AudioSystem::MasterVolume() const {
    std::lock_guard lock(mutex_);
    return masterVolume_;
}

void AudioSystem::SetMasterVolume(float v) {
    std::lock_guard lock(mutex_);
    masterVolume_ = sane(v, 0.0f, 1.0f, 0.0f);
}

float AudioSystem::GroupVolume(AudioGroup group) const {
    std::lock_guard lock(mutex_);
    return groupVolumes_[static_cast<std::size_t>(group)];
}

void AudioSystem::SetGroupVolume(AudioGroup group, float v) {
    std::lock_guard lock(mutex_);
    groupVolumes_[static_cast<std::size_t>(group)] = sane(v, 0.0f, 1.0f, 0.0f);
}

bool AudioSystem::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void AudioSystem::SetPaused(bool p) {
    std::lock_guard lock(mutex_);
    paused_ = p;
}

bool AudioSystem::HasListener() const {
    std::lock_guard lock(mutex_);
    return listeners_ > 0;
}

void AudioSystem::ListenerEnabled(bool on) {
    std::lock_guard lock(mutex_);
    // A count rather than a flag, so that with two listeners enabled, disabling one leaves the
    // sound audible. It does not go below 0.
    listeners_ = std::max(0, listeners_ + (on ? 1 : -1));
}

int AudioSystem::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

// ---------------------------------------------------------------- voices

void AudioSystem::CopySettings(Voice& v, const AudioSource& s) {
    v.volume = sane(s.volume, 0.0f, 1.0f, 0.0f);
    // No playing backwards; a pitch of 0 holds the voice where it is.
    v.pitch = std::isfinite(s.pitch) ? std::max(0.0f, s.pitch) : 0.0f;
    // FrameStart copies the settings again each frame, so the one-shot exception has to be made
    // here: a one-shot plays through once even on a looping source.
    v.loop = s.loop && !v.oneShot;
    v.mute = s.mute;
    v.group = s.group;
}

void AudioSystem::play(const AudioSource& source, ClipRef clip, float volumeScale, bool oneShot) {
    // Not capped at 1, so a scale of 2 doubles the source's volume. NaN and infinity give silence.
    const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    Voice v;
    v.sourceId = source.InstanceId();
    // A weak reference, so a playing voice does not keep its source alive; FrameStart drops the
    // voice once the source is gone.
    v.source = std::static_pointer_cast<const AudioSource>(source.shared_from_this());
    v.clip = clip;
    v.volumeScale = scale;
    v.oneShot = oneShot;
    CopySettings(v, source);
    if (backend_->PullsVoices()) {
        clip->Samples(); // made here, not on the sound card's thread
    }
    // Recorded before the check for an empty clip, so a start is noted even when it adds no voice.
    if (backend_->RecordsStarts()) {
        played_.push_back({clip->name(), source.HasGameObject() ? source.gameObject().name : std::string(),
                           v.volume * scale, oneShot, v.group, world_.time().time});
    }
    std::lock_guard lock(mutex_);
    // The source's previous clip ends here even if the new one turns out to be empty.
    if (!oneShot) {
        std::erase_if(voices_, [&](const Voice& o) { return o.sourceId == v.sourceId && !o.oneShot; });
    }
    // An empty clip gets no voice, so step can rely on a length above 0 when it wraps a loop.
    if (clip->frames() > 0) {
        voices_.push_back(std::move(v));
    }
}

void AudioSystem::stop(const AudioSource& source) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id = source.InstanceId()](const Voice& v) { return v.sourceId == id; });
}

void AudioSystem::pause(const AudioSource& source, bool paused) {
    std::lock_guard lock(mutex_);
    // Marks only the voices that exist now, one-shots included; a sound started afterwards is not
    // paused.
    for (auto& v : voices_) {
        if (v.sourceId == source.InstanceId()) {
            v.paused = paused;
        }
    }
}

bool AudioSystem::isPlaying(const AudioSource& source) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [id = source.InstanceId()](const Voice& v) {
        // The global pause is not looked at: a voice held by it still counts as playing.
        return v.sourceId == id && !v.paused && !v.finished;
    });
}

double AudioSystem::time(const AudioSource& source) const {
    std::lock_guard lock(mutex_);
    for (const auto& v : voices_) {
        if (v.sourceId == source.InstanceId() && !v.oneShot) {
            // Measured in the clip's own time, whatever the pitch: frame 22050 of a 44100 Hz clip
            // is 0.5 seconds.
            return v.position / v.clip->SampleRate();
        }
    }
    return 0.0;
}

void AudioSystem::step(Voice& v, double clipFrames) {
    const auto n = static_cast<double>(v.clip->frames());
    v.position += clipFrames;
    if (v.position >= n) {
        if (v.loop) {
            // Keeps the overshoot so that a loop holds its timing: in a clip of 100 frames, 98
            // plus 5 goes on at 3, not at 0.
            v.position = std::fmod(v.position, n);
        } else {
            v.finished = true;
        }
    }
}

void AudioSystem::DropFinished() {
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

void AudioSystem::Advance(double seconds) {
    std::lock_guard lock(mutex_);
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (paused_ || !(seconds > 0)) {
        return;
    }
    for (auto& v : voices_) {
        if (!v.paused) {
            // Half a second of a 44100 Hz clip at pitch 2 is 44100 clip frames.
            step(v, seconds * v.clip->SampleRate() * v.pitch);
        }
    }
    DropFinished();
}

void AudioSystem::FrameStart() {
    {
        // What the game changed on its sources last frame reaches their voices; voices whose source is gone
        // go.
        std::lock_guard lock(mutex_);
        // The predicate also does the copying, for the voices it keeps. The locked pointer holds
        // the source in memory meanwhile.
        std::erase_if(voices_, [](Voice& v) {
            auto s = v.source.lock();
            if (!s || !s->Alive()) {
                return true;
            }
            CopySettings(v, *s);
            return false;
        });
    }
    // A pulling backend moves the voices in Mix, and advancing them here too would run them at
    // double speed. The lock above is released first because Advance takes it again.
    if (!backend_->PullsVoices()) {
        Advance(world_.time().unscaledDeltaTime);
    }
}

// ---------------------------------------------------------------- the mixer

void AudioSystem::MixVoice(Voice& v, float* out, int frames, int channels, int sampleRate, float gain) {
    const AudioClip& clip = *v.clip;
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device moves 0.5 each
    // time.
    const double rate = static_cast<double>(v.pitch) * clip.SampleRate() / sampleRate;
    if (gain <= 0.0f) {
        step(v, rate * frames); // silent, but time goes on
        return;
    }
    const std::vector<float>& s = clip.Samples();
    const std::size_t n = clip.frames();
    const int cc = clip.Channels();
    // One channel of one clip frame; past the end of a non-looping clip is silence.
    auto at = [&](std::size_t frame, int c) -> float {
        // The interpolation asks for the frame after the current one, so at the end of a loop this
        // wraps to the first frame and joins the two ends.
        if (frame >= n) {
            if (!v.loop) {
                return 0.0f;
            }
            frame %= n;
        }
        return s[frame * static_cast<std::size_t>(cc) + static_cast<std::size_t>(c)];
    };
    // Linear between neighbouring frames: at position 10.25, with samples 0.4 and 0.8, the value
    // is 0.5.
    auto value = [&](std::size_t i, float frac, int c) {
        return at(i, c) + (at(i + 1, c) - at(i, c)) * frac;
    };
    for (int f = 0; f < frames && !v.finished; ++f) {
        const auto i = static_cast<std::size_t>(v.position);
        const auto frac = static_cast<float>(v.position - static_cast<double>(i));
        float* o = out + static_cast<std::ptrdiff_t>(f) * channels;
        if (cc == channels) {
            for (int c = 0; c < channels; ++c) {
                o[c] += gain * value(i, frac, c);
            }
        } else if (channels == 1) {
            float sum = 0.0f;
            for (int c = 0; c < cc; ++c) {
                sum += value(i, frac, c);
            }
            // The average, not the sum, so folding down to mono does not make the clip louder: 0.6
            // and 0.2 give 0.4.
            o[0] += gain * sum / static_cast<float>(cc);
        } else {
            // Mono spreads to every channel; otherwise the clip's channels repeat across the device's.
            for (int c = 0; c < channels; ++c) {
                o[c] += gain * value(i, frac, c % cc);
            }
        }
        step(v, rate);
    }
}

void AudioSystem::Mix(float* out, int frames, int channels, int sampleRate) {
    if (!out || frames <= 0 || channels <= 0) {
        return;
    }
    const auto total = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
    // Cleared before the other early returns, so that a paused mixer delivers silence and not what
    // the buffer held before.
    std::fill(out, out + total, 0.0f);
    if (sampleRate <= 0) {
        return;
    }
    std::lock_guard lock(mutex_);
    if (paused_) {
        return;
    }
    // Without a listener the voices are silent but still move on, whereas the global pause above
    // holds them in place.
    const float master = listeners_ > 0 ? masterVolume_ : 0.0f;
    for (auto& v : voices_) {
        if (!v.paused) {
            // The gains multiply: volume 0.5, scale 1, group 0.5 and master 0.8 give 0.2.
            const float group = groupVolumes_[static_cast<std::size_t>(v.group)];
            MixVoice(v, out, frames, channels, sampleRate,
                     v.mute ? 0.0f : v.volume * v.volumeScale * group * master);
        }
    }
    DropFinished();
    // Clamped only after every voice is added, so a loud voice and one of opposite sign can still
    // cancel out; a sum of 1.3 becomes 1.
    for (std::size_t i = 0; i < total; ++i) {
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }
}

} // namespace hg::engine

namespace hg::engine {

ServicePlace AudioSystem::place() const {
    return ServicePlace::Audio;
}

} // namespace hg::engine
