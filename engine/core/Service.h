#pragma once

namespace hg::engine {

class World;
// Where a service runs within each step of the frame; the table and the frame it orders are in World.h.
enum class ServicePlace : int;

// An engine module that takes part in the frame (input, physics, audio, rendering, preferences, ...). The
// world creates each on first use and calls its hooks at the steps of the frame written down in World.h.
class Service {
public:
    virtual ~Service() = default;
    // Its place in every hook: services run in the order of their places.
    virtual ServicePlace place() const;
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
