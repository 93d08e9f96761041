#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace hg::engine {

AudioSystem* AudioSource::system() const {
    return hasGameObject() ? &world().service<AudioSystem>() : nullptr;
}

bool AudioSource::canPlay(const char* call) const {
    if (isActiveAndEnabled()) {
        return true;
    }
    Debug::Log(fmt::format("AudioSource.{} on '{}': cannot play a disabled audio source", call,
                           hasGameObject() ? gameObject().name : std::string("<none>")));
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
    if (!clip || !canPlay("Play")) {
        return;
    }
    system()->play(*this, clip, 1.0f, false);
}

void AudioSource::PlayOneShot(const ClipRef& oneShot, float volumeScale) {
    if (!oneShot) {
        Debug::Log(fmt::format("AudioSource.PlayOneShot on '{}' was called with no clip",
                               hasGameObject() ? gameObject().name : std::string("<none>")));
        return;
    }
    if (!canPlay("PlayOneShot")) {
        return;
    }
    system()->play(*this, oneShot, volumeScale, true);
}

void AudioSource::Stop() {
    if (auto* s = system()) {
        s->stop(*this);
    }
}

void AudioSource::Pause() {
    if (auto* s = system()) {
        s->pause(*this, true);
    }
}

void AudioSource::UnPause() {
    if (auto* s = system()) {
        s->pause(*this, false);
    }
}

bool AudioSource::isPlaying() const {
    auto* s = system();
    return s && s->isPlaying(*this);
}

float AudioSource::time() const {
    auto* s = system();
    return s ? static_cast<float>(s->time(*this)) : 0.0f;
}

} // namespace hg::engine
