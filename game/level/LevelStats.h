#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <array>
#include <string>
#include <string_view>

namespace hg::engine {
class Image;
class Text;
} // namespace hg::engine

namespace hg::game {

// What the player did in one level: the shots fired from the rifle, the predators killed and how many of
// those were head shots, and the time played (real seconds, the pauses left out). From them the win screen
// rates the stage with one to three stars, the best of which is saved per stage, and the fail screen says
// what went wrong and what to try.
class LevelStats final : public engine::Component {
public:
    // The zone number of a predator's head in its hit receivers.
    static constexpr int kHeadZone = 2;
    // Accuracy, in percent, that earns the second and the third star.
    static constexpr int kTwoStarAccuracy = 50;
    static constexpr int kThreeStarAccuracy = 80;

    int shotsFired = 0;
    int kills = 0;
    int headShots = 0;
    float playSeconds = 0.0f;

    // The result screens' texts: the line under the fail reason and the advice; the win screen's figures
    // (kills, head shots, shots and accuracy, time) and its three stars.
    engine::Ref<engine::Text> failDetailTxt, failTipTxt;
    engine::Ref<engine::Text> killsTxt, headShotsTxt, shotsTxt, accuracyTxt, timeTxt;
    std::array<engine::Ref<engine::Image>, 3> starImgs;

    void Update() override;

    void ShotFired();
    // A predator died of a shot into hit zone `zone`.
    void PredatorKilled(int zone);
    // The player's shot hit a tame animal, tagged `tag` ("Goat", "cow"...).
    void TameAnimalShot(std::string_view tag);

    // Shots that killed, in percent of the shots fired, rounded down; 0 before the first shot.
    int AccuracyPercent() const;
    // 1 to 3.
    int Stars() const;

    // Stops the clock and fills the fail screen's lines for the reason shown above them.
    void ShowFailed(const std::string& reason);
    // Stops the clock, fills the win screen and saves the stars of stage 1..3 when they beat the saved ones.
    void ShowCompleted(int stage);

    // The line under a fail reason ("Wolf Killed the Goat", "You killed the wrong target"), and what to try.
    static std::string FailDetail(const std::string& reason, std::string_view tameAnimalShot);
    static std::string FailTip(const std::string& reason);
    // "1:05".
    static std::string ClockText(float seconds);

private:
    bool finished = false;
    std::string tameAnimalShot;
};

} // namespace hg::game
