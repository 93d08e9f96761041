#pragma once

#include <string>

namespace hg::engine {

// One sound that started, as the null backend keeps it for tests.
struct PlayRecord {
    std::string clip;   // the clip's name
    std::string source; // the name of the source's object
    float volume = 1;   // the source's volume times the one-shot's scale; before mute and the master volume
    bool oneShot = false;
    double time = 0; // scaled game time at the start, the clock the game's timelines are written in
};

} // namespace hg::engine
