#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

#include <string>
#include <string_view>
#include <vector>

namespace hg::engine {
class GameObject;
class Image;
class Text;
} // namespace hg::engine

namespace hg::kit {
class GunHandler;
}

namespace hg::game {
class DamageManager;
}

namespace hg::content {

// The Outpost's run: hands the player the first rifle, keeps the health and soldier counts on screen, and
// ends in the win screen once every armed soldier is down or in the fail screen once the player's health is
// gone; a red flash covers the view on each hit taken, and a red arc round the sights points to the shooter.
// The result screens' buttons restart the Outpost or go back to the menu.
class OutpostFlow final : public engine::Component {
public:
    std::vector<engine::Ref<game::DamageManager>> soldiers;
    engine::Ref<game::DamageManager> player;
    engine::Ref<kit::GunHandler> handler;
    engine::Ref<engine::GameObject> playerControl;
    engine::Ref<engine::GameObject> pauseScreen;
    engine::Ref<engine::GameObject> winScreen;
    engine::Ref<engine::GameObject> failScreen;
    engine::Ref<engine::Text> winText;
    engine::Ref<engine::Text> failText;
    engine::Ref<engine::Text> healthText;
    engine::Ref<engine::Text> soldiersText;
    // Shown again on each loss of health; it hides itself after its time.
    engine::Ref<engine::GameObject> hitFlash;
    // The arc round the sights that points to where the hit came from: one picture per sector, the first
    // straight ahead, the others clockwise; shown again on each hit and hiding itself after its time.
    engine::Ref<engine::Image> hitArc;
    std::vector<engine::SpriteRef> hitArcs;

    void Start() override;
    void Update() override;

    // "Pause", "Resume", "Restart", "Home" and "Next", as the level screens' buttons send them.
    void ButtonInput(std::string_view command);
    // Whether the pause screen holds the game (the pause button, or the game sent to the background).
    bool paused() const { return paused_; }

    bool Won() const { return result_ == Result::Won; }
    bool Lost() const { return result_ == Result::Lost; }
    bool Finished() const { return result_ != Result::Playing; }
    int SoldiersDown() const;
    int SoldierCount() const { return static_cast<int>(soldiers.size()); }
    int PlayerHealth() const;
    std::string FailNote() const;

private:
    enum class Result { Playing, Won, Lost };
    void end(Result r);
    void FlashHit();
    void PointToShooter();
    Result result_ = Result::Playing;
    bool paused_ = false;
    int shownHealth_ = -1;
    int shownDown_ = -1;
};

} // namespace hg::content
