#pragma once

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

#include <string>

namespace hg::game {

class Constants;
class LevelManager2;
class SoundController;
class TargetDetector;
class TopBar;
class UIFader;

// The service hub: the managers register here when they are created and everyone else finds them here. It
// also carries the chosen stage from the menu into the level.
class GameController final : public Singleton<GameController> {
public:
    engine::Ref<SoundController> ref_soundController;
    engine::Ref<Constants> ref_Constants;
    engine::Ref<UIFader> ref_UIFader;
    engine::Ref<LevelManager2> ref_LevelManager2;
    engine::Ref<TargetDetector> ref_TargetDetector;
    engine::Ref<TopBar> ref_TopBar;
    // 0-based: 0, 1 or 2.
    int currStage = 0;
    // 0 while the menu's main screen shows, 1 once the player is in the play flow.
    int ref_Screen_Index = 0;
    std::string rateUsLink;
    std::string moreAppLink = "https://play.example.com/store/apps/developer?id=Hunting+Ground+Games";
    std::string privacyLink = "https://huntingground.example.com/privacy";
};

// The hub, as every manager and component reaches it.
inline GameController& hub() {
    return Singleton<GameController>::Instance();
}

} // namespace hg::game
