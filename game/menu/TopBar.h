#pragma once

#include "engine/core/Component.h"

namespace hg::game {

// The main menu's bar and panel stack. Only its place in the hub is in yet; the panels come with the menu.
class TopBar final : public engine::Component {
public:
    void Awake() override;
};

} // namespace hg::game
