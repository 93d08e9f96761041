#pragma once

#include "app/InputDriver.h"

#include <string>

namespace hg::engine {
class World;
}

namespace hg::app {

// The bot's way from the start of the game into a level and back, pressing the buttons a player would,
// through the input layer: it answers the consent question, picks the last bullet, the stage, the landscape
// and the weapon (watching a rewarded video where one is locked), waits through the loading screen, leaves
// the level to the level bot (Autoplay) and, on the win screen, returns to the menu for the next stage.
// Between two frames it reads what is on screen and makes one move.
class MenuPilot {
public:
    struct Plan {
        bool consent = true;
        int stage = 0;      // 1..3; 0: the stage the stage screen opens on
        int landscape = -1; // 0..2; -1: the saved one
        int weapon = -1;    // -1: the saved one
        int bullet = -1;    // -1: the saved one, the bullet screen is left alone
        int stages = 1;     // stages to win in a row
    };

    MenuPilot(engine::World& w, Plan plan, bool touch = false);

    void AfterFrame();

    // A level scene is running: the level bot's turn.
    bool InLevel() const { return inLevel_; }
    // Every stage won and back on the main screen, or given up.
    bool done() const { return finished_ || Failed(); }
    bool Failed() const { return !failure_.empty(); }
    const std::string& Failure() const { return failure_; }
    int StagesWon() const { return won_; }
    int StagesPlanned() const { return plan_.stages; }

private:
    bool CloseAd();
    void level();
    void menu();
    void BulletScreen();
    void stageScreen();
    void WeaponScreen();
    // One step toward showing item `target` of a screen listing `count` cards named `card`1..; true when
    // shown.
    bool StepTo(const char* card, int count, int target, const char* left, const char* right);
    // Taps the unlock video unless it has been tried too often; false when the pilot gives up.
    bool WatchVideo(const char* button, const char* what);
    bool tap(const char* name);
    void Fail(const std::string& why);
    double Now() const;

    engine::World& world_;
    Plan plan_;
    InputDriver hands_;
    bool inLevel_ = false;
    bool finished_ = false;
    std::string failure_;
    int won_ = 0;
    bool bulletChosen_ = false;
    int videosWatched_ = 0;
    double resultAt_ = -1;
    double idleUntil_ = 0;
};

} // namespace hg::app
