#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"
#include "engine/core/Component.h"

namespace hg::engine {

class AudioSystem;

// Plays a clip, and one-shots beside it. It sounds only while enabled on an active object; disabling it,
// deactivating its object or destroying it stops everything it plays. Changes to the fields reach sounds
// already playing at the start of the next frame.
class AudioSource final : public Component {
public:
    ClipRef clip;
    float volume = 1.0f; // 0..1
    float pitch = 1.0f;  // playback speed; 2 plays the clip in half the time
    bool loop = false;
    bool playOnAwake = false;               // starts the clip each time the source becomes active
    bool mute = false;                      // silent, but still playing
    AudioGroup group = AudioGroup::Effects; // the mixer group whose gain it sounds at

    void OnEnable() override;
    void OnDisable() override;

    // Starts the clip from its beginning, replacing what the clip was playing; one-shots go on.
    void Play();
    // Stops the clip and the one-shots.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `clip` once at volume × volumeScale, overlapping whatever plays already.
    void PlayOneShot(const ClipRef& oneShot, float volumeScale = 1.0f);
    // True while the clip or a one-shot is still sounding (and not paused).
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

private:
    bool CanPlay(const char* call) const;
    AudioSystem* System() const;
};

} // namespace hg::engine
