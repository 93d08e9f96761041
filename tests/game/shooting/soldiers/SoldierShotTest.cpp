#include "SoldierScene.h"

#include "content/outpost/OutpostSoldiers.h"
#include "engine/navigation/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace hg;
using hg::test::SoldierScene;

struct ShotCase {
    const char* name;
    bool outpostController; // its shot clip ends on the event; the scene's bare one has no clips
    bool walksOn;
};

const ShotCase kShots[] = {
    {"TheShotClipsEventLetsItWalkOn", true, true},
    {"WithoutTheEventItHoldsItsGround", false, false},
};

void PrintTo(const ShotCase& c, std::ostream* os) {
    *os << c.name;
}

class SoldierShot : public ::testing::TestWithParam<ShotCase> {};

// Alerted on the navigation mesh, a soldier stands still for its shot and roams again once the shot's clip
// has played out.
TEST_P(SoldierShot, AnAgentStandsForItsShot) {
    const ShotCase& c = GetParam();
    SoldierScene s({.agent = true});
    if (c.outpostController) {
        s.animator->controller = content::soldierController();
    }
    s.soldier->isMoveAfterAlert = true;
    // Long enough between shots to see it walk (the first waits as long from the start).
    s.soldier->ShootDelay = 3.0f;
    s.soldier->StartShooting();
    for (int i = 0; i < 240 && !s.soldier->startShooting; ++i) {
        s.world.step(1);
    }
    ASSERT_TRUE(s.soldier->startShooting);
    const glm::vec3 firedFrom = s.soldierObject->transform().position();
    // The wind-up and the shot: it keeps its place.
    s.seconds(0.6f);
    EXPECT_TRUE(s.soldier->startShooting);
    EXPECT_LT(glm::distance(s.soldierObject->transform().position(), firedFrom), 0.05f);
    s.seconds(2.0f);
    EXPECT_EQ(!s.soldier->startShooting, c.walksOn);
    EXPECT_EQ(glm::distance(s.soldierObject->transform().position(), firedFrom) > 1.0f, c.walksOn);
    if (c.outpostController) {
        EXPECT_EQ(s.animator->CurrentStateName(1), "Hold");
    }
}

INSTANTIATE_TEST_SUITE_P(, SoldierShot, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
