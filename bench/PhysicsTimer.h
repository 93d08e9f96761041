#pragma once

// Time spent in the physics step, stamped by two services that run just before and just after it.
#include "engine/core/Service.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

#include <chrono>
#include <memory>

namespace hg::bench {

struct PhysicsTimer {
    std::chrono::steady_clock::time_point started;
    double seconds = 0;

    // Brackets the world's physics step with the two marks.
    void Install(engine::World& w);
};

template <bool Start> class PhysicsMark final : public engine::Service {
public:
    PhysicsMark(PhysicsTimer& t, engine::ServicePlace physics)
        : t_(t), place_(static_cast<engine::ServicePlace>(static_cast<int>(physics) + (Start ? -1 : 1))) {}
    engine::ServicePlace place() const override { return place_; }
    void FixedStep(float) override {
        if constexpr (Start) {
            t_.started = std::chrono::steady_clock::now();
        } else {
            t_.seconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t_.started).count();
        }
    }

private:
    PhysicsTimer& t_;
    engine::ServicePlace place_;
};

inline void PhysicsTimer::Install(engine::World& w) {
    const engine::ServicePlace physicsOrder = w.service<engine::PhysicsWorld>().place();
    w.InstallService(std::make_unique<PhysicsMark<true>>(*this, physicsOrder));
    w.InstallService(std::make_unique<PhysicsMark<false>>(*this, physicsOrder));
}

} // namespace hg::bench
