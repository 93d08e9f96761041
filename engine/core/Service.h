#pragma once

namespace hg::engine {

class World;

// An engine module that takes part in the frame (input, physics, audio, rendering, preferences, ...). The
// world creates each on first use and calls its hooks at the points of runFrame; see World::runFrame.
class Service {
public:
    virtual ~Service() = default;
    // Lower runs first in every hook.
    virtual int order() const { return 0; }
    virtual void frameStart() {}
    virtual void fixedStep(float /*dt*/) {}
    virtual void afterUpdate() {}
    virtual void render() {}
    virtual void beginGui() {}
    virtual void endGui() {}
    virtual void endFrame() {}
    // After the objects of the old scene are gone and before the new one is built.
    virtual void sceneUnloaded() {}
    virtual void shutdown() {}
};

} // namespace hg::engine
