/*
 * Turns a source's calls into requests to its world's audio system, which holds the playing
 * voices; the source itself keeps only settings. Starting needs an enabled source on an active
 * object, while stopping, pausing and the queries also work on a disabled one.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace hg::engine {

AudioSystem* AudioSource::System() const {
    // Null without an object, and then stopping and pausing do nothing. Play and PlayOneShot use
    // the result unchecked, because CanPlay has already required an object.
    return HasGameObject() ? &world().service<AudioSystem>() : nullptr;
}

bool AudioSource::CanPlay(const char* call) const {
    if (IsActiveAndEnabled()) {
        return true;
    }
    Debug::Log(fmt::format("AudioSource.{} on '{}': cannot play a disabled audio source", call,
                           HasGameObject() ? gameObject().name : std::string("<none>")));
    return false;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    // A missing clip returns before CanPlay, so it logs nothing, unlike a missing one-shot.
    if (!clip || !CanPlay("Play")) {
        return;
    }
    System()->play(*this, clip, 1.0f, false);
}

void AudioSource::PlayOneShot(const ClipRef& oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::Log(fmt::format("AudioSource.PlayOneShot on '{}' was called with no clip",
                               HasGameObject() ? gameObject().name : std::string("<none>")));
        return;
    }
    if (!CanPlay("PlayOneShot")) {
        return;
    }
    System()->play(*this, oneShot, volumeScale, true);
}

void AudioSource::Stop() {
    if (auto* s = System()) {
        s->stop(*this);
    }
}

void AudioSource::Pause() {
    if (auto* s = System()) {
        s->pause(*this, true);
    }
}

void AudioSource::UnPause() {
    if (auto* s = System()) {
        s->pause(*this, false);
    }
}

bool AudioSource::isPlaying() const {
    auto* s = System();
    return s && s->isPlaying(*this);
}

float AudioSource::time() const {
    auto* s = System();
    return s ? static_cast<float>(s->time(*this)) : 0.0f;
}

} // namespace hg::engine
