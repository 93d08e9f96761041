#pragma once

#include "app/AppOptions.h"

#include "engine/core/World.h"

#include <memory>

namespace hg::app {

// One run of the game: sets the world up from the options, loads the first scene and turns the frame loop.
class GameApp {
public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    int run();
    engine::World& world() { return *world_; }

private:
    void configure();
    AppOptions opt_;
    std::unique_ptr<engine::World> world_;
};

} // namespace hg::app
