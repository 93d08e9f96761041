#pragma once

#include "engine/core/Component.h"

namespace hg::game {

// The ad operations a scene binds to its events. Each runs only while "removeAds" is not 1 and an ad plug-in
// is alive (LoadRect checks only the key). Before its first frame it shows the smart banner.
class MyAdsManager final : public engine::Component {
public:
    void Start() override;

    void showSmartBanner();
    void hideSmartBanner();
    void showInterstial();
    void showRectBAnner();
    void hideRectBAnner();
    void LoadRect();

    HG_METHODS()

private:
    static bool Allowed();
};

} // namespace hg::game
