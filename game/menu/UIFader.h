#pragma once

#include "engine/core/Component.h"

namespace hg::game {

// The menu's screen fader. Only its place in the hub is in yet; the fades come with the loading screen.
class UIFader final : public engine::Component {
public:
    void Awake() override;
};

} // namespace hg::game
