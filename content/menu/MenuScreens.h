#pragma once

#include "engine/ui/Sprite.h"

#include <array>
#include <vector>

namespace hg::engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
class World;
} // namespace hg::engine

namespace hg::content {

// The menu's retained UI: the top bar and the panels (main screen, stage, weapon and bullet selection,
// settings, exit, loading), each a full-screen panel with its buttons. Panels above the main screen start
// hidden; the components bound to them show and hide them.
struct MenuScreens {
    // The bar: its settings and back buttons, one of which shows at a time.
    engine::GameObject* topBar = nullptr;
    engine::Button* settingBtn = nullptr;
    engine::Button* exitBtn = nullptr;

    engine::GameObject* mainScreen = nullptr;
    engine::GameObject* mainContainer = nullptr;
    // "Play", "GunSelection", "More", "Rate", "Privacy", by object name.
    std::vector<engine::Button*> mainButtons;
    engine::Button* bulletsBtn = nullptr;
    // A hint that fades in and out once over the main screen's foot.
    engine::GameObject* hint = nullptr;

    engine::GameObject* stageScreen = nullptr;
    engine::Button* stageLeft = nullptr;
    engine::Button* stageRight = nullptr;
    engine::Text* stageName = nullptr;
    engine::GameObject* stageNext = nullptr;
    engine::GameObject* stageLock = nullptr;
    // On the lock, how to open stage 2 and 3; shown with their stage.
    std::vector<engine::GameObject*> stageLockHints;
    // The best rating of the stage shown.
    std::array<engine::Image*, 3> stageStars{};
    std::vector<engine::Button*> landscapeBtns;
    // Shown with their landscape, stage animal, gun and bullet.
    std::vector<engine::GameObject*> landscapeMarks;
    std::vector<engine::GameObject*> stageCaptions;

    engine::GameObject* weaponScreen = nullptr;
    engine::Button* gunLeft = nullptr;
    engine::Button* gunRight = nullptr;
    engine::GameObject* gunNext = nullptr;
    engine::GameObject* gunVideo = nullptr;
    std::vector<engine::GameObject*> gunCards;

    engine::GameObject* bulletScreen = nullptr;
    // Where the bar's back button stands, since the bar steps aside while the bullet screen is up.
    engine::Button* bulletBack = nullptr;
    engine::Button* bulletLeft = nullptr;
    engine::Button* bulletRight = nullptr;
    engine::GameObject* bulletSelect = nullptr;
    engine::GameObject* bulletVideo = nullptr;
    std::vector<engine::GameObject*> bulletCards;

    engine::GameObject* settingScreen = nullptr;
    engine::Button* soundBtn = nullptr;
    engine::Button* musicBtn = nullptr;
    engine::Image* soundImg = nullptr;
    engine::Image* musicImg = nullptr;
    engine::Slider* sensitivity = nullptr;
    engine::Button* settingsMore = nullptr;
    engine::Button* settingsRate = nullptr;
    engine::Button* settingsClose = nullptr;
    engine::Button* consentBtn = nullptr;
    engine::Text* consentTxt = nullptr;
    // Under the settings card, one per entry of kSettingsLinks.
    std::vector<engine::Button*> settingsLinks;
    engine::SpriteRef soundOn, soundOff, musicOn, musicOff;

    engine::GameObject* exitPanel = nullptr;
    engine::Button* exitYes = nullptr;
    engine::Button* exitNo = nullptr;

    engine::GameObject* loadingScreen = nullptr;
    std::vector<engine::GameObject*> tips;
    engine::Image* loadingFill = nullptr;
    engine::Text* loadingText = nullptr;
    std::vector<engine::Image*> spinnerDots;

};

MenuScreens buildMenuScreens(engine::World& w);

// The settings screen's links, by the name each opens (its caption too).
inline constexpr const char* kSettingsLinks[] = {"Privacy policy", "Terms"};

// Shown once as the menu opens.
inline constexpr const char* kMenuHint = "Drag to look - tap FIRE to shoot";

// The tips the loading screen turns through, one a second.
inline constexpr const char* kLoadingTips[] = {
    "Shoot the predator before it reaches its prey: the closest one first.",
    "Never hit a tame animal. One wrong shot and the hunt is over.",
    "Open the scope for far shots and slide the zoom to close in.",
    "The last shot of a wave flies in slow motion: watch it land.",
    "Shoot the chain of a hanging cage to set its animal free.",
};

} // namespace hg::content
