#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/PlayRecord.h"
#include "engine/core/Service.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace hg::engine {

class AudioSource;
class World;

// The world's sound: the playing voices, the listener's master volume and pause, and one software mixer.
// Sound runs on real time: a voice keeps playing while the time scale is 0 or slowed.
//
// Threads: the game thread starts, stops and queries voices; a sound-card backend calls mix() from its device
// thread. Everything the two share sits behind one mutex; the mixer never touches a component.
class AudioSystem final : public Service {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    // Stops the current backend and starts this one; the null backend is installed at first.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *backend_; }

    // The listener's master volume, 0..1.
    float MasterVolume() const;
    void SetMasterVolume(float v);
    // A group's gain, 0..1, on top of the sources' volumes and the master volume; 1 until set.
    float GroupVolume(AudioGroup group) const;
    void SetGroupVolume(AudioGroup group, float v);
    // While paused no voice advances or sounds.
    bool paused() const;
    void SetPaused(bool p);
    // Sound is heard only while an enabled listener is on an active object.
    bool HasListener() const;

    // Sums the voices into `frames` interleaved frames of `channels` at `sampleRate`, moving them on by as
    // much: linear resampling for pitch and sample rate, volume times the group's gain times master volume,
    // clamped to -1..1.
    void Mix(float* out, int frames, int channels, int sampleRate);
    // Moves every voice on by `seconds` of real time without producing sound (the null backend's frames).
    void Advance(double seconds);

    // Every start since the last clearPlayed, while the backend keeps the record (the null one does).
    const std::vector<PlayRecord>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    int VoiceCount() const;

    ServicePlace place() const override;
    // Brings the sources' fields to their voices, then (null backend) moves the voices on by the real frame
    // time.
    void FrameStart() override;
    void Shutdown() override;

    // ---- for AudioSource and AudioListener ----
    // A one-shot plays beside whatever the source plays; otherwise it replaces the source's clip.
    void play(const AudioSource& source, ClipRef clip, float volumeScale, bool oneShot);
    void stop(const AudioSource& source);
    void pause(const AudioSource& source, bool paused);
    bool isPlaying(const AudioSource& source) const;
    // Position of the source's clip in seconds; 0 when it plays none.
    double time(const AudioSource& source) const;
    void ListenerEnabled(bool on);

private:
    struct Voice {
        std::uint64_t sourceId = 0;
        std::weak_ptr<const AudioSource> source; // game thread only
        ClipRef clip;
        double position = 0; // in frames of the clip
        float volumeScale = 1;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool mute = false;
        AudioGroup group = AudioGroup::Effects;
        bool oneShot = false;
        bool paused = false;
        bool finished = false;
    };
    static void CopySettings(Voice& v, const AudioSource& s);
    // Moves a voice on by `clipFrames`; marks it finished when a non-looping clip has played through.
    static void step(Voice& v, double clipFrames);
    void MixVoice(Voice& v, float* out, int frames, int channels, int sampleRate, float gain);
    void DropFinished();

    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    float masterVolume_ = 1;
    std::array<float, kAudioGroupCount> groupVolumes_{1.0f, 1.0f};
    bool paused_ = false;
    int listeners_ = 0;
    std::vector<PlayRecord> played_;
};

} // namespace hg::engine
