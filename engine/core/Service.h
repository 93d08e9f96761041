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
    virtual void FrameStart() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void AfterUpdate() {}
    virtual void render() {}
    virtual void BeginGui() {}
    virtual void EndGui() {}
    virtual void EndFrame() {}
    // After the objects of the old scene are gone and before the new one is built.
    virtual void SceneUnloaded() {}
    virtual void Shutdown() {}
};

} // namespace hg::engine
