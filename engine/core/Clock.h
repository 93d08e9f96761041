#pragma once

#include <chrono>

namespace hg::engine {

// Where real time comes from. The windowed game reads the steady clock; tests and headless runs step a fixed
// amount per frame, so a run repeats to the bit.
class Clock {
public:
    virtual ~Clock() = default;
    // Real seconds since the clock started.
    virtual double Now() = 0;
    // Called once per frame before now() is read.
    virtual void tick() {}
};

class FixedStepClock final : public Clock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
    double Now() override { return now_; }
    void tick() override { now_ += step_; }
    void SetStep(double s) { step_ = s; }
    double step() const { return step_; }

private:
    double step_;
    double now_ = 0;
};

class SteadyClock final : public Clock {
public:
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace hg::engine
