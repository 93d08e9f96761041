#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace hg::engine {

namespace {
AudioSystem& audio() {
    return World::current().service<AudioSystem>();
}
} // namespace

void AudioListener::OnEnable() {
    world().service<AudioSystem>().listenerEnabled(true);
}
void AudioListener::OnDisable() {
    world().service<AudioSystem>().listenerEnabled(false);
}

float AudioListener::volume() {
    return audio().masterVolume();
}
void AudioListener::setVolume(float v) {
    audio().setMasterVolume(v);
}
bool AudioListener::pause() {
    return audio().paused();
}
void AudioListener::setPause(bool p) {
    audio().setPaused(p);
}

} // namespace hg::engine
