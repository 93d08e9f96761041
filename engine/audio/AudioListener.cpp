/*
 * Counts this component in and out of its own world's audio as it is enabled and disabled, while
 * the static volume and pause calls carry no component and so go to the audio of the current
 * world.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace hg::engine {

namespace {
AudioSystem& audio() {
    return World::Current().service<AudioSystem>();
}
} // namespace

void AudioListener::OnEnable() {
    world().service<AudioSystem>().ListenerEnabled(true);
}
void AudioListener::OnDisable() {
    world().service<AudioSystem>().ListenerEnabled(false);
}

float AudioListener::volume() {
    return audio().MasterVolume();
}
void AudioListener::SetVolume(float v) {
    audio().SetMasterVolume(v);
}
bool AudioListener::pause() {
    return audio().paused();
}
void AudioListener::SetPause(bool p) {
    audio().SetPaused(p);
}

} // namespace hg::engine
