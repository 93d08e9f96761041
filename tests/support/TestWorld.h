#pragma once

#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace hg::test {

// A world on a fixed 1/60 s step whose engine errors fail the running test; the log stays off stderr unless
// HG_TEST_LOG is set.
class TestWorld : public engine::World {
public:
    explicit TestWorld(double step = 1.0 / 60.0) : World(std::make_unique<engine::FixedStepClock>(step)) {
        log().SetEcho(std::getenv("HG_TEST_LOG") != nullptr);
        onError = [this](const std::string& msg) {
            if (expectErrors) {
                return;
            }
            ADD_FAILURE() << "engine error: " << msg;
        };
    }
    // Set by a test that provokes engine errors on purpose.
    bool expectErrors = false;
};

} // namespace hg::test
