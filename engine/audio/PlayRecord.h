#pragma once

#include "engine/audio/AudioGroup.h"

#include <string>

namespace hg::engine {

// One sound that started, as the null backend keeps it for tests.
struct PlayRecord {
    std::string clip;   // the clip's name
    std::string source; // the name of the source's object
    float volume = 1; // the source's volume times the one-shot's scale; before mute, the group's gain and the
                      // master volume
    bool oneShot = false;
    AudioGroup group = AudioGroup::Effects; // the source's group
    double time = 0; // scaled game time at the start, the clock the game's timelines are written in
};

} // namespace hg::engine
