#pragma once

#include "app/InputDriver.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace hg::engine {
class World;
}

namespace hg::game {
class GameManagerScript;
}

namespace hg::app {

class Autoplay;

// The bot in a classic level: the waves are played by the level bot, and the director's dialogs by taps on
// the immediate-mode GUI's rectangles, where the last GUI pass drew each button. Once per level, early in
// wave 2 while the helicopter flies to its post and the rifle is put away, it pauses with the pause button,
// notes which animals stood still and which went on, mutes and unmutes the sound, and resumes. The level's
// end (won or lost) is the director's, which the level watch reads. Outside a classic level it does nothing.
class ClassicLevelPilot {
public:
    ClassicLevelPilot(engine::World& w, Autoplay& bot, bool touch = false);

    void AfterFrame();

    // The pause round of the current level has run to its end.
    bool DialogsDone() const { return step_ == Step::Playing; }

    // Frames the level stays paused before the pilot goes on, and the most it waits for a tap to take.
    static constexpr int kPausedFrames = 45;
    static constexpr int kTapWaitFrames = 12;

private:
    enum class Step { Waiting, Pausing, Paused, Muting, Unmuting, Resuming, Playing };

    void StartLevel(game::GameManagerScript& d);
    // Taps the button of that style where the last pass drew it; false when it was not drawn.
    bool tap(std::string_view style);
    // Taps `style` until `done` holds, then goes to `next`; after a few tries in vain, to `giveUp`.
    template <class Done> void PressUntil(std::string_view style, Done done, Step next, Step giveUp);
    void NotePositions();
    void ReportStillness();
    void Say(const std::string& line);

    engine::World& world_;
    Autoplay& bot_;
    InputDriver hands_;
    std::uint64_t level_ = 0;
    Step step_ = Step::Waiting;
    int frames_ = 0;
    int tries_ = 0;
    std::map<std::uint64_t, glm::vec3> before_;
};

} // namespace hg::app
