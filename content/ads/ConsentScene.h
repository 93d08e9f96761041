#pragma once

namespace hg::engine {
class World;
}

namespace hg::game {
class AdPlugin;
}

namespace hg::content {

// "Consent", the first scene of the build: asks once per install whether ads may be personalised, then
// starts the ads and goes on to "MainMenu".
void buildConsentScene(engine::World& w);

// The ad plug-in on a root object of its own, kept across scene loads; the one already running when there
// is one. Also reads the ad settings file on first use.
game::AdPlugin& addAdPlugin(engine::World& w);

} // namespace hg::content
