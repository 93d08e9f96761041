#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace hg::engine {
class Text;
}

namespace hg::game {

// The ads demo screen: a button for every kind of ad and a status line saying what was asked for.
class DemoAdsCaller final : public engine::Component {
public:
    engine::Ref<engine::Text> status;

    void Awake() override;
    // Started on its own (not after the consent step), the demo starts the ads itself with the saved
    // answer; with no answer yet it asks for no ads at all.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowAdaptiveBanner();
    // Hides every banner, the rectangle included.
    void HideAllBanners();
    void SetStatus(std::string text);

    void ShowSmartBanner();
    void ShowSimpleBanner();
    void ShowRectBanner();
    void ShowVideoInterstitial();
    void ShowCpInterstitial();
    void ShowRewardedVideo();
    // The reward-complete listener.
    void RewardGranted();

    HG_METHODS()

private:
    // False, saying so on the status line, while the ads wait for the player's consent.
    bool AdsStarted();
};

} // namespace hg::game
