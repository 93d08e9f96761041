#pragma once

#include "app/InputDriver.h"

#include "engine/ui/Rect.h"

#include <string>

namespace hg::engine {
class World;
}

namespace hg::app {

// The bot's way through the classic build's menus into a level, as a player's taps: on the classic main
// menu it opens the stage menu, picks the landscape and the stage and plays; on the title menu it opens the
// level chooser and presses the stage's level button; on the stage browser it plays stage 1. Every tap lands
// on the rectangle where the menu lays that button out, after checking the menu drew it there. Once a level
// scene runs it has handed over and does nothing more.
class ClassicMenuPilot {
public:
    // `stage` 1..3, `landscape` 0..2 as the run asks for them.
    ClassicMenuPilot(engine::World& w, int stage, int landscape, bool touch = false);

    void AfterFrame();

    bool HandedOver() const { return handedOver_; }
    // Why the pilot gave up; empty while it is fine.
    const std::string& Failure() const { return failure_; }

    // Game seconds after which a menu that has not let the pilot through counts as stuck.
    static constexpr double kMenuLimit = 60.0;
    // Frames the pilot waits between taps, as a person glances at the screen.
    static constexpr int kSettleFrames = 12;

private:
    void mainMenu();
    void TitleMenu();
    void StageBrowser();
    // Taps the button of that style at `r`; false, with the reason kept, when the last pass drew none there.
    bool tap(const char* style, const engine::Rect& r);
    void Fail(std::string why);
    // The classic menus do not hand a stage on to the level: the run's stage goes to the hub, as the main
    // build's stage screen would leave it.
    void HandStageToHub();

    engine::World& world_;
    InputDriver hands_;
    int stage_;
    int landscape_;
    bool landscapePicked_ = false;
    bool handedOver_ = false;
    long nextTapFrame_ = 0;
    std::string failure_;
};

} // namespace hg::app
